// The chart commands as the window runs them: the copy against the screen,
// zoom steps that the limits refuse, the charts from the keyboard.
#include "app/fonts.h"
#include "support/test_form.h"
#include "views/spin_edit.h"
#include "views/system_beep.h"
#include "views/waveform_chart.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

using namespace tavrin;

namespace {

// Brings the page that holds a widget to the front, through every page control above it.
void show_page_of(QWidget* widget)
{
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            if (pages->indexOf(w) >= 0)
                pages->setCurrentWidget(w);
}

// What the window's backing store holds where the chart stands: the pixels the
// screen shows. A widget's own grab paints it afresh at offset 0, as the copy does,
// so it cannot see a difference that only the chart's place in the window makes.
QImage on_screen(TForm1* form, WaveformChart* chart)
{
    chart->repaint();
    const QPoint at = chart->mapTo(form, QPoint(0, 0));
    return form->screen()
        ->grabWindow(form->winId(), at.x(), at.y(), chart->width(), chart->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

int differing_pixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

struct ChartButtons {
    WaveformChart* chart;
    QPushButton* copy;
    QPushButton* zoom_out; // null where the chart has no zoom
    QPushButton* zoom_in;
};

std::vector<ChartButtons> charts_of(TForm1* f)
{
    return {
        {f->tav_spi_acssz_uzemmod0_chart, f->tav_spi_acssz_uzemmod0_nezetmasol, nullptr, nullptr},
        {f->tav_spi_acssz_uzemmod1_chart, f->tav_spi_acssz_uzemmod1_nezetmasol, nullptr, nullptr},
        {f->tav_spi_acssz_uzemmod2_chart, f->tav_spi_acssz_uzemmod2_nezetmasol, nullptr, nullptr},
        {f->tav_spi_acssz_uzemmod3_chart, f->tav_spi_acssz_uzemmod3_nezetmasol, nullptr, nullptr},
        {f->tav_spi_acsszim, f->tav_spi_acssz_nezetmasol, f->tav_spi_acssz_tengelycsok,
         f->tav_spi_acssz_tengelynov},
        {f->tav_spi_avsz_master_chart, f->tav_spi_avsz_master_nezetmasol, f->tav_spi_avsz_master_tengelycsok,
         f->tav_spi_avsz_master_tengelynov},
        {f->tav_spi_avsz_slave_chart, f->tav_spi_avsz_slave_nezetmasol, f->tav_spi_avsz_slave_tengelycsok,
         f->tav_spi_avsz_slave_tengelynov},
        {f->tav_spi_avsz_chart, f->tav_spi_avsz_nezetmasol, f->tav_spi_avsz_tengelycsok,
         f->tav_spi_avsz_tengelynov},
    };
}

} // namespace

class TestChartCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The window's own fonts: the label row's height, and with it the
        // place of the time axis, depends on them.
        install_fonts();
    }

    // "Nézet másolása" puts on the clipboard exactly the pixels the screen
    // shows, for every chart and at every zoom step the buttons reach; the
    // exchange at the top speed, whose axis labels are the finest.
    void copy_is_what_the_screen_shows()
    {
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f->tav_spi_acssz_d->set_value(0x3C);
        f->tav_spi_acssz_szim->click();
        f->tav_spi_avsz_m_d->set_value(0xA5);
        f->tav_spi_avsz_s_d->set_value(0x3C);
        f->tav_spi_avsz_m_seb->set_value(25000000);
        f->tav_spi_avsz_szim->click();
        // The charts know the bit time their axis labels stand on.
        for (WaveformChart* chart :
             {f->tav_spi_avsz_chart, f->tav_spi_avsz_master_chart, f->tav_spi_avsz_slave_chart})
            QCOMPARE(chart->model().bit_time, 0.04);
        QClipboard* clipboard = QGuiApplication::clipboard();

        for (const ChartButtons& c : charts_of(f.form.get())) {
            show_page_of(c.chart);
            QVERIFY(c.chart->isVisible());
            int steps = 0;
            auto compare = [&] {
                ++steps;
                c.copy->click();
                const QImage copy = rgb(clipboard->image());
                const QImage screen = on_screen(f.form.get(), c.chart);
                const AxisRange axis = c.chart->time_axis();
                const QString where = QStringLiteral("%1 at %2 … %3: %4 pixels differ")
                                          .arg(c.chart->objectName())
                                          .arg(axis.min, 0, 'g', 17)
                                          .arg(axis.max, 0, 'g', 17);
                QVERIFY2(copy == screen, qPrintable(where.arg(differing_pixels(copy, screen))));
                QVERIFY2(copy == rgb(c.chart->grab().toImage()), qPrintable(where.arg(-1)));
            };
            compare();
            if (!c.zoom_in || QTest::currentTestFailed())
                continue;
            // In to the limit, then out past the start to the other limit.
            for (QPushButton* zoom : {c.zoom_in, c.zoom_out}) {
                AxisRange before;
                do {
                    before = c.chart->time_axis();
                    zoom->click();
                    compare();
                    if (QTest::currentTestFailed())
                        return;
                } while (c.chart->time_axis() != before);
            }
            QVERIFY2(steps > 40, qPrintable(QString::number(steps)));
        }
    }

    // A zoom the limits refuse leaves the axis as it is and beeps, as a
    // read-only spin edit does when it is stepped; a zoom that happens is silent.
    void refused_zoom_beeps()
    {
        TestForm f;
        for (const ChartButtons& c : charts_of(f.form.get())) {
            if (!c.zoom_in)
                continue;
            for (QPushButton* button : {c.zoom_in, c.zoom_out}) {
                const QString name = button->objectName();
                int changes = 0;
                for (int click = 0; click < 100; ++click) {
                    const AxisRange before = c.chart->time_axis();
                    const int beeps = system_beeps();
                    button->click();
                    if (c.chart->time_axis() != before) {
                        ++changes;
                        QVERIFY2(system_beeps() == beeps, qPrintable(name + " beeped at a zoom"));
                        continue;
                    }
                    QVERIFY2(system_beeps() == beeps + 1, qPrintable(name + " refused without a beep"));
                    break;
                }
                QVERIFY2(changes >= 19 && changes < 100, qPrintable(name + QString::number(changes)));
                // Pressed again at the limit: refused again, beeps again.
                const AxisRange at_limit = c.chart->time_axis();
                const int beeps = system_beeps();
                button->click();
                QCOMPARE(c.chart->time_axis(), at_limit);
                QCOMPARE(system_beeps(), beeps + 1);
            }
        }
        // The spin edit's refusal goes through the same beep.
        const int beeps = system_beeps();
        f->tav_spi_acssz_acs_d->stepBy(1);
        QCOMPARE(system_beeps(), beeps + 1);
    }

    void charts_take_the_keyboard_focus()
    {
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        for (WaveformChart* chart : f->waveform_charts()) {
            QCOMPARE(chart->focusPolicy(), Qt::StrongFocus);
            show_page_of(chart);
            // Without the focus the screen shows the chart's own image; with
            // it, a focus frame around it.
            QCOMPARE(on_screen(f.form.get(), chart), rgb(chart->to_image()));
            // Tab from the control before it in the tab order lands on the chart.
            QWidget* before = chart->previousInFocusChain();
            while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
                before = before->previousInFocusChain();
            before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
            QVERIFY2(chart->hasFocus(), qPrintable(chart->objectName()));
            const QImage focused = on_screen(f.form.get(), chart);
            QVERIFY(focused != rgb(chart->to_image()));
            f->tav_spi_pc->setFocus(Qt::TabFocusReason);
            QCOMPARE(on_screen(f.form.get(), chart), rgb(chart->to_image()));
        }
        // The small bit-sample charts have no menu and stay out of the tab order.
        QCOMPARE(f->tav_spi_acssz_dc->focusPolicy(), Qt::NoFocus);
    }

    void menu_key_and_shift_f10_open_the_chart_menu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menu_key_and_shift_f10_open_the_chart_menu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        WaveformChart* chart = f->tav_spi_avsz_chart;
        show_page_of(chart);
        chart->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chart, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList items;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                items << a->text();
        QCOMPARE(items, (QStringList{"Nézet másolása", "Nézet nyomtatása", "Mentés képként…",
                                     "Exportálás VCD fájlba…"}));
        // Up from the top wraps to the last item: the VCD export, by keyboard alone.
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.dialogs.save_dialogs, 1);

        // F10 alone and Shift with other keys open nothing.
        QTest::keyClick(chart, Qt::Key_F10);
        QTest::keyClick(chart, Qt::Key_Menu, Qt::ControlModifier);
        QVERIFY(!QApplication::activePopupWidget());
    }
};

QTEST_MAIN(TestChartCommands)
#include "test_chart_commands.moc"
