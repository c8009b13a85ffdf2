// The command-line companion as a user runs it: its arguments, its output,
// its value change dumps read by sigrok's SPI decoder and by GTKWave, and its
// WaveJSON drawn by WaveDrom.
#include "exchange/exchange_simulation.h"
#include "exchange/exchange_steps.h"
#include "packet/packet_simulation.h"
#include "support/program_runs.h"
#include "views/vcd_export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tavrin;

namespace {

// Runs the built command-line tool with the system environment and the default 60 s limit.
Run cli(const QStringList& args)
{
    return run_program(QStringLiteral(TAVRIN_CLI_PATH), args);
}

// Two hex digits in capitals after a small "0x": 165 gives "0xa5", then "0XA5" from toUpper, then
// "0xA5". Tests drop the "0x" with mid(2) to compare with sigrok's "A5".
QString hex_byte(int v)
{
    return QString("0x%1").arg(v, 2, 16, QChar('0')).toUpper().replace("0X", "0x");
}

// sigrok's VCD input makes one sample per time unit of the file; a bit cell
// of about ten thousand samples decodes exactly and keeps every run short.
int downsample_for(double bit_time_us)
{
    // The bit time in µs times 1e6 counts the file's time units per bit (picoseconds, the same
    // unit the GTKWave test marks with). Dividing by 10000 leaves about ten thousand samples a
    // bit. At 1 Mbit/s, 1 µs gives a factor of 100; at 25 Mbit/s, 0.04 µs gives 4; at 100 kbit/s,
    // 1000. It is never below 1.
    return std::max(1, int(bit_time_us * 1e6 / 10000));
}

// The data words of sigrok's SPI decoder by annotation row ("MOSI data", "MISO data").
QMap<QString, QStringList> decoded_words(const QByteArray& jsontrace)
{
    // Only the begin events ("B") are counted, one per decoded word. They are grouped by their
    // tid, which names the annotation row, giving for example {"MOSI data": ["A5"]}.
    QMap<QString, QStringList> words;
    const QJsonArray events = QJsonDocument::fromJson(jsontrace)["traceEvents"].toArray();
    for (const QJsonValue e : events)
        if (e["ph"].toString() == "B")
            words[e["tid"].toString()] << e["name"].toString();
    return words;
}

// Takes the first point to the right of t; on a trace of level runs, that point lies on the run
// over t. Past the end, the last point is used. A point counts as high when its y lies above the
// lane's middle, lane + 0.5.
bool level_at(const Series& series, int lane, double t)
{
    for (const TracePoint& p : series.points())
        if (p.x > t)
            return p.y > lane + 0.5;
    return series.points().back().y > lane + 0.5;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private:
    // Holds the dumps, scripts and drawings of every row; rows of one test reuse the same file
    // names.
    QTemporaryDir dir_;
    // The virtual X server runs for the whole test case and is stopped in cleanupTestCase.
    QProcess xvfb_;
    // Set after the first installation attempt, so the tool and the reason below are then only
    // read back.
    bool wavedrom_tried_ = false;
    QString wavedrom_tool_;
    QString wavedrom_why_;
    // ":N" once Xvfb has reported its display; empty until then.
    QString display_;

    // Empty when sigrok-cli is not on the PATH.
    QString sigrok() { return QStandardPaths::findExecutable("sigrok-cli"); }

    // WaveDrom's own renderer, installed from the npm registry into the build
    // folder on first use. Empty, with the reason, when that cannot be done;
    // a failed installation is not tried again for the next row.
    QString wavedrom_cli(QString& why)
    {
        if (wavedrom_tried_) {
            why = wavedrom_why_;
            return wavedrom_tool_;
        }
        wavedrom_tried_ = true;
        wavedrom_tool_ = install_wavedrom_cli(wavedrom_why_);
        why = wavedrom_why_;
        return wavedrom_tool_;
    }

    QString install_wavedrom_cli(QString& why)
    {
        const QString folder = QStringLiteral(TAVRIN_NPM_DIR);
        const QString tool = folder + "/node_modules/.bin/wavedrom-cli";
        // A tool installed by an earlier run is reused without touching the network.
        if (QFileInfo(tool).isExecutable())
            return tool;
        const QString npm = QStandardPaths::findExecutable("npm");
        if (npm.isEmpty() || QStandardPaths::findExecutable("node").isEmpty()) {
            why = "npm and node are not installed";
            return {};
        }
        QDir().mkpath(folder);
        // The version is pinned so every machine draws with the same renderer. Four minutes are
        // allowed because the download can be slow.
        const Run r =
            run_program(npm,
                        {"install", "--prefix", folder, "--no-audit", "--no-fund", "--loglevel=error",
                         "--fetch-timeout=30000", "--fetch-retries=1", "wavedrom-cli@3.2.0"},
                        QProcessEnvironment::systemEnvironment(), 240000);
        if (r.exit_code != 0 || !QFileInfo(tool).isExecutable()) {
            // Only the first line of npm's error output goes into the reason, so the skip message
            // stays one line.
            why = "npm could not install wavedrom-cli 3.2.0 into " + folder +
                  " (no network?): " + QString::fromUtf8(r.err).section('\n', 0, 0);
            return {};
        }
        return tool;
    }

    // Returns the full path of the written file, or an empty text when it cannot be written. An
    // existing file of that name is overwritten.
    QString write_file(const QString& name, const QByteArray& data)
    {
        QFile f(dir_.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return {};
        return f.fileName();
    }

    // A virtual display of our own for GTKWave; it picks a free display number itself.
    bool start_display()
    {
        // A display started for an earlier row is reused.
        if (!display_.isEmpty())
            return true;
        const QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty())
            return false;
        // -displayfd 1 makes Xvfb write the display number it chose to its standard output, which
        // QProcess reads. -nolisten tcp keeps the server off the network.
        xvfb_.start(server, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(10000))
            return false;
        // Waits until a whole line has arrived, or until 10 s pass with no output.
        while (!xvfb_.canReadLine() && xvfb_.waitForReadyRead(10000)) {
        }
        const QByteArray line = xvfb_.readLine().trimmed();
        bool ok = false;
        // When Xvfb fails, the line is empty or not a number, ok stays false, and no display is
        // kept.
        line.toInt(&ok);
        if (ok)
            display_ = ":" + QString::fromLatin1(line);
        return ok;
    }

    // Loads a dump into GTKWave and reads its wires at the given picosecond times.
    // Returns the lines GTKWave printed for each time, and its error output.
    QPair<QStringList, QByteArray> gtkwave_values(const QString& vcd, const QStringList& wires,
                                                  const QList<qint64>& times)
    {
        // Builds a Tcl script that prints the number of signals in the file and adds each wire
        // under the scope "spi". For each time, it sets the marker and prints "at T" followed by
        // each wire's value, then quits. With wires SCLK and MOSI, one line might read "at 62500 0
        // 1".
        QString script = "puts \"facilities [gtkwave::getNumFacs]\"\n";
        script += "gtkwave::addSignalsFromList [list";
        for (const QString& w : wires)
            script += " spi." + w;
        script += "]\nforeach t {";
        for (qint64 t : times)
            script += QString::number(t) + " ";
        script += "} {\n  gtkwave::setMarker $t\n  set line \"at $t\"\n  foreach s [list";
        for (const QString& w : wires)
            script += " spi." + w;
        script += "] { append line \" [gtkwave::getTraceValueAtMarkerFromName $s]\" }\n  puts $line\n}\n";
        script += "gtkwave::/File/Quit\n";
        const QString script_file = write_file("read.tcl", script.toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        // Without a Wayland display, GTK turns to the Xvfb display set above rather than to the
        // desktop session.
        env.remove("WAYLAND_DISPLAY");
        // No accessibility bus runs here; without this GTK may complain about it.
        env.insert("NO_AT_BRIDGE", "1");
        // -S makes GTKWave run the script after loading the dump.
        const Run r = run_program(QStandardPaths::findExecutable("gtkwave"), {"-S", script_file, vcd}, env);
        // Empty lines are dropped, so each entry is one printed line.
        return {QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts), r.err};
    }

private slots:
    // Fails the whole case early when the tool under test was not built.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(QStringLiteral(TAVRIN_CLI_PATH)).isExecutable(), TAVRIN_CLI_PATH);
    }

    // Asks Xvfb to stop, and kills it when it has not stopped within 5 s.
    void cleanupTestCase()
    {
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            if (!xvfb_.waitForFinished(5000))
                xvfb_.kill();
        }
    }

    // Each row holds the arguments and the fragments the one-line error message must contain.
    void bad_input_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("named"); // the message names these

        const QStringList byte_range = {"0 to 255"};
        QTest::newRow("no command") << QStringList{} << QStringList{"byte, packet, exchange or steps"};
        QTest::newRow("unknown command")
            << QStringList{"bytes", "1"} << QStringList{"'bytes'", "byte, packet, exchange or steps"};
        // A value is decimal or 0x-prefixed hex only. Blanks, signs, bare hex digits, line feeds
        // and extra values are refused, and so are numbers too long for 64 bits.
        QTest::newRow("byte without a value") << QStringList{"byte"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte 12x") << QStringList{"byte", "12x"} << QStringList{"VALUE", "'12x'", "0 to 255"};
        QTest::newRow("byte 0x") << QStringList{"byte", "0x"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte empty") << QStringList{"byte", ""} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte leading blank") << QStringList{"byte", " 12"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte trailing blank")
            << QStringList{"byte", "12 "} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte plus alone") << QStringList{"byte", "+"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte with plus") << QStringList{"byte", "+12"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte negative") << QStringList{"byte", "-1"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte 256") << QStringList{"byte", "256"} << QStringList{"VALUE", "256", "0 to 255"};
        QTest::newRow("byte 0x100") << QStringList{"byte", "0x100"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte beyond 64 bits")
            << QStringList{"byte", "99999999999999999999999"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte hex digit without 0x")
            << QStringList{"byte", "A5"} << QStringList{"VALUE", "0 to 255"};
        QTest::newRow("byte two values") << QStringList{"byte", "1", "2"} << QStringList{"'2'", "VALUE"};
        QTest::newRow("byte with a line feed")
            << QStringList{"byte", "1\n2"} << QStringList{"VALUE", "0 to 255"};
        // Options take "--opt value" or "--opt=value". A missing value, another option in a
        // value's place, a repeat, an unknown option or a stray value is refused.
        QTest::newRow("packet mode 4")
            << QStringList{"packet", "--byte", "1", "--mode", "4"} << QStringList{"--mode", "0 to 3"};
        QTest::newRow("packet byte 300")
            << QStringList{"packet", "--byte", "300", "--mode", "0"} << QStringList{"--byte", "0 to 255"};
        QTest::newRow("packet without --mode")
            << QStringList{"packet", "--byte", "1"} << QStringList{"--mode", "missing", "0 to 3"};
        QTest::newRow("packet --byte last, no value")
            << QStringList{"packet", "--mode", "1", "--byte"} << QStringList{"--byte", "0 to 255"};
        QTest::newRow("packet --byte followed by an option")
            << QStringList{"packet", "--byte", "--mode", "1"} << QStringList{"--byte", "0 to 255"};
        QTest::newRow("packet --byte twice")
            << QStringList{"packet", "--byte", "1", "--byte", "1", "--mode", "0"}
            << QStringList{"--byte", "twice", "0 to 255"};
        QTest::newRow("packet --speed")
            << QStringList{"packet", "--byte", "1", "--mode", "0", "--speed", "100000"}
            << QStringList{"'--speed'", "--byte, --mode and --format"};
        QTest::newRow("packet stray value")
            << QStringList{"packet", "5", "--byte", "1", "--mode", "0"} << QStringList{"'5'"};
        QTest::newRow("packet format xml")
            << QStringList{"packet", "--byte", "1", "--mode", "0", "--format", "xml"}
            << QStringList{"--format", "json, text, vcd, csv or wavedrom"};
        QTest::newRow("packet format in capitals")
            << QStringList{"packet", "--byte=1", "--mode=0", "--format=JSON"}
            << QStringList{"--format", "json, text, vcd, csv or wavedrom"};
        QTest::newRow("packet empty mode after =")
            << QStringList{"packet", "--byte=1", "--mode="} << QStringList{"--mode", "0 to 3"};
        // The speed must be a whole number of bit/s from 100000 to 25000000; "1e6" is refused even
        // though it is in range.
        const QStringList exchange = {"exchange", "--master", "0xA5", "--slave", "0x3C", "--mode", "0"};
        QTest::newRow("exchange speed below")
            << exchange + QStringList{"--speed", "99999"} << QStringList{"--speed", "100000 to 25000000"};
        QTest::newRow("exchange speed above")
            << exchange + QStringList{"--speed", "25000001"} << QStringList{"--speed", "100000 to 25000000"};
        QTest::newRow("exchange speed 1e6")
            << exchange + QStringList{"--speed", "1e6"} << QStringList{"--speed", "100000 to 25000000"};
        QTest::newRow("exchange without --speed") << exchange << QStringList{"--speed", "missing"};
        QTest::newRow("exchange slave 0x1FF")
            << QStringList{"exchange", "--master", "1",       "--slave", "0x1FF",
                           "--mode",   "0",        "--speed", "1000000"}
            << QStringList{"--slave", "0 to 255"};
        QTest::newRow("exchange master 0X")
            << QStringList{"exchange", "--master", "0X", "--slave", "1", "--mode", "0", "--speed", "1000000"}
            << QStringList{"--master", "0 to 255"};
        // Help and version are refused when they come with more arguments than a command name.
        QTest::newRow("unknown command asking for help")
            << QStringList{"foo", "--help"} << QStringList{"'foo'", "byte, packet, exchange or steps"};
        QTest::newRow("help for an unknown command")
            << QStringList{"--help", "foo"} << QStringList{"'foo'", "byte, packet, exchange or steps"};
        QTest::newRow("help and more") << QStringList{"--help", "exchange", "x"} << QStringList{"'--help'"};
        QTest::newRow("version and more")
            << QStringList{"--version", "packet"} << QStringList{"--version", "'packet'"};
        // Image formats are refused, and the message points to the separate image tool.
        QTest::newRow("packet as a picture")
            << QStringList{"packet", "--byte", "1", "--mode", "0", "--format", "png"}
            << QStringList{"--format", "png", "tavrin-spi-image", "-o FILE"};
        QTest::newRow("exchange as a picture")
            << QStringList{"exchange", "--master", "1",       "--slave", "2",
                           "--mode",   "0",        "--speed", "1000000", "--format=svg"}
            << QStringList{"--format", "svg", "tavrin-spi-image"};
        QTest::newRow("exchange --byte")
            << exchange + QStringList{"--speed", "1000000", "--byte", "1"}
            << QStringList{"'--byte'", "--master, --slave, --mode, --speed and --format"};
        // The steps command writes only json or text.
        const QStringList steps = {"steps", "--master", "0xA5", "--slave", "0x3C", "--mode", "0"};
        QTest::newRow("steps as a value change dump")
            << steps + QStringList{"--speed", "1000000", "--format", "vcd"}
            << QStringList{"--format", "'vcd'", "json or text"};
        QTest::newRow("steps as a table of changes")
            << steps + QStringList{"--speed", "1000000", "--format", "csv"}
            << QStringList{"--format", "'csv'", "json or text"};
        QTest::newRow("steps without --speed") << steps << QStringList{"--speed", "missing"};
        QTest::newRow("steps speed below")
            << steps + QStringList{"--speed", "99999"} << QStringList{"--speed", "100000 to 25000000"};
        QTest::newRow("steps mode 4")
            << QStringList{"steps", "--master", "1", "--slave", "2", "--mode", "4", "--speed", "1000000"}
            << QStringList{"--mode", "0 to 3"};
        QTest::newRow("steps without --master")
            << QStringList{"steps", "--slave", "2", "--mode", "0", "--speed", "1000000"}
            << QStringList{"--master", "missing", "0 to 255"};
        QTest::newRow("steps --byte")
            << steps + QStringList{"--speed", "1000000", "--byte", "1"}
            << QStringList{"'--byte'", "--master, --slave, --mode, --speed and --format"};
    }
    // A refused call exits with 2 and prints nothing on standard output. It writes one line to
    // standard error, starting with the tool's name and holding every fragment of the row.
    void bad_input()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, named);
        const Run r = cli(args);
        QCOMPARE(r.exit_code, 2);
        QCOMPARE(r.out, QByteArray());
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.endsWith('\n') && err.count('\n') == 1, qPrintable(err));
        QVERIFY2(err.startsWith("tavrin-spi-cli: "), qPrintable(err));
        for (const QString& n : named)
            QVERIFY2(err.contains(n), qPrintable(err + " lacks " + n));
    }

    // The output has four lines: decimal, two hex digits with an "h", binary in two groups of
    // four, and a character. Zero shows as an empty character and control characters as their U+
    // code; "007" shows that leading zeros are read as decimal.
    void byte_notations_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("out");
        QTest::newRow("165") << "165"
                             << "DEC 165\nHEX A5h\nBIN 1010 0101\nASCII Ą\n";
        QTest::newRow("0xa5 in small letters") << "0xa5"
                                               << "DEC 165\nHEX A5h\nBIN 1010 0101\nASCII Ą\n";
        QTest::newRow("0: empty character") << "0"
                                            << "DEC 0\nHEX 00h\nBIN 0000 0000\nASCII \n";
        QTest::newRow("10: a control character") << "10"
                                                 << "DEC 10\nHEX 0Ah\nBIN 0000 1010\nASCII U+000A\n";
        QTest::newRow("128: the euro sign") << "128"
                                            << "DEC 128\nHEX 80h\nBIN 1000 0000\nASCII €\n";
        QTest::newRow("0xFF") << "0xFF"
                              << "DEC 255\nHEX FFh\nBIN 1111 1111\nASCII ˙\n";
        QTest::newRow("leading zeros") << "007"
                                       << "DEC 7\nHEX 07h\nBIN 0000 0111\nASCII U+0007\n";
    }
    // The output is compared whole, and standard error must stay empty.
    void byte_notations()
    {
        QFETCH(QString, value);
        QFETCH(QString, out);
        const Run r = cli({"byte", value});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(QString::fromUtf8(r.out), out);
        QCOMPARE(r.err, QByteArray());
    }

    // Each spelling of help, before or after a command name, prints the same full usage. No line
    // may be wider than 80 characters.
    void help()
    {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"},
                                        QStringList{"exchange", "--help"}, QStringList{"--help", "packet"}}) {
            const Run r = cli(args);
            QCOMPARE(r.exit_code, 0);
            QCOMPARE(r.err, QByteArray());
            const QString out = QString::fromUtf8(r.out);
            for (const char* part :
                 {"tavrin-spi-cli byte VALUE", "tavrin-spi-cli packet --byte VALUE --mode M",
                  "tavrin-spi-cli exchange --master VALUE --slave VALUE --mode M --speed BPS",
                  "tavrin-spi-cli steps --master VALUE --slave VALUE --mode M --speed BPS", "ss_fall",
                  "100000 to 25000000", "json", "vcd", "csv", "wavedrom", "format_version", "SS_n",
                  "--version", "tavrin-spi-image", "docs/json-format.md", "tav_spi_acssz_s1 (adatcsomag)",
                  "órajel", "Slave kiválasztó vonal (/SS)", "Exit status"})
                QVERIFY2(out.contains(QString::fromUtf8(part)), part);
            for (const QString& line : out.split('\n'))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        }
    }

    void version()
    {
        const Run r = cli({"--version"});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("tavrin-spi-cli " TAVRIN_VERSION "\n"));
    }

    // The tool's output must equal, byte for byte, what the library's own writers give for the
    // same simulation. Argument order, the "=" form, decimal 60 for 0x3C and "0x2" for mode 2 must
    // not change it. Text is the default format.
    void formats_are_the_library_documents()
    {
        const PacketSimulation packet = simulate_packet(0x3C, 2);
        QCOMPARE(cli({"packet", "--byte", "0x3C", "--mode", "2"}).out,
                 QByteArray::fromStdString(packet_text(packet)));
        QCOMPARE(cli({"packet", "--mode=2", "--format", "text", "--byte=60"}).out,
                 QByteArray::fromStdString(packet_text(packet)));
        QCOMPARE(cli({"packet", "--format", "json", "--byte", "60", "--mode", "2"}).out,
                 QByteArray::fromStdString(packet_json(packet)));
        QCOMPARE(cli({"packet", "--byte", "60", "--mode", "0x2", "--format", "vcd"}).out,
                 QByteArray::fromStdString(packet_vcd(packet)));
        QCOMPARE(cli({"packet", "--byte", "60", "--mode", "2", "--format", "csv"}).out,
                 QByteArray::fromStdString(packet_csv(packet)));
        QCOMPARE(cli({"packet", "--byte", "60", "--mode", "2", "--format", "wavedrom"}).out,
                 QByteArray::fromStdString(packet_wavedrom(packet)));

        // An exchange at 1 Mbit/s in mode 0, whose text lines may be up to 100 characters wide.
        const ExchangeSimulation ex = simulate_exchange(0xA5, 0x3C, 0, 1000000);
        const QStringList args = {"exchange", "--master", "0xA5",    "--slave", "0x3C",
                                  "--mode",   "0",        "--speed", "1000000"};
        const Run text = cli(args);
        QCOMPARE(text.exit_code, 0);
        QCOMPARE(text.err, QByteArray());
        QCOMPARE(text.out, QByteArray::fromStdString(exchange_text(ex)));
        for (const QString& line : QString::fromUtf8(text.out).split('\n'))
            QVERIFY2(line.size() <= 100, qPrintable(line));
        QCOMPARE(cli(args + QStringList{"--format", "json"}).out,
                 QByteArray::fromStdString(exchange_json(ex)));
        QCOMPARE(cli(args + QStringList{"--format", "vcd"}).out, QByteArray::fromStdString(exchange_vcd(ex)));
        QCOMPARE(cli(args + QStringList{"--format", "csv"}).out, QByteArray::fromStdString(exchange_csv(ex)));
        QCOMPARE(cli(args + QStringList{"--format", "wavedrom"}).out,
                 QByteArray::fromStdString(exchange_wavedrom(ex)));
    }

    // The walk-through a teacher puts into a handout: every step of the step
    // function, in JSON and as text lines.
    void steps_documents_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::newRow("worked example") << 0xA5 << 0x3C << 0 << 1000000;
        // At 3 Mbit/s a bit lasts 1/3 µs, which a double holds only approximately, so the JSON
        // times must still read back exactly.
        QTest::newRow("a bit time with no exact binary form") << 0x5A << 0xC3 << 3 << 3000000;
    }
    // The library's step list is the reference. The master is given in hex and the slave in
    // decimal, so both notations are used.
    void steps_documents()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(int, mode);
        QFETCH(int, speed);
        const ExchangeSettings settings = ExchangeSettings::of_bytes(master, slave, mode, speed);
        const std::vector<ExchangeStep> steps = exchange_steps(settings);
        const QStringList args = {"steps",
                                  "--master",
                                  hex_byte(master),
                                  "--slave",
                                  QString::number(slave),
                                  "--mode",
                                  QString::number(mode),
                                  "--speed",
                                  QString::number(speed)};

        const Run json = cli(args + QStringList{"--format", "json"});
        QCOMPARE(json.exit_code, 0);
        QCOMPARE(json.err, QByteArray());
        QJsonParseError error;
        const QJsonObject doc = QJsonDocument::fromJson(json.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject lists its keys in sorted order, so this compares the exact set of keys, with
        // no extra and none missing.
        QCOMPARE(doc.keys(), (QStringList{"bit_time_us", "command", "format_version", "steps"}));
        QCOMPARE(doc["format_version"].toInt(), 1);
        QCOMPARE(doc["command"].toString(), QString("steps"));
        // The bit time is 1e6 / speed, compared exactly; 1 Mbit/s gives 1.
        QCOMPARE(doc["bit_time_us"].toDouble(), 1e6 / speed);
        const QJsonArray list = doc["steps"].toArray();
        QCOMPARE(list.size(), qsizetype(steps.size()));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const ExchangeStep& s = steps[std::size_t(i)];
            const QJsonObject o = list[i].toObject();
            QCOMPARE(o.keys(), (QStringList{"kind", "lines", "master", "slave", "t_us", "text"}));
            QCOMPARE(o["t_us"].toDouble(), s.t_us); // reads back as the very double
            QCOMPARE(o["kind"].toString(), QString::fromLatin1(step_kind_name(s.kind)));
            const QJsonObject lines = o["lines"].toObject();
            QCOMPARE(lines.keys(), (QStringList{"MISO", "MOSI", "SCLK", "SS_n"}));
            QCOMPARE(lines["SCLK"].toInt(-1), int(s.lines.sclk));
            QCOMPARE(lines["MOSI"].toInt(-1), int(s.lines.mosi));
            QCOMPARE(lines["MISO"].toInt(-1), int(s.lines.miso));
            QCOMPARE(lines["SS_n"].toInt(-1), int(s.lines.ss));
            // Registers are eight binary digits with leading zeros: 0xA5 gives "10100101", 0x3C
            // gives "00111100".
            QCOMPARE(o["master"].toString(), QString::number(s.master, 2).rightJustified(8, '0'));
            QCOMPARE(o["slave"].toString(), QString::number(s.slave, 2).rightJustified(8, '0'));
            QCOMPARE(o["text"].toString(), QString::fromStdString(s.text));
        }

        // Without --format, the steps come as text.
        const Run text = cli(args);
        QCOMPARE(text.exit_code, 0);
        QCOMPARE(text.out, QByteArray::fromStdString(steps_text(settings, steps)));
        QStringList rows = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
        QVERIFY(rows.size() > 3);
        QVERIFY2(rows[0].contains(QString("SPI mode %1").arg(mode)) &&
                     rows[0].contains(QString::number(speed)),
                 qPrintable(rows[0]));
        rows = rows.mid(3); // the heading, the bytes, the column names
        QCOMPARE(rows.size(), qsizetype(steps.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ExchangeStep& s = steps[std::size_t(i)];
            // The fields are the step number from 1, the time, the kind, the four line levels,
            // master, slave, and the words of the text. More than nine fields ensures the text is
            // there.
            const QStringList f = rows[i].split(' ', Qt::SkipEmptyParts);
            QVERIFY2(f.size() > 9, qPrintable(rows[i]));
            QCOMPARE(f[0], QString::number(i + 1));
            // The text rounds the time, so a relative error of 1e-5 is allowed, with a floor of 1
            // µs: 1/3 printed as 0.333333 is off by about 3e-7.
            QVERIFY2(std::abs(f[1].toDouble() - s.t_us) <= 1e-5 * std::max(1.0, std::abs(s.t_us)),
                     qPrintable(rows[i]));
            QCOMPARE(f[2], QString::fromLatin1(step_kind_name(s.kind)));
            QCOMPARE(f.mid(3, 4), (QStringList{QString::number(s.lines.sclk), QString::number(s.lines.mosi),
                                               QString::number(s.lines.miso), QString::number(s.lines.ss)}));
            QCOMPARE(f[7], QString::number(s.master, 2).rightJustified(8, '0'));
            QCOMPARE(f[8], QString::number(s.slave, 2).rightJustified(8, '0'));
            // The text column follows two spaces and is compared whole, blanks included.
            QVERIFY(rows[i].endsWith("  " + QString::fromStdString(s.text)));
        }
    }

    // WaveDrom draws the WaveJSON as the timing diagram: every line by its
    // name, the bit names, and the chart's title over it.
    void wavedrom_draws_the_timing_diagram_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("packet 3Ch, mode 2")
            << QStringList{"packet", "--byte", "0x3C", "--mode", "2"} << QStringList{"DATA", "SCLK"};
        QTest::newRow("exchange A5h/3Ch, mode 0, 1 Mbit/s")
            << QStringList{"exchange", "--master", "0xA5",    "--slave", "0x3C",
                           "--mode",   "0",        "--speed", "1000000"}
            << QStringList{"MISO", "MOSI", "SCLK", "SS_n"};
    }
    // Skipped, not failed, when WaveDrom cannot be installed. The title comes from the WaveJSON's
    // head.text. The drawing must show it, the bit labels D7 to D0 and each line's name.
    void wavedrom_draws_the_timing_diagram()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        QString why;
        const QString tool = wavedrom_cli(why);
        if (tool.isEmpty())
            QSKIP(qPrintable("wavedrom-cli is not available, so WaveDrom does not draw the WaveJSON here: " +
                             why));
        const Run json = cli(args + QStringList{"--format", "wavedrom"});
        QCOMPARE(json.exit_code, 0);
        const QString title = QJsonDocument::fromJson(json.out)["head"]["text"].toString();
        QVERIFY(title.contains("SPI mód"));
        const QString input = write_file("diagram.json", json.out);
        const QString svg = dir_.filePath("diagram.svg");
        // Removes the drawing of an earlier row, so a stale file cannot pass for a new one.
        QFile::remove(svg);
        const Run r = run_program(tool, {"-i", input, "-s", svg});
        QVERIFY2(r.exit_code == 0, r.err.constData());
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList texts = svg_texts(file.readAll());
        for (const QString& text :
             QStringList{title, "bit", "D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"} + lines)
            QVERIFY2(texts.contains(text), qPrintable(text + " is not among " + texts.join(" | ")));
    }

    // Four byte pairs, each at its own speed, in all four modes give 16 rows. The speeds include
    // both ends of the allowed range and 3 Mbit/s, whose bit time has no exact binary form.
    void sigrok_decodes_the_exchange_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        const struct {
            int master, slave, speed;
        } pairs[] = {
            {0xA5, 0x3C, 1000000}, {0x00, 0xFF, 100000}, {0x80, 0x01, 25000000}, {0x5A, 0xC3, 3000000}};
        for (const auto& p : pairs)
            for (int mode = 0; mode < 4; ++mode)
                QTest::addRow("master %s slave %s mode %d, %d bit/s", qPrintable(hex_byte(p.master)),
                              qPrintable(hex_byte(p.slave)), mode, p.speed)
                    << p.master << p.slave << mode << p.speed;
    }
    void sigrok_decodes_the_exchange()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(int, mode);
        QFETCH(int, speed);
        // Fails rather than skips when sigrok-cli is missing.
        QVERIFY2(!sigrok().isEmpty(), "sigrok-cli is not installed (Debian package sigrok-cli)");
        const Run dump =
            cli({"exchange", "--master", hex_byte(master), "--slave", QString::number(slave), "--mode",
                 QString::number(mode), "--speed", QString::number(speed), "--format", "vcd"});
        QCOMPARE(dump.exit_code, 0);
        const QString file = write_file("exchange.vcd", dump.out);
        QVERIFY(!file.isEmpty());
        // In the SPI mode number, mode / 2 is CPOL and mode % 2 is CPHA: mode 3 gives cpol 1, cpha
        // 1; mode 1 gives cpol 0, cpha 1.
        const QString decoder =
            QString("spi:clk=SCLK:mosi=MOSI:miso=MISO:cs=SS_n:cpol=%1:cpha=%2").arg(mode / 2).arg(mode % 2);
        // -A keeps only the data rows of both lines; the JSON trace is what decoded_words reads.
        const Run r = run_program(
            sigrok(), {"-I", QString("vcd:downsample=%1").arg(downsample_for(1e6 / speed)), "-i", file, "-P",
                       decoder, "-A", "spi=mosi-data:miso-data", "--protocol-decoder-jsontrace"});
        QVERIFY2(r.exit_code == 0, r.err.constData());
        const QMap<QString, QStringList> words = decoded_words(r.out);
        // Each line must carry exactly one word, the byte sent, and no other row may appear.
        QCOMPARE(words.value("MOSI data"), QStringList{hex_byte(master).mid(2)});
        QCOMPARE(words.value("MISO data"), QStringList{hex_byte(slave).mid(2)});
        QCOMPARE(words.size(), 2);
    }

    void sigrok_decodes_the_packet_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("mode");
        for (int byte : {0x3C, 0x00, 0xFF, 0x81})
            for (int mode = 0; mode < 4; ++mode)
                QTest::addRow("%s mode %d", qPrintable(hex_byte(byte)), mode) << byte << mode;
    }
    // The packet has only a clock and a DATA wire, decoded as MOSI with no select line. Its dump
    // is sampled as if a bit cell were 1 µs, which gives a factor of 100.
    void sigrok_decodes_the_packet()
    {
        QFETCH(int, byte);
        QFETCH(int, mode);
        QVERIFY2(!sigrok().isEmpty(), "sigrok-cli is not installed (Debian package sigrok-cli)");
        const Run dump = cli(
            {"packet", "--byte", QString::number(byte), "--mode", QString::number(mode), "--format", "vcd"});
        QCOMPARE(dump.exit_code, 0);
        const QString file = write_file("packet.vcd", dump.out);
        QVERIFY(!file.isEmpty());
        const QString decoder = QString("spi:clk=SCLK:mosi=DATA:cpol=%1:cpha=%2").arg(mode / 2).arg(mode % 2);
        const Run r =
            run_program(sigrok(), {"-I", QString("vcd:downsample=%1").arg(downsample_for(1)), "-i", file,
                                   "-P", decoder, "-A", "spi=mosi-data", "--protocol-decoder-jsontrace"});
        QVERIFY2(r.exit_code == 0, r.err.constData());
        const QMap<QString, QStringList> words = decoded_words(r.out);
        QCOMPARE(words.value("MOSI data"), QStringList{hex_byte(byte).mid(2)});
        QCOMPARE(words.size(), 1);
    }

    // The packet row's speed is not used: a packet has no speed argument.
    void gtkwave_reads_the_levels_of_the_chart_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::newRow("exchange, mode 0, 1 Mbit/s") << "exchange" << 0 << 1000000;
        QTest::newRow("exchange, mode 3, 3 Mbit/s") << "exchange" << 3 << 3000000;
        QTest::newRow("packet, mode 1") << "packet" << 1 << 0;
    }
    void gtkwave_reads_the_levels_of_the_chart()
    {
        QFETCH(QString, command);
        QFETCH(int, mode);
        QFETCH(int, speed);
        QVERIFY2(!QStandardPaths::findExecutable("gtkwave").isEmpty(),
                 "gtkwave is not installed (Debian package gtkwave)");
        QVERIFY2(start_display(), "Xvfb did not start (Debian package xvfb)");

        ChartModel chart;
        Run dump;
        // The length of a bit cell in the chart's x units: 1 for a packet, the bit time in µs for
        // an exchange.
        double T = 1;
        if (command == "packet") {
            chart = simulate_packet(0xA5, mode).chart;
            dump = cli({"packet", "--byte", "0xA5", "--mode", QString::number(mode), "--format", "vcd"});
        } else {
            const ExchangeSimulation ex = simulate_exchange(0x5A, 0xC3, mode, speed);
            chart = ex.summary;
            T = ex.bit_time_us;
            dump = cli({"exchange", "--master", "0x5A", "--slave", "0xC3", "--mode", QString::number(mode),
                        "--speed", QString::number(speed), "--format", "vcd"});
        }
        QCOMPARE(dump.exit_code, 0);
        const QString file = write_file(command + ".vcd", dump.out);
        // Maps each chart lane to the wire name it has in the dump; the order of wires is the
        // order of values in GTKWave's lines.
        const std::vector<BusLine> lines = bus_lines(chart);
        QStringList wires;
        for (const BusLine& l : lines)
            wires << QString::fromStdString(l.wire);

        // Eighths of a bit cell, half an eighth off every edge of the traces.
        const double first = chart.series[0].points().front().x;
        const double last = chart.series[0].points().back().x;
        QList<qint64> times;
        QList<double> chart_times;
        // Samples at k + 0.5 eighths of a bit after the chart's first point, while still inside
        // the chart. With T = 1 the chart times are first + 0.0625, first + 0.1875, and so on. The
        // dump times count from 0 in picoseconds: llround(0.0625 × 1e6) = 62500.
        for (int k = 0; (k + 0.5) * T / 8 < last - first; ++k) {
            chart_times << first + (k + 0.5) * T / 8;
            times << std::llround((k + 0.5) * T / 8 * 1e6);
        }
        const auto [out, err] = gtkwave_values(file, wires, times);

        // Nothing about the file on the error output: GTKWave reports a bad
        // dump there ("Near byte …, Unknown VCD identifier", "… parse error").
        // Log lines of the toolkit GTKWave is built on (themes, buses, locales)
        // say nothing about the file and depend on the machine, so they are passed over.
        static const QRegularExpression toolkit_log(
            R"(^\(gtkwave:\d+\): [\w-]+-(WARNING|CRITICAL|Message|DEBUG|INFO) )");
        // Toolkit log lines are skipped. Any other line that names a VCD, a byte position, an
        // error or a warning fails the test.
        for (const QString& line : QString::fromUtf8(err).split('\n')) {
            if (toolkit_log.match(line).hasMatch())
                continue;
            QVERIFY2(!line.contains("Near byte") && !line.contains("VCD") &&
                         !line.contains("error", Qt::CaseInsensitive) &&
                         !line.contains("warning", Qt::CaseInsensitive),
                     qPrintable(line));
        }
        // The file must hold exactly as many signals as the chart has lines.
        QVERIFY2(out.contains(QString("facilities %1").arg(wires.size())), qPrintable(out.join('\n')));
        // For each time, GTKWave's line must list the levels the chart shows, in the order of
        // bus_lines, for example "at 62500 1 0 1 0".
        for (int i = 0; i < times.size(); ++i) {
            QString expected = QString("at %1").arg(times[i]);
            for (const BusLine& l : lines)
                expected +=
                    level_at(chart.series[std::size_t(l.series)], l.lane, chart_times[i]) ? " 1" : " 0";
            QVERIFY2(out.contains(expected), qPrintable(expected + "\n" + out.join('\n')));
        }
    }
};

// No GUI application is needed here: GTKWave runs in its own process on the virtual display.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
