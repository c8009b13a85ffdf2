// The tab "Lépésenként": the last exchange walked through with the buttons,
// the keys and the play button.
#include "exchange/exchange_step_view.h"
#include "exchange/shift_register_picture.h"
#include "support/test_form.h"
#include "views/colours.h"
#include "views/cursor_chart.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using namespace tavrin;

namespace {

using Look = ShiftRegisterPicture::CellLook;

QString cells(const ShiftRegisterPicture* p, bool master)
{
    QString s;
    for (int bit = 7; bit >= 0; --bit)
        s += p->cell(master, bit).text;
    return s;
}

// Runs the exchange of the worked example in a mode and opens the tab.
void simulate(TForm1* f, int mode, int master = 0xA5, int slave = 0x3C)
{
    f->tav_spi_avsz_m_d->set_value(master);
    f->tav_spi_avsz_s_d->set_value(slave);
    f->tav_spi_avsz_m_uzemmod->set_item_index(mode);
    f->tav_spi_avsz_szim->click();
}

void open_tab(TForm1* f)
{
    f->tav_spi_pc->setCurrentIndex(2);
    f->PageControl21->setCurrentIndex(3);
    f->PageControl17->setCurrentIndex(4);
}

bool near_colour(QRgb pixel, Rgb c)
{
    return std::abs(qRed(pixel) - c.r) < 4 && std::abs(qGreen(pixel) - c.g) < 4 &&
           std::abs(qBlue(pixel) - c.b) < 4;
}

// Whether the chart image shows a trace pixel of exactly the colour `c` in the
// column of time t, within a few pixels of the level y.
bool trace_drawn(const QImage& image, const PlotMapping& plot, double t, double y, Rgb c)
{
    const int x = qRound(plot.x_to_pixel(t));
    const int py = qRound(plot.y_to_pixel(y));
    for (int dy = -2; dy <= 2; ++dy)
        if (near_colour(image.pixel(x, py + dy), c))
            return true;
    return false;
}

} // namespace

class TestExchangeStepView : public QObject {
    Q_OBJECT
private slots:
    // A fifth tab after the four, which keep their places and captions.
    void the_tab_follows_the_four()
    {
        TestForm f;
        QCOMPARE(f->PageControl17->count(), 5);
        const QStringList captions = {"Master", "Slave", "Adatkommunikáció összefoglalása",
                                      "Adatkommunikáció eredménye", "Lépésenként"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f->PageControl17->tabText(i), captions[i]);
        QCOMPARE(f->PageControl17->widget(4), f->TabSheet104);
        QCOMPARE(f->tav_spi_avsz_lepes->parentWidget(), f->TabSheet104);
        QCOMPARE(f->PageControl17->currentIndex(), 0);
    }

    // Before the first click the view asks for one, and nothing can be pressed.
    void before_the_first_simulation()
    {
        TestForm f;
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        QVERIFY(v->tav_spi_avsz_lepes_leiras->text().contains("„Szimuláció”"));
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("– / –"));
        QCOMPARE(v->current_step(), -1);
        QVERIFY(!v->tav_spi_avsz_lepes_chart->cursor());
        QCOMPARE(v->tav_spi_avsz_lepes_chart->series(0)->count(), 0);
        QCOMPARE(cells(v->tav_spi_avsz_lepes_regiszterek, true), QString());
        for (QPushButton* b :
             {v->tav_spi_avsz_lepes_elso, v->tav_spi_avsz_lepes_vissza, v->tav_spi_avsz_lepes_elore,
              v->tav_spi_avsz_lepes_utolso, v->tav_spi_avsz_lepes_lejatszas})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QTest::keyClick(v, Qt::Key_Space);
        QTest::keyClick(v, Qt::Key_Right);
        QVERIFY(!v->play_timer->isActive());
        QCOMPARE(v->current_step(), -1);
    }

    void controls_are_named_and_explained()
    {
        TestForm f;
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        simulate(f.form.get(), 0);
        for (QWidget* w :
             std::initializer_list<QWidget*>{v->tav_spi_avsz_lepes_elso, v->tav_spi_avsz_lepes_vissza,
                                             v->tav_spi_avsz_lepes_elore, v->tav_spi_avsz_lepes_utolso,
                                             v->tav_spi_avsz_lepes_lejatszas, v->tav_spi_avsz_lepes_tempo}) {
            QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(v->master_view.hex->accessibleName(), QString("Master regisztere, HEX"));
        QCOMPARE(v->slave_view.dec->accessibleName(), QString("Slave regisztere, DEC"));
        QVERIFY(!v->tav_spi_avsz_lepes_chart->accessibleName().isEmpty());
        QCOMPARE(v->tav_spi_avsz_lepes_elso->text(), QString("Első"));
        QCOMPARE(v->tav_spi_avsz_lepes_vissza->text(), QString("Vissza"));
        QCOMPARE(v->tav_spi_avsz_lepes_elore->text(), QString("Előre"));
        QCOMPARE(v->tav_spi_avsz_lepes_utolso->text(), QString("Utolsó"));
        QCOMPARE(v->tav_spi_avsz_lepes_lejatszas->text(), QString("Lejátszás"));
    }

    // The view's chart is the summary chart of the same click, point for point.
    void the_chart_is_the_summary_of_the_click()
    {
        TestForm f;
        simulate(f.form.get(), 3, 0x5A, 0xC3);
        const ChartModel& view = f->tav_spi_avsz_lepes->tav_spi_avsz_lepes_chart->model();
        const ChartModel& summary = f->tav_spi_avsz_chart->model();
        QCOMPARE(view.series.size(), summary.series.size());
        for (std::size_t i = 0; i < view.series.size(); ++i) {
            QVERIFY(view.series[i].points() == summary.series[i].points());
            QCOMPARE(view.series[i].colour(), summary.series[i].colour());
        }
        QCOMPARE(view.lane_labels, summary.lane_labels);
        QCOMPARE(view.time_axis, summary.time_axis);
        QCOMPARE(view.time_axis_style, TimeAxisStyle::microseconds);
    }

    // 0xA5 and 0x3C in mode 0: the first step, one in the middle and the last,
    // reached by the buttons.
    void buttons_walk_through_the_exchange()
    {
        TestForm f;
        simulate(f.form.get(), 0);
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        const ShiftRegisterPicture* regs = v->tav_spi_avsz_lepes_regiszterek;

        QCOMPARE(v->step_count(), 19);
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("1 / 19"));
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(-0.5));
        QCOMPARE(v->tav_spi_avsz_lepes_leiras->text(),
                 QString("/SS lefut: a Master kiválasztja a Slave-et."));
        QCOMPARE(cells(regs, true), QString("10100101"));
        QCOMPARE(cells(regs, false), QString("00111100"));
        QCOMPARE(regs->cell(true, 7).look, Look::own); // nothing on the wire yet
        QVERIFY(!v->tav_spi_avsz_lepes_elso->isEnabled() && !v->tav_spi_avsz_lepes_vissza->isEnabled());

        for (int i = 0; i < 9; ++i)
            v->tav_spi_avsz_lepes_elore->click();
        // The fourth change edge: four bits of the other side have come in.
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("10 / 19"));
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(4.0));
        QVERIFY(v->tav_spi_avsz_lepes_leiras->text().startsWith("4. órajel, lefutó él: adatbit váltása"));
        QCOMPARE(cells(regs, true), QString("01010011"));
        QCOMPARE(cells(regs, false), QString("11001010"));
        QCOMPARE(regs->cell(true, 7).look, Look::on_wire);
        QCOMPARE(regs->cell(true, 4).look, Look::own);
        QCOMPARE(regs->cell(true, 3).look, Look::received);
        QVERIFY(regs->cell(false, 0).changed);
        QVERIFY(!regs->cell(false, 1).changed);
        QCOMPARE(v->master_view.dec->value(), 0x53);
        QCOMPARE(v->master_view.hex->text(), QString("53h"));
        QCOMPARE(v->slave_view.bin->text(), QString("1100 1010"));
        QCOMPARE(v->slave_view.ascii->text(), QString("Ę"));

        v->tav_spi_avsz_lepes_vissza->click();
        // A sampling edge: the read bits wait beside bit 0.
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(3.5));
        QCOMPARE(regs->captured(true), std::optional<int>(1));
        QCOMPARE(regs->captured(false), std::optional<int>(0));

        v->tav_spi_avsz_lepes_utolso->click();
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("19 / 19"));
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(8.5));
        QCOMPARE(v->tav_spi_avsz_lepes_leiras->text(),
                 QString("/SS felfut: vége az átvitelnek; a Master a 3Ch, a Slave az A5h bájtot kapta."));
        QCOMPARE(cells(regs, true), QString("00111100"));
        QCOMPARE(cells(regs, false), QString("10100101"));
        for (int bit = 0; bit < 8; ++bit)
            QCOMPARE(regs->cell(true, bit).look, Look::received);
        // What the result page shows.
        QCOMPARE(v->master_view.dec->value(), f->tav_spi_avsz_mastervett_d->value());
        QCOMPARE(v->slave_view.dec->value(), f->tav_spi_avsz_slavevett_d->value());
        QVERIFY(!v->tav_spi_avsz_lepes_elore->isEnabled() && !v->tav_spi_avsz_lepes_utolso->isEnabled());

        v->tav_spi_avsz_lepes_elso->click();
        QCOMPARE(v->current_step(), 0);
    }

    // Left and Right step, Home and End jump, also from a button reached with Tab.
    void keys_walk_through_the_exchange()
    {
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        simulate(f.form.get(), 1);
        open_tab(f.form.get());
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        v->setFocus();
        QTest::keyClick(v, Qt::Key_End);
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("18 / 18"));
        QTest::keyClick(v, Qt::Key_Right); // stays at the end
        QCOMPARE(v->current_step(), 17);
        QTest::keyClick(v, Qt::Key_Left);
        QCOMPARE(v->current_step(), 16);
        // Mode 1: the last sampling edge falls and completes both bytes.
        QVERIFY(v->tav_spi_avsz_lepes_leiras->text().startsWith("8. órajel, lefutó él: mintavétel"));
        QCOMPARE(cells(v->tav_spi_avsz_lepes_regiszterek, true), QString("00111100"));
        QVERIFY(v->tav_spi_avsz_lepes_regiszterek->cell(true, 0).changed);
        QTest::keyClick(v, Qt::Key_Home);
        QCOMPARE(v->current_step(), 0);
        QTest::keyClick(v, Qt::Key_Left); // stays at the start
        QCOMPARE(v->current_step(), 0);

        QPushButton* forward = v->tav_spi_avsz_lepes_elore;
        forward->setFocus(Qt::TabFocusReason);
        QTest::keyClick(forward, Qt::Key_Right);
        QTest::keyClick(forward, Qt::Key_Right);
        QCOMPARE(v->current_step(), 2);
        QCOMPARE(QApplication::focusWidget(), forward);
        // Mode 1 puts the first bit out on its first edge, with no set-up step.
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(0.5));
    }

    // Playing advances on a timer, stops at the last step and leaves no timer running.
    void playing_stops_at_the_last_step()
    {
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        simulate(f.form.get(), 2);
        open_tab(f.form.get());
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        QVERIFY(!v->play_timer->isActive());

        v->tav_spi_avsz_lepes_tempo->setValue(v->tav_spi_avsz_lepes_tempo->maximum());
        QCOMPARE(v->play_timer->interval(), 100); // ten steps a second
        QCOMPARE(v->tav_spi_avsz_lepes_tempoertek->text(), QString("10 lépés/s"));
        v->tav_spi_avsz_lepes_lejatszas->click();
        QVERIFY(v->play_timer->isActive());
        QCOMPARE(v->tav_spi_avsz_lepes_lejatszas->text(), QString("Szünet"));
        QTRY_VERIFY(v->current_step() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(v->current_step(), 18, 20000);
        QVERIFY(!v->play_timer->isActive());
        QCOMPARE(v->tav_spi_avsz_lepes_lejatszas->text(), QString("Lejátszás"));
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("19 / 19"));

        // From the end, play starts over; Space pauses and plays on.
        v->setFocus();
        v->tav_spi_avsz_lepes_tempo->setValue(0);
        QCOMPARE(v->play_timer->interval(), 2000);
        QTest::keyClick(v, Qt::Key_Space);
        QCOMPARE(v->current_step(), 0);
        QVERIFY(v->play_timer->isActive());
        QTest::keyClick(v, Qt::Key_Space);
        QVERIFY(!v->play_timer->isActive());
        QCOMPARE(v->current_step(), 0);
        QTest::keyClick(v, Qt::Key_Space);
        QVERIFY(v->play_timer->isActive());

        // Leaving the tab stops it: nobody watches.
        f->PageControl17->setCurrentIndex(3);
        QVERIFY(!v->play_timer->isActive());
    }

    // A new click shows the new exchange from its first step and stops playing.
    void a_new_simulation_starts_over()
    {
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        simulate(f.form.get(), 0);
        open_tab(f.form.get());
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        v->tav_spi_avsz_lepes_utolso->click();
        v->tav_spi_avsz_lepes_vissza->click();
        v->tav_spi_avsz_lepes_lejatszas->click();
        QVERIFY(v->play_timer->isActive());

        // Changing the settings alone changes nothing here.
        f->tav_spi_avsz_m_d->set_value(0x0F);
        f->tav_spi_avsz_m_uzemmod->set_item_index(3);
        QCOMPARE(v->step_count(), 19);
        QCOMPARE(cells(v->tav_spi_avsz_lepes_regiszterek, false).size(), 8);

        f->tav_spi_avsz_m_seb->set_value(25000000);
        f->tav_spi_avsz_szim->click();
        QVERIFY(!v->play_timer->isActive());
        QCOMPARE(v->current_step(), 0);
        QCOMPARE(v->step_count(), 18);
        QCOMPARE(v->tav_spi_avsz_lepes_szamlalo->text(), QString("1 / 18"));
        QCOMPARE(v->tav_spi_avsz_lepes_chart->cursor(), std::optional<double>(-0.02));
        QCOMPARE(v->tav_spi_avsz_lepes_chart->time_axis(), (AxisRange{-0.04, 0.36}));
        QCOMPARE(cells(v->tav_spi_avsz_lepes_regiszterek, true), QString("00001111"));
        QCOMPARE(v->tav_spi_avsz_lepes_lejatszas->text(), QString("Lejátszás"));
    }

    // The chart draws the cursor at the instant and what lies after it faintly.
    void the_traces_fade_after_the_cursor()
    {
        TestForm f;
        simulate(f.form.get(), 0);
        ExchangeStepView* v = f->tav_spi_avsz_lepes;
        for (int i = 0; i < 9; ++i)
            v->tav_spi_avsz_lepes_elore->click(); // 4 µs
        CursorChart* chart = v->tav_spi_avsz_lepes_chart;
        const QImage image = chart->grab().toImage();
        const PlotMapping plot = chart->plot_mapping();
        const int column = qRound(*chart->cursor_pixel());
        QVERIFY(near_colour(image.pixel(column, qRound(plot.y_to_pixel(2.5))), colour::current_step));
        // /SS lies low over the whole transfer: strong before the cursor, faint after it.
        QVERIFY(trace_drawn(image, plot, 2.0, 1.1, colour::slave_select_series));
        QVERIFY(!trace_drawn(image, plot, 6.0, 1.1, colour::slave_select_series));
        const int faint_y = qRound(plot.y_to_pixel(1.1));
        bool faint = false;
        for (int dy = -2; dy <= 2; ++dy) {
            const QRgb p = image.pixel(qRound(plot.x_to_pixel(6.0)), faint_y + dy);
            faint = faint || (qGreen(p) > 200 && qGreen(p) < 255 && qRed(p) < qGreen(p));
        }
        QVERIFY(faint);
    }
};

QTEST_MAIN(TestExchangeStepView)
#include "test_exchange_step_view.moc"
