// Saving a chart from its context menu: image and value change dump, written atomically.
#include "support/test_form.h"
#include "views/chart_files.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tavrin;

namespace {

// A small file system of the test's own, so that a disk can really run full.
// Mounting needs root; the caller skips when mounted() is false.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) ==
            0)
            mounted_ = true;
        else
            why_not_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString skip_reason() const
    {
        return "A tmpfs cannot be mounted here (" + why_not_ + "); the full-disk cases need root.";
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Takes all the room that is left, then gives back free_bytes of it.
    bool fill(qint64 free_bytes) const
    {
        const QByteArray filler_path = QFile::encodeName(file(QStringLiteral("filler")));
        const int fd = ::open(filler_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        off_t size = 0;
        for (ssize_t n; (n = ::write(fd, block.constData(), block.size())) > 0;)
            size += n;
        const bool full = errno == ENOSPC;
        const bool given_back = ::ftruncate(fd, std::max<off_t>(0, size - free_bytes)) == 0;
        ::close(fd);
        return full && given_back;
    }

    QStringList names() const
    {
        return QDir(dir_.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_not_;
};

// A limit on the size of files this process writes, with SIGXFSZ ignored so
// that a write beyond it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_limit_);
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_limit_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_limit_{};
    void (*saved_handler_)(int) = nullptr;
};

QByteArray old_contents()
{
    QByteArray bytes;
    for (int i = 0; i < 4000; ++i)
        bytes += char('A' + i % 26);
    return bytes;
}

QString system_reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QAction* action(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}
} // namespace

class TestChartFiles : public QObject {
    Q_OBJECT
private slots:
    void every_waveform_chart_has_the_menu()
    {
        TestForm f;
        for (WaveformChart* chart : f->waveform_charts()) {
            QMenu* menu = f->chart_menu(chart);
            QStringList texts;
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    texts << a->text();
            QCOMPARE(texts, (QStringList{"Nézet másolása", "Nézet nyomtatása", "Mentés képként…",
                                         "Exportálás VCD fájlba…"}));
            delete menu;
        }
    }

    void saves_the_chart_as_it_stands_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("starts_with");
        QTest::newRow("png by its ending") << "chart.png"
                                           << ""
                                           << "chart.png" << QByteArray("\x89PNG");
        QTest::newRow("svg by its ending") << "chart.svg"
                                           << ""
                                           << "chart.svg" << QByteArray("<?xml");
        QTest::newRow("svg by the filter") << "chart"
                                           << "SVG rajz (*.svg)"
                                           << "chart.svg" << QByteArray("<?xml");
        QTest::newRow("png by the filter") << "abra"
                                           << "PNG kép (*.png)"
                                           << "abra.png" << QByteArray("\x89PNG");
    }
    void saves_the_chart_as_it_stands()
    {
        QFETCH(QString, file);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, starts_with);
        QTemporaryDir dir;
        TestForm f;
        f->tav_spi_avsz_szim->click();
        f->tav_spi_avsz_tengelynov->click();
        f.dialogs.save_answer = dir.filePath(file);
        f.dialogs.save_filter_answer = filter;
        QMenu* menu = f->chart_menu(f->tav_spi_avsz_chart);
        action(menu, "Mentés képként…")->trigger();
        delete menu;
        QCOMPARE(f.dialogs.save_dialogs, 1);
        QVERIFY(f.dialogs.messages.empty());
        const QByteArray bytes = read_all(dir.filePath(written));
        QVERIFY(bytes.startsWith(starts_with));
        if (starts_with.startsWith("\x89")) {
            const QImage image = QImage::fromData(bytes, "PNG");
            QCOMPARE(image, f->tav_spi_avsz_chart->to_image().convertToFormat(image.format()));
        } else {
            QVERIFY(bytes.contains("<svg"));
        }
    }

    void exports_the_bus_lines()
    {
        QTemporaryDir dir;
        TestForm f;
        f->tav_spi_avsz_m_d->set_value(0xA5);
        f->tav_spi_avsz_szim->click();
        f.dialogs.save_answer = dir.filePath("bus.vcd");
        f->export_chart_vcd(f->tav_spi_avsz_chart);
        const QByteArray vcd = read_all(dir.filePath("bus.vcd"));
        QVERIFY(vcd.contains("$timescale 1 ps $end"));
        for (const char* wire : {" SCLK ", " MOSI ", " MISO ", " SS "})
            QVERIFY2(vcd.contains(wire), wire);
        QVERIFY(f.dialogs.messages.empty());
    }

    void a_cancelled_save_writes_nothing()
    {
        QTemporaryDir dir;
        TestForm f;
        f.dialogs.save_answer.clear();
        f->save_chart_image(f->tav_spi_acsszim);
        f->export_chart_vcd(f->tav_spi_acsszim);
        QCOMPARE(f.dialogs.save_dialogs, 2);
        QVERIFY(f.dialogs.messages.empty());
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void a_failed_save_keeps_the_old_file_and_says_why()
    {
        QTemporaryDir dir;
        TestForm f;
        // The temporary file beside this name would be longer than a file name
        // may be, so the save fails before the old file is touched; root meets it too.
        const QString old_file = dir.filePath(QString(250, 'a') + ".vcd");
        write_all(old_file, "OLD");
        f.dialogs.save_answer = old_file;
        f->export_chart_vcd(f->tav_spi_avsz_chart);
        QCOMPARE(read_all(old_file), QByteArray("OLD"));
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::error);
        QVERIFY(f.dialogs.messages[0].text.startsWith("A fájl nem menthető"));
        QCOMPARE(message_title(f.dialogs.messages[0].kind), QString("Hiba"));

        // A folder that is a file.
        write_all(dir.filePath("plain"), "x");
        f.dialogs.messages.clear();
        f.dialogs.save_answer = dir.filePath("plain/chart.png");
        f->save_chart_image(f->tav_spi_avsz_chart);
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(read_all(dir.filePath("plain")), QByteArray("x"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no stray temporary file
    }

    void a_full_disk_keeps_the_old_file_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("free_bytes");
        // The file's write buffer holds 16 KiB: a smaller payload only reaches
        // the disk when the file is closed.
        QTest::newRow("value change dump, no room") << 500 << 0;
        QTest::newRow("image, no room") << 2027 << 0;
        QTest::newRow("larger than the buffer, no room") << 40000 << 0;
        QTest::newRow("larger than the buffer, room for a part") << 40000 << 8192;
    }
    void a_full_disk_keeps_the_old_file()
    {
        QFETCH(int, size);
        QFETCH(int, free_bytes);
        SmallDisk disk(128);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skip_reason()));
        const QString target = disk.file("chart.png");
        write_all(target, old_contents());
        QVERIFY(disk.fill(free_bytes));
        try {
            write_file_atomically(target, QByteArray(size, 'x'));
            QFAIL("A save that did not fit was reported as done.");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).endsWith(system_reason(ENOSPC)), e.what());
        }
        QCOMPARE(read_all(target), old_contents());
        QCOMPARE(disk.names(), (QStringList{"chart.png", "filler"})); // no temporary file left behind
    }

    void the_save_commands_on_a_full_disk_say_why_data()
    {
        QTest::addColumn<bool>("image");
        QTest::newRow("Mentés képként") << true;
        QTest::newRow("Exportálás VCD fájlba") << false;
    }
    void the_save_commands_on_a_full_disk_say_why()
    {
        QFETCH(bool, image);
        SmallDisk disk(64);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skip_reason()));
        TestForm f;
        f->tav_spi_avsz_szim->click();
        const QString target = disk.file(image ? "chart.png" : "chart.vcd");
        write_all(target, old_contents());
        QVERIFY(disk.fill(0));
        f.dialogs.save_answer = target;
        if (image)
            f->save_chart_image(f->tav_spi_avsz_chart);
        else
            f->export_chart_vcd(f->tav_spi_avsz_chart);
        QCOMPARE(read_all(target), old_contents());
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::error);
        QCOMPARE(f.dialogs.messages[0].text, "A fájl nem menthető: " + target + "\n" + system_reason(ENOSPC));
    }

    void the_file_size_limit_is_named_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("below the write buffer") << 3000;
        QTest::newRow("above the write buffer") << 40000;
    }
    void the_file_size_limit_is_named()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString target = dir.filePath("chart.vcd");
        write_all(target, old_contents());
        std::optional<QString> reason;
        {
            const FileSizeLimit limit(1024);
            try {
                write_file_atomically(target, QByteArray(size, 'x'));
            } catch (const std::runtime_error& e) {
                reason = QString::fromUtf8(e.what());
            }
        }
        QVERIFY2(reason, "A save beyond the file size limit was reported as done.");
        QVERIFY2(reason->endsWith("\n" + system_reason(EFBIG)), qPrintable(*reason));
        QCOMPARE(read_all(target), old_contents());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.vcd"});
    }
};

QTEST_MAIN(TestChartFiles)
#include "test_chart_files.moc"
