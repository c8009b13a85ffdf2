// Saving a chart from its context menu: image and value change dump, written atomically.
#include "support/program_runs.h"
#include "support/test_form.h"
#include "views/chart_files.h"
#include "views/chart_picture.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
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
    // Mounts a tmpfs of the given size over the freshly made temporary directory, with no mount
    // flags. On failure it keeps the system's reason at once, while errno still belongs to the
    // failed mount.
    explicit SmallDisk(int kilobytes)
    {
        // For 128 this builds "size=128k", the tmpfs option that caps the disk at 128 KiB.
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) ==
            0)
            mounted_ = true;
        else
            why_not_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    // MNT_DETACH lets the unmount go through even if a file on the disk is still open. The body
    // runs before members are destroyed, so the tmpfs is gone before dir_ removes the directory
    // beneath it.
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    // Copies are forbidden because each copy would unmount the same directory in its destructor.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Only meaningful when mounted() is false, since why_not_ stays empty after a successful
    // mount.
    QString skip_reason() const
    {
        return "A tmpfs cannot be mounted here (" + why_not_ + "); the full-disk cases need root.";
    }
    // After mounting, paths inside dir_ resolve onto the small tmpfs rather than the real disk.
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Takes all the room that is left, then gives back free_bytes of it.
    bool fill(qint64 free_bytes) const
    {
        const QByteArray filler_path = QFile::encodeName(file(QStringLiteral("filler")));
        // The filler is truncated on open, so a second fill starts from nothing instead of adding
        // to an old filler.
        const int fd = ::open(filler_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        off_t size = 0;
        // Writes 4096-byte blocks until write returns zero or -1. A short final write still counts
        // its bytes, so size is exactly what landed on the disk.
        for (ssize_t n; (n = ::write(fd, block.constData(), block.size())) > 0;)
            size += n;
        // The fill only counts when the loop stopped because the disk ran out of room. Any other
        // error would leave free space the test cannot account for.
        const bool full = errno == ENOSPC;
        // Shrinks the filler by free_bytes, clamped at zero. Example: if 120000 bytes fit and
        // free_bytes is 8192, the filler keeps 111808 bytes and about 8 KiB is free again; with 0
        // the disk stays full.
        const bool given_back = ::ftruncate(fd, std::max<off_t>(0, size - free_bytes)) == 0;
        ::close(fd);
        return full && given_back;
    }

    // Hidden entries are listed and sorted by name, so a dot-named temporary file left by a failed
    // save would show up in the comparison.
    QStringList names() const
    {
        return QDir(dir_.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
    }

private:
    // Declared first so the directory exists before the constructor body mounts over it.
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_not_;
};

// A limit on the size of files this process writes, with SIGXFSZ ignored so
// that a write beyond it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    // Keeps the current limit and the SIGXFSZ handler so the destructor can put both back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_limit_);
        // SIGXFSZ is ignored before the limit is lowered, so no write can meet the new limit while
        // the default action would still end the process.
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_limit_;
        // Only the soft limit changes; the hard limit is untouched, so raising the soft limit back
        // later needs no privilege.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler. Otherwise a write past the lowered limit could
    // still raise SIGXFSZ with its default action back in place.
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

// 4000 bytes of the repeating alphabet (byte 26 is 'A' again), distinctive enough that any partial
// overwrite or truncation fails the comparison.
QByteArray old_contents()
{
    QByteArray bytes;
    for (int i = 0; i < 4000; ++i)
        bytes += char('A' + i % 26);
    return bytes;
}

// The same system text a save error ends with, so tests can compare message endings with the errno
// they expect.
QString system_reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether anything is drawn in a part of a picture over its background.
bool inked(const QImage& image, const QRect& part)
{
    // Any pixel other than this background colour counts as ink. The loops use QRect's inclusive
    // bottom and right, so a 12-row rectangle checks rows 0 through 11.
    const QRgb background = qRgb(212, 208, 200);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

// Returns the first action whose text matches exactly, or nullptr; callers trigger the result
// directly.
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
    // Each chart's menu must list these four commands in this order, with separators ignored. The
    // test deletes every menu it asked for itself.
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

    // The format comes from the file's ending when it has an image ending, otherwise from the
    // chosen filter: "chart.dat" with the SVG filter yields SVG, and "abra" with the PNG filter
    // yields PNG.
    void saves_the_chart_as_it_stands_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("starts_with");
        // A PNG file begins with byte 0x89 and "PNG"; an SVG file begins with the XML declaration.
        QTest::newRow("png by its ending") << "chart.png"
                                           << "" << QByteArray("\x89PNG");
        QTest::newRow("svg by its ending") << "chart.svg"
                                           << "" << QByteArray("<?xml");
        QTest::newRow("svg by the filter") << "chart.dat"
                                           << "SVG rajz (*.svg)" << QByteArray("<?xml");
        QTest::newRow("png by the filter") << "abra"
                                           << "PNG kép (*.png)" << QByteArray("\x89PNG");
    }
    void saves_the_chart_as_it_stands()
    {
        QFETCH(QString, file);
        QFETCH(QString, filter);
        QFETCH(QByteArray, starts_with);
        QTemporaryDir dir;
        TestForm f;
        // The two clicks give the chart content and the zoomed-in state that the picture must
        // reproduce.
        f->tav_spi_avsz_szim->click();
        f->tav_spi_avsz_tengelynov->click();
        // The dialog answers are set before the action because the action asks for the file name
        // at once.
        f.dialogs.save_answer = dir.filePath(file);
        f.dialogs.save_filter_answer = filter;
        QMenu* menu = f->chart_menu(f->tav_spi_avsz_chart);
        action(menu, "Mentés képként…")->trigger();
        delete menu;
        // Exactly one save dialog and no message means the save went through without asking or
        // complaining.
        QCOMPARE(f.dialogs.save_dialogs, 1);
        QVERIFY(f.dialogs.messages.empty());
        const QByteArray bytes = read_all(dir.filePath(file));
        QVERIFY(bytes.startsWith(starts_with));
        const WaveformChart* chart = f->tav_spi_avsz_chart;
        // The first byte tells the two formats apart: only the PNG signature starts with 0x89.
        if (starts_with.startsWith("\x89")) {
            // The chart as it stands (zoomed in), at the bottom right of a
            // picture that leaves room for its labels on the left and its title on top.
            const QImage image = QImage::fromData(bytes, "PNG");
            // The picture is larger than the chart itself; the chart occupies the area that ends
            // at the picture's bottom right corner.
            QCOMPARE(image.size(), chart_picture_size(*chart));
            const QRect area = chart_picture_chart_area(*chart);
            QVERIFY(area.left() > 0 && area.top() > 0);
            QCOMPARE(area.bottomRight(), image.rect().bottomRight());
            // The chart's own image is converted to the picture's pixel format, so only drawn
            // pixels decide equality.
            QCOMPARE(image.copy(area), chart->to_image().convertToFormat(image.format()));
        } else {
            // The SVG's text elements must include the chart's title.
            QVERIFY(svg_texts(bytes).contains(QString::fromStdString(chart_title(chart->model()))));
        }
    }

    // The dialog adds the ending and asks about the file that is really
    // written; the program must not add one behind its back.
    void a_name_without_ending_never_replaces_another_file()
    {
        QTemporaryDir dir;
        write_all(dir.filePath("chart.png"), "OLD");
        TestForm f;
        f.dialogs.save_answer = dir.filePath("chart");
        f.dialogs.save_filter_answer = "PNG kép (*.png)";
        // The direct call skips the menu; the PNG must land under exactly the name the dialog
        // returned.
        f->save_chart_image(f->tav_spi_acsszim);
        QCOMPARE(read_all(dir.filePath("chart.png")), QByteArray("OLD"));
        QVERIFY(read_all(dir.filePath("chart")).startsWith("\x89PNG"));
    }

    // Drives the real file dialog through timers, recording each overwrite question it asks.
    void the_save_dialog_asks_about_the_file_with_its_ending()
    {
        QTemporaryDir dir;
        write_all(dir.filePath("chart.png"), "OLD");
        write_all(dir.filePath("chart.svg"), "OLD");
        QStringList questions;
        // Each step acts on the modal window open at the time and arms the next
        // one first, since acting may open a nested modal window.
        std::vector<std::function<void(QWidget*)>> steps;
        // Shared by reference with run_next; after the dialog returns it shows how many steps
        // actually ran.
        std::size_t next = 0;
        std::function<void()> run_next = [&] {
            // Once every step is used, no further timer is armed and the polling stops.
            if (next == steps.size())
                return;
            QWidget* modal = QApplication::activeModalWidget();
            // No modal window yet, for instance between closing a message box and the file dialog
            // regaining focus: poll again in 10 ms.
            if (!modal) {
                QTimer::singleShot(10, run_next);
                return;
            }
            auto step = steps[next++];
            QTimer::singleShot(10, run_next);
            step(modal);
        };
        // Relies on the widget-based QFileDialog's child names; a native dialog has no such
        // children and the QVERIFY fails.
        const auto type_and_accept = [](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(name && buttons && buttons->button(QDialogButtonBox::Save));
            // A name without an ending: the dialog adds the one from the selected filter, so
            // "chart" under the PNG filter means chart.png, which already exists.
            name->setText("chart");
            buttons->button(QDialogButtonBox::Save)->click();
        };
        // Builds a step that records the question's text and clicks the given button in the
        // message box.
        const auto answer = [&questions](QMessageBox::StandardButton button) {
            return [&questions, button](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                questions << box->text();
                box->button(button)->click();
            };
        };
        // Sequence: type "chart", which asks about chart.png; answer No and return to the dialog;
        // move to the SVG filter; type "chart" again, which asks about chart.svg; answer Yes.
        steps.push_back(type_and_accept);
        steps.push_back(answer(QMessageBox::No));
        steps.push_back([](QWidget* w) {
            // The learner picks the second kind of file.
            QTest::keyClick(w->findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
        });
        steps.push_back(type_and_accept);
        steps.push_back(answer(QMessageBox::Yes));
        // The first step must be armed before save_file_name blocks in its own event loop.
        QTimer::singleShot(10, run_next);
        // A step that fails leaves its window open; this ends the test instead of waiting for ever.
        QObject deadline;
        // The timer belongs to deadline, so it is cancelled when the test returns and cannot close
        // windows in a later test.
        QTimer::singleShot(20000, &deadline, [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });

        QString filter;
        QtDialogs dialogs;
        // Blocks until the steps above accept the dialog, or the deadline closes it.
        const QString chosen = dialogs.save_file_name(nullptr, "Mentés képként", dir.filePath("abra.png"),
                                                      "PNG kép (*.png);;SVG rajz (*.svg)", &filter);
        // All steps ran, so neither the dialog nor a question ended early.
        QCOMPARE(next, steps.size());
        QCOMPARE(questions.size(), 2);
        QVERIFY2(questions[0].contains("chart.png"), qPrintable(questions[0]));
        QVERIFY2(questions[1].contains("chart.svg"), qPrintable(questions[1]));
        // The dialog returns the name with the ending it added, along with the filter in use at
        // that moment.
        QCOMPARE(chosen, dir.filePath("chart.svg"));
        QCOMPARE(filter, QString("SVG rajz (*.svg)"));
    }

    // A saved picture says on its own which trace is which and what was
    // simulated: the settings of the last click, whatever the controls show since.
    void picture_names_lanes_and_settings_data()
    {
        // which indexes the chart array in the test; row 5 reuses the master's chart without any
        // simulation.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("bit_names");
        // The combo indexes match the mode numbers in the titles (index 1 gives mode 1, index 2
        // gives mode 2), and 1000000 appears grouped as "1 000 000 bps".
        const QString exchange = ", SPI mód 1, 1 000 000 bps, Master: A5h, Slave: 3Ch";
        QTest::newRow("mode 1 page") << 0
                                     << "Adatcsomag szimuláció – Egyszerűsített nézet, SPI mód 1, Adat: A5h"
                                     << true;
        QTest::newRow("packet") << 1
                                << "Adatcsomag szimuláció – Összállított adatcsomag, SPI mód 2, Adat: 3Ch"
                                << true;
        QTest::newRow("exchange summary")
            << 2 << "Adásvétel szimuláció – Adatkommunikáció összefoglalása" + exchange << false;
        QTest::newRow("master's chart") << 3 << "Adásvétel szimuláció – Master" + exchange << false;
        QTest::newRow("slave's chart") << 4 << "Adásvétel szimuláció – Slave" + exchange << false;
        // Before any simulation the title carries no settings at all.
        QTest::newRow("master's chart before a simulation") << 5 << "Adásvétel szimuláció – Master" << false;
    }
    void picture_names_lanes_and_settings()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(bool, bit_names);
        TestForm f;
        WaveformChart* charts[] = {f->tav_spi_acssz_uzemmod1_chart, f->tav_spi_acsszim,
                                   f->tav_spi_avsz_chart,           f->tav_spi_avsz_master_chart,
                                   f->tav_spi_avsz_slave_chart,     f->tav_spi_avsz_master_chart};
        const WaveformChart* chart = charts[which];
        // Row 0 has no simulate button; setting the byte alone redraws the chart.
        if (which == 0) {
            // A mode page draws its chart as the byte changes.
            f->tav_spi_acssz_uzemmod1_adat->set_value(0xA5);
        } else if (which == 1) {
            f->tav_spi_acssz_d->set_value(0x3C);
            f->tav_spi_acssz_uzemmod->set_item_index(2);
            f->tav_spi_acssz_szim->click();
            // These changes after the click must not reach the title, which keeps 3Ch and mode 2.
            f->tav_spi_acssz_d->set_value(0x11);
            f->tav_spi_acssz_uzemmod->set_item_index(0);
        } else if (which < 5) {
            f->tav_spi_avsz_m_d->set_value(0xA5);
            f->tav_spi_avsz_s_d->set_value(0x3C);
            f->tav_spi_avsz_m_uzemmod->set_item_index(1);
            f->tav_spi_avsz_m_seb->set_value(1000000);
            f->tav_spi_avsz_szim->click();
            // Likewise changed after the click; the expected titles still show A5h, mode 1 and 1
            // 000 000 bps.
            f->tav_spi_avsz_m_d->set_value(0x01);
            f->tav_spi_avsz_m_uzemmod->set_item_index(3);
            f->tav_spi_avsz_m_seb->set_value(2000000);
        }

        // The bytes come straight from chart_image_bytes, without a dialog or a file.
        const QImage image = QImage::fromData(chart_image_bytes(*chart, ChartImageFormat::png), "PNG");
        const QRect area = chart_picture_chart_area(*chart);
        // The picture must exceed the chart in both directions, leaving room for the labels and
        // the title.
        QVERIFY(image.width() > chart->width() && image.height() > chart->height());
        QCOMPARE(image.copy(area), chart->to_image().convertToFormat(image.format()));
        // The top 12 rows hold the title, so some ink must appear there.
        QVERIFY(inked(image, QRect(0, 0, image.width(), 12))); // the title
        // Each lane's label stands left of the chart, beside its lane.
        const PlotMapping plot = chart->plot_mapping();
        for (int lane = 0; lane < chart->series_count(); ++lane) {
            // Lane n spans values n to n+1. The higher value maps to the smaller pixel row, so
            // lane 0 lies between y_to_pixel(1) at the top and y_to_pixel(0) at the bottom.
            const int top = area.top() + int(plot.y_to_pixel(lane + 1));
            const int bottom = area.top() + int(plot.y_to_pixel(lane));
            // The checked strip is the margin from column 0 up to the chart area, so only a label
            // can ink it.
            QVERIFY2(inked(image, QRect(0, top, area.left(), bottom - top)),
                     qPrintable(QString::number(lane)));
        }

        const QStringList texts = svg_texts(chart_image_bytes(*chart, ChartImageFormat::svg));
        // The title must be the first text in the SVG.
        QCOMPARE(texts.value(0), title);
        for (const std::string& label : chart->model().lane_labels)
            QVERIFY2(texts.contains(QString::fromStdString(label)), label.c_str());
        // The eight bit names appear exactly on the data packet pages (rows 0 and 1) and nowhere
        // in the exchange charts.
        const QStringList bits = {"D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"};
        for (const QString& bit : bits)
            QCOMPARE(texts.contains(bit), bit_names);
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
        // The VCD header must declare a picosecond timescale.
        QVERIFY(vcd.contains("$timescale 1 ps $end"));
        // The padding spaces make each wire name match as a whole word.
        for (const char* wire : {" SCLK ", " MOSI ", " MISO ", " SS_n "})
            QVERIFY2(vcd.contains(wire), wire);
        QVERIFY(f.dialogs.messages.empty());
    }

    // An empty answer stands for a cancelled dialog.
    void a_cancelled_save_writes_nothing()
    {
        QTemporaryDir dir;
        TestForm f;
        f.dialogs.save_answer.clear();
        f->save_chart_image(f->tav_spi_acsszim);
        f->export_chart_vcd(f->tav_spi_acsszim);
        // Each command asked once; cancelling brings neither a message nor a retry.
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
        // Name and text are 254 characters plus the ending; the old file itself can still be
        // created.
        QVERIFY(write_all(old_file, "OLD"));
        f.dialogs.save_answer = old_file;
        f->export_chart_vcd(f->tav_spi_avsz_chart);
        QCOMPARE(read_all(old_file), QByteArray("OLD"));
        // Exactly one error message, with the error title, and the old file untouched.
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::error);
        QVERIFY(f.dialogs.messages[0].text.startsWith("A fájl nem menthető"));
        QCOMPARE(message_title(f.dialogs.messages[0].kind), QString("Hiba"));

        // A folder that is a file.
        QVERIFY(write_all(dir.filePath("plain"), "x"));
        f.dialogs.messages.clear();
        // A path that runs through a regular file as if it were a folder, so the save cannot even
        // create its temporary file.
        f.dialogs.save_answer = dir.filePath("plain/chart.png");
        f->save_chart_image(f->tav_spi_avsz_chart);
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(read_all(dir.filePath("plain")), QByteArray("x"));
        // Only plain and the long-named file remain in the directory.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no stray temporary file
    }

    void a_full_disk_keeps_the_old_file_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("free_bytes");
        // The file's write buffer holds 16 KiB: a smaller payload only reaches
        // the disk when the file is closed.
        QTest::newRow("value change dump, no room") << 500 << 0;
        // A payload well below the buffer, which can fail only at close.
        QTest::newRow("image, no room") << 2027 << 0;
        QTest::newRow("larger than the buffer, no room") << 40000 << 0;
        // The first 8 KiB fit, so the failure comes part way through writing the new contents.
        QTest::newRow("larger than the buffer, room for a part") << 40000 << 8192;
    }
    // The old file is written before the disk is filled, so it keeps its room and only the new
    // write runs short.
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
            // A save that does not fit must throw, with the reason for ENOSPC at the end of the
            // message.
            write_file_atomically(target, QByteArray(size, 'x'));
            QFAIL("A save that did not fit was reported as done.");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).endsWith(system_reason(ENOSPC)), e.what());
        }
        QCOMPARE(read_all(target), old_contents());
        // Only the old file and the filler are left on the disk.
        QCOMPARE(disk.names(), (QStringList{"chart.png", "filler"})); // no temporary file left behind
    }

    void the_save_commands_on_a_full_disk_say_why_data()
    {
        QTest::addColumn<bool>("image");
        QTest::newRow("Mentés képként") << true;
        QTest::newRow("Exportálás VCD fájlba") << false;
    }
    // Runs the same full-disk failure through both menu commands on a 64 KiB disk.
    void the_save_commands_on_a_full_disk_say_why()
    {
        QFETCH(bool, image);
        SmallDisk disk(64);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skip_reason()));
        TestForm f;
        // Simulate first so the chart has content to save.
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
        // The whole message: the fixed opening, the target path, a newline, then the system's
        // reason.
        QCOMPARE(f.dialogs.messages[0].text, "A fájl nem menthető: " + target + "\n" + system_reason(ENOSPC));
    }

    void the_file_size_limit_is_named_data()
    {
        QTest::addColumn<int>("size");
        // Both sizes exceed the 1024-byte limit: 3000 fails only when the buffer is flushed, and
        // 40000 fails while it is written.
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
            // Scoped so the limit and the handler are restored before the file is read back.
            const FileSizeLimit limit(1024);
            try {
                write_file_atomically(target, QByteArray(size, 'x'));
            } catch (const std::runtime_error& e) {
                reason = QString::fromUtf8(e.what());
            }
        }
        QVERIFY2(reason, "A save beyond the file size limit was reported as done.");
        // The message must end in a newline followed by the system's text for EFBIG.
        QVERIFY2(reason->endsWith("\n" + system_reason(EFBIG)), qPrintable(*reason));
        QCOMPARE(read_all(target), old_contents());
        // No temporary file survives beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.vcd"});
    }
};

// QTEST_MAIN provides the application and main. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestChartFiles)
#include "test_chart_files.moc"
