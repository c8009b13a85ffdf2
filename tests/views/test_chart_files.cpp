// Saving a chart from its context menu: image and value change dump, written atomically.
#include "support/program_runs.h"
#include "support/test_form.h"
#include "views/chart_files.h"
#include "views/chart_picture.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;

namespace {
// Whether anything is drawn in a part of a picture over its background.
bool inked(const QImage& image, const QRect& part)
{
    const QRgb background = qRgb(212, 208, 200);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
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
        const WaveformChart* chart = f->tav_spi_avsz_chart;
        if (starts_with.startsWith("\x89")) {
            // The chart as it stands (zoomed in), at the bottom right of a
            // picture that leaves room for its labels on the left and its title on top.
            const QImage image = QImage::fromData(bytes, "PNG");
            QCOMPARE(image.size(), chart_picture_size(*chart));
            const QRect area = chart_picture_chart_area(*chart);
            QVERIFY(area.left() > 0 && area.top() > 0);
            QCOMPARE(area.bottomRight(), image.rect().bottomRight());
            QCOMPARE(image.copy(area), chart->to_image().convertToFormat(image.format()));
        } else {
            QVERIFY(svg_texts(bytes).contains(QString::fromStdString(chart_title(chart->model()))));
        }
    }

    // A saved picture says on its own which trace is which and what was
    // simulated: the settings of the last click, whatever the controls show since.
    void picture_names_lanes_and_settings_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("bit_names");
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
        if (which == 0) {
            // A mode page draws its chart as the byte changes.
            f->tav_spi_acssz_uzemmod1_adat->set_value(0xA5);
        } else if (which == 1) {
            f->tav_spi_acssz_d->set_value(0x3C);
            f->tav_spi_acssz_uzemmod->set_item_index(2);
            f->tav_spi_acssz_szim->click();
            f->tav_spi_acssz_d->set_value(0x11);
            f->tav_spi_acssz_uzemmod->set_item_index(0);
        } else if (which < 5) {
            f->tav_spi_avsz_m_d->set_value(0xA5);
            f->tav_spi_avsz_s_d->set_value(0x3C);
            f->tav_spi_avsz_m_uzemmod->set_item_index(1);
            f->tav_spi_avsz_m_seb->set_value(1000000);
            f->tav_spi_avsz_szim->click();
            f->tav_spi_avsz_m_d->set_value(0x01);
            f->tav_spi_avsz_m_uzemmod->set_item_index(3);
            f->tav_spi_avsz_m_seb->set_value(2000000);
        }

        const QImage image = QImage::fromData(chart_image_bytes(*chart, ChartImageFormat::png), "PNG");
        const QRect area = chart_picture_chart_area(*chart);
        QVERIFY(image.width() > chart->width() && image.height() > chart->height());
        QCOMPARE(image.copy(area), chart->to_image().convertToFormat(image.format()));
        QVERIFY(inked(image, QRect(0, 0, image.width(), 12))); // the title
        // Each lane's label stands left of the chart, beside its lane.
        const PlotMapping plot = chart->plot_mapping();
        for (int lane = 0; lane < chart->series_count(); ++lane) {
            const int top = area.top() + int(plot.y_to_pixel(lane + 1));
            const int bottom = area.top() + int(plot.y_to_pixel(lane));
            QVERIFY2(inked(image, QRect(0, top, area.left(), bottom - top)),
                     qPrintable(QString::number(lane)));
        }

        const QStringList texts = svg_texts(chart_image_bytes(*chart, ChartImageFormat::svg));
        QCOMPARE(texts.value(0), title);
        for (const std::string& label : chart->model().lane_labels)
            QVERIFY2(texts.contains(QString::fromStdString(label)), label.c_str());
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
        QVERIFY(vcd.contains("$timescale 1 ps $end"));
        for (const char* wire : {" SCLK ", " MOSI ", " MISO ", " SS_n "})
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
        QVERIFY(write_all(old_file, "OLD"));
        f.dialogs.save_answer = old_file;
        f->export_chart_vcd(f->tav_spi_avsz_chart);
        QCOMPARE(read_all(old_file), QByteArray("OLD"));
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::error);
        QVERIFY(f.dialogs.messages[0].text.startsWith("A fájl nem menthető"));
        QCOMPARE(message_title(f.dialogs.messages[0].kind), QString("Hiba"));

        // A folder that is a file.
        QVERIFY(write_all(dir.filePath("plain"), "x"));
        f.dialogs.messages.clear();
        f.dialogs.save_answer = dir.filePath("plain/chart.png");
        f->save_chart_image(f->tav_spi_avsz_chart);
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(read_all(dir.filePath("plain")), QByteArray("x"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no stray temporary file
    }
};

QTEST_MAIN(TestChartFiles)
#include "test_chart_files.moc"
