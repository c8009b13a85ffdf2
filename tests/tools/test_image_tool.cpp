// The picture tool as a teacher's script runs it: it draws the very pictures
// the window saves, without a display, and bad input ends with one line on
// standard error and no file.
#include "app/fonts.h"
#include "support/program_runs.h"
#include "support/test_form.h"
#include "views/chart_files.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;

namespace {

// No display and no platform named: the tool has to find its way alone.
Run image_tool(const QStringList& args)
{
    // With these variables removed, the tool gets no display and no platform choice. The help text
    // that version_and_help checks mentions "offscreen".
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    // run_program runs the tool with the trimmed environment and returns its exit code and both
    // outputs.
    return run_program(QStringLiteral(TAVRIN_IMAGE_PATH), args, env);
}

QStringList files_in(const QTemporaryDir& dir)
{
    // Lists the files and folders in the test folder, without "." and "..". Tests compare the list
    // before and after a run, or with an expected list, to show that nothing was left behind.
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
}

// "@" stands for the test's folder.
QStringList in_folder(QStringList args, const QTemporaryDir& dir)
{
    // Every '@' in each argument is replaced, so "@/x.png" becomes the temporary folder's path
    // followed by "/x.png".
    for (QString& arg : args)
        arg.replace('@', dir.path());
    return args;
}

// A rejected run must print nothing on standard output and exactly one line on standard error.
// That line starts with the tool's name and ends with a newline, and it must contain each of the
// named pieces.
void verify_one_error_line(const Run& r, const QStringList& named)
{
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.startsWith("tavrin-spi-image: ") && err.endsWith('\n') && err.count('\n') == 1,
             qPrintable(err));
    for (const QString& n : named)
        QVERIFY2(err.contains(n), qPrintable(err + " lacks " + n));
}

// These arguments are shared by exchange rows. mid(0, 7) in bad_input_data cuts them off just
// before "--speed" and its value.
const QStringList exchange_a5_3c = {"exchange", "--master", "0xA5",    "--slave", "0x3C",
                                    "--mode",   "1",        "--speed", "1000000"};

} // namespace

class TestImageTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The window's fonts as the program loads them, so that the window here
        // sets its labels in the faces the tool uses.
        install_fonts();
        // Fails with the expected path as its message when the tool was not built.
        QVERIFY2(QFileInfo(QStringLiteral(TAVRIN_IMAGE_PATH)).isExecutable(), TAVRIN_IMAGE_PATH);
    }

    void draws_what_the_window_saves_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        // which picks from the charts array in draws_what_the_window_saves: 0 is the mode-1 chart,
        // 1 the packet chart, 2 the summary, 3 the master's chart and 4 the slave's.
        QTest::addColumn<int>("which"); // the window's chart
        QTest::newRow("packet, png") << QStringList{"packet", "--byte", "0x3C", "--mode", "2"} << "packet.png"
                                     << 1;
        QTest::newRow("mode 1 page, svg")
            << QStringList{"packet", "--byte", "165", "--mode", "1", "--chart", "mode"} << "mode1.svg" << 0;
        QTest::newRow("exchange summary, png by --format")
            << exchange_a5_3c + QStringList{"--format", "png"} << "summary.png" << 2;
        QTest::newRow("master's chart, svg")
            << exchange_a5_3c + QStringList{"--chart", "master"} << "master.svg" << 3;
        QTest::newRow("slave's chart, png")
            << exchange_a5_3c + QStringList{"--chart=slave"} << "slave.PNG" << 4;
    }
    void draws_what_the_window_saves()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(int, which);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        const Run r = image_tool(args + QStringList{"-o", path});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.out, QByteArray());
        // A successful run is silent on both outputs.
        QCOMPARE(r.err, QByteArray());

        // The window is given the same inputs as the row's arguments, and its chart is then saved
        // the way the window saves it.
        TestForm f;
        if (which == 0) {
            // 165 is 0xA5, the byte given as "--byte 165" in the mode 1 row.
            f->tav_spi_acssz_uzemmod1_adat->set_value(165);
        } else if (which == 1) {
            f->tav_spi_acssz_d->set_value(0x3C);
            // The item index matches the row's --mode value, here 2.
            f->tav_spi_acssz_uzemmod->set_item_index(2);
            f->tav_spi_acssz_szim->click();
        } else {
            f->tav_spi_avsz_m_d->set_value(0xA5);
            f->tav_spi_avsz_s_d->set_value(0x3C);
            f->tav_spi_avsz_m_uzemmod->set_item_index(1);
            f->tav_spi_avsz_m_seb->set_value(1000000);
            f->tav_spi_avsz_szim->click();
        }
        const WaveformChart* charts[] = {f->tav_spi_acssz_uzemmod1_chart, f->tav_spi_acsszim,
                                         f->tav_spi_avsz_chart, f->tav_spi_avsz_master_chart,
                                         f->tav_spi_avsz_slave_chart};
        // Only a lower-case ".svg" ending counts as SVG. Every other row, "slave.PNG" included, is
        // compared as PNG.
        const bool svg = file.endsWith(".svg");
        const QByteArray saved =
            chart_image_bytes(*charts[which], svg ? ChartImageFormat::svg : ChartImageFormat::png);
        const QByteArray drawn = read_all(path);
        // SVG has to match byte for byte. PNG is decoded and compared pixel by pixel, so two
        // encodings of the same picture still pass.
        if (svg) {
            QCOMPARE(drawn, saved);
        } else {
            const QImage image = QImage::fromData(drawn, "PNG");
            QVERIFY(!image.isNull());
            QCOMPARE(image, QImage::fromData(saved, "PNG"));
        }
        // The only entry in the folder is the output file itself, with no temporary file beside
        // it.
        QCOMPARE(files_in(dir), QStringList{file}); // nothing left beside it
    }

    void bad_input_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("named");
        const QStringList packet = {"packet", "--byte", "1", "--mode", "0"};
        QTest::newRow("no command") << QStringList{} << QStringList{"packet or exchange"};
        QTest::newRow("unknown command")
            << QStringList{"chart", "-o", "@/x.png"} << QStringList{"'chart'", "packet or exchange"};
        QTest::newRow("steps") << QStringList{"steps", "-o", "@/x.png"} << QStringList{"steps"};
        QTest::newRow("packet without -o") << packet << QStringList{"--output", "missing", "-o FILE"};
        QTest::newRow("-o without a file")
            << packet + QStringList{"-o"} << QStringList{"--output", "-o FILE"};
        // The option that follows -o is not taken as the file name.
        QTest::newRow("-o followed by an option")
            << QStringList{"packet", "-o", "--byte", "1", "--mode", "0"} << QStringList{"--output"};
        QTest::newRow("empty file name")
            << packet + QStringList{"-o", ""} << QStringList{"--output", "empty"};
        QTest::newRow("packet chart summary") << packet + QStringList{"--chart", "summary", "-o", "@/x.png"}
                                              << QStringList{"--chart", "packet or mode"};
        QTest::newRow("exchange chart packet")
            << exchange_a5_3c + QStringList{"--chart", "packet", "-o", "@/x.png"}
            << QStringList{"--chart", "summary, master or slave"};
        QTest::newRow("json is the companion's") << packet + QStringList{"--format", "json", "-o", "@/x.json"}
                                                 << QStringList{"tavrin-spi-cli", "png or svg"};
        QTest::newRow("gif") << packet + QStringList{"--format", "gif", "-o", "@/x.gif"}
                             << QStringList{"'gif'", "png or svg"};
        QTest::newRow("format and ending disagree")
            << packet + QStringList{"--format", "svg", "-o", "@/x.png"}
            << QStringList{"--format svg", ".svg"};
        QTest::newRow("neither format nor ending")
            << packet + QStringList{"-o", "@/picture"} << QStringList{"--format", ".png", ".svg"};
        QTest::newRow("byte 256") << QStringList{"packet", "--byte", "256", "--mode", "0", "-o", "@/x.png"}
                                  << QStringList{"--byte", "0 to 255"};
        // The row keeps the arguments up to the mode value, so --speed is missing.
        QTest::newRow("exchange without --speed")
            << exchange_a5_3c.mid(0, 7) + QStringList{"-o", "@/x.png"} << QStringList{"--speed", "missing"};
        QTest::newRow("-o twice") << packet + QStringList{"-o", "@/x.png", "--output", "@/y.png"}
                                  << QStringList{"--output", "twice"};
        QTest::newRow("version and more") << QStringList{"--version", "packet"} << QStringList{"--version"};
    }
    void bad_input()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, named);
        QTemporaryDir dir;
        const Run r = image_tool(in_folder(args, dir));
        // Exit code 2 marks bad input, unlike the 1 for a file that cannot be written.
        QCOMPARE(r.exit_code, 2);
        verify_one_error_line(r, named);
        // A rejected run creates no file at all in the test folder.
        QCOMPARE(files_in(dir), QStringList());
    }

    void a_file_that_cannot_be_written_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing folder") << "no/such/folder/x.png";
        QTest::newRow("folder that is a file") << "plain/x.svg";
        // The temporary file beside this name would be longer than a name may
        // be, so the write fails before the old file is touched; root meets it too.
        QTest::newRow("old file kept") << QString(250, 'a') + ".png";
    }
    void a_file_that_cannot_be_written()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        // "plain" is an ordinary file, so "plain/x.svg" leads through a file, and its contents
        // must stay "x".
        QVERIFY(write_all(dir.filePath("plain"), "x"));
        const QString path = dir.filePath(file);
        // Only the row whose name has no folder part gets an existing file with "OLD" in it.
        if (!file.contains('/'))
            QVERIFY(write_all(path, "OLD"));
        const QStringList before = files_in(dir);
        const Run r = image_tool(QStringList{"packet", "--byte", "1", "--mode", "0", "-o", path});
        QCOMPARE(r.exit_code, 1);
        // The error line must name the path in single quotes.
        verify_one_error_line(r, {"cannot write '" + path + "'"});
        // The write fails without leaving a partial or temporary file behind.
        QCOMPARE(files_in(dir), before);
        QCOMPARE(read_all(dir.filePath("plain")), QByteArray("x"));
        if (!file.contains('/'))
            QCOMPARE(read_all(path), QByteArray("OLD"));
    }

    void version_and_help()
    {
        const Run version = image_tool({"--version"});
        QCOMPARE(version.exit_code, 0);
        // The version line is the tool's name and the version the build defines, on standard
        // output.
        QCOMPARE(version.out, QByteArray("tavrin-spi-image " TAVRIN_VERSION "\n"));
        QCOMPARE(version.err, QByteArray());
        // The help text is the same whether it is asked for alone, by the short option or after a
        // command.
        for (const QStringList& args :
             {QStringList{"--help"}, QStringList{"-h"}, QStringList{"exchange", "--help"}}) {
            const Run help = image_tool(args);
            QCOMPARE(help.exit_code, 0);
            QCOMPARE(help.err, QByteArray());
            const QString out = QString::fromUtf8(help.out);
            for (const char* part : {"tavrin-spi-image packet --byte VALUE --mode M", "--chart packet|mode",
                                     "tavrin-spi-image exchange --master VALUE", "summary|master|slave",
                                     "--format png|svg", "-o FILE", "offscreen", "Exit status"})
                QVERIFY2(out.contains(QString::fromUtf8(part)), part);
            // Every line of the help text must fit in 80 columns.
            for (const QString& line : out.split('\n'))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        }
    }
};

// The full application is created here because TestForm builds the window's widgets.
QTEST_MAIN(TestImageTool)
#include "test_image_tool.moc"
