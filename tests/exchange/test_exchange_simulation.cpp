// The master and slave settings, the exchange simulation and its result display.
#include "exchange/exchange_traces.h"
#include "support/test_form.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tavrin;

namespace {
// Information text shown when the learner picks a slave SPI mode that differs from the master's.
const QString mode_message = QStringLiteral(
    "A Slave egység SPI módjának meg kell egyeznie a Master egység SPI módjával. Amennyiben ez nem "
    "teljesül, az adott hardveres felépítéstől függően adatátviteli hiba fog fellépni. Az SPI mód a Master "
    "egység lapján állítható!");

// Focus plus select-all makes the typed keys replace the box's whole text instead of adding to it.
void type_speed(SpinEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Sends a focus-out straight to the box. This commits the typed value without any other widget
// having to take focus.
void leave(SpinEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Joins column 2 of rows 1–8 into one string of 8 bits, for example "00111100" for 0x3C.
QString column2(const StringGrid* g)
{
    QString s;
    for (int r = 1; r <= 8; ++r)
        s += g->cell(2, r);
    return s;
}

// The three charts whose time axes a simulation click sets.
std::vector<WaveformChart*> exchange_charts(TForm1* f)
{
    return {f->tav_spi_avsz_chart, f->tav_spi_avsz_master_chart, f->tav_spi_avsz_slave_chart};
}
} // namespace

class TestExchangeSimulation : public QObject {
    Q_OBJECT
private slots:
    // Speed box and common speeds.
    void common_speed_selects_the_box()
    {
        // The speed starts at 1 000 000 bps with item 0 selected. Clicking item 2 writes 10 000
        // 000 into the box.
        TestForm f;
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("1000000"));
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), 0);
        f->tav_spi_avsz_m_sebrg->button(2)->click();
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("10000000"));
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), 2);
    }

    // The group starts at item 1 (5 000 000 bps). A value that is no common speed leaves item 1
    // selected. Out-of-range values are pulled to the limits on leaving: 30 000 000 to the 25 000
    // 000 maximum, which is item 5, and 50 000 to the 100 000 minimum, which is no item.
    void box_selects_the_common_speed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after_leaving");
        QTest::addColumn<int>("index"); // of the common-speed group afterwards
        QTest::newRow("15000000 selects its item") << "15000000"
                                                   << "15000000" << 3;
        QTest::newRow("2000000 leaves the group alone") << "2000000"
                                                        << "2000000" << 1;
        QTest::newRow("30000000 becomes 25000000") << "30000000"
                                                   << "25000000" << 5;
        QTest::newRow("50000 becomes 100000, group alone") << "50000"
                                                           << "100000" << 1;
        QTest::newRow("not a number reads as 100000") << ""
                                                      << "100000" << 1;
    }
    void box_selects_the_common_speed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after_leaving);
        QFETCH(int, index);
        TestForm f;
        f->show();
        f->tav_spi_avsz_m_sebrg->set_item_index(1); // 5 000 000 bps
        // keyClicks with an empty string types nothing, so an empty box is made with a backspace
        // over the selected text.
        if (typed.isEmpty()) {
            f->tav_spi_avsz_m_seb->setFocus();
            f->tav_spi_avsz_m_seb->selectAll();
            QTest::keyClick(f->tav_spi_avsz_m_seb, Qt::Key_Backspace);
        } else {
            type_speed(f->tav_spi_avsz_m_seb, typed);
        }
        leave(f->tav_spi_avsz_m_seb);
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), after_leaving);
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), index);
    }

    // While the box is empty its value reads as the 100 000 minimum. Typed digits still land as
    // typed, and leaving keeps the group at the item clicked before.
    void typing_after_clearing_the_speed_box()
    {
        TestForm f;
        f->show();
        SpinEdit* box = f->tav_spi_avsz_m_seb;
        f->tav_spi_avsz_m_sebrg->button(1)->click();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text_value(), QString("100000")); // an empty box reads as the minimum
        QTest::keyClicks(box, "2000000");
        QCOMPARE(box->text_value(), QString("2000000"));
        leave(box);
        QCOMPARE(box->value(), 2000000);
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), 1);
    }

    void kilobits_per_second()
    {
        TestForm f;
        f->show();
        // Button 1 of RadioGroup4 switches the box to kbps. 1 000 000 bps shows as 1000, and the
        // limits become 100–25000.
        f->RadioGroup4->button(1)->click();
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("1000"));
        QCOMPARE(f->tav_spi_avsz_m_sebegyseg->text(), QString("kbps"));
        QCOMPARE(f->tav_spi_avsz_m_seb->minimum(), 100);
        QCOMPARE(f->tav_spi_avsz_m_seb->maximum(), 25000);
        // The common speeds still select and are selected.
        f->tav_spi_avsz_m_sebrg->button(4)->click();
        // Item 4 (20 000 000 bps) shows as 20000 kbps.
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("20000"));
        type_speed(f->tav_spi_avsz_m_seb, "5000");
        // Typing 5000 kbps, which is 5 000 000 bps, selects item 1 without leaving the box.
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), 1);
        type_speed(f->tav_spi_avsz_m_seb, "30000");
        leave(f->tav_spi_avsz_m_seb);
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("25000"));
        QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), 5);
        // The simulation computes in bits per second: 250 kbps is a bit time of 4 µs.
        type_speed(f->tav_spi_avsz_m_seb, "250");
        leave(f->tav_spi_avsz_m_seb);
        f->tav_spi_avsz_szim->click();
        // The axis runs from -T to 9T with T = 1e6 / 250000 = 4 µs, so it shows -4 to 36.
        QCOMPARE(f->tav_spi_avsz_chart->time_axis(), (AxisRange{-4, 36}));
        // Back to bps: the shown value is converted.
        f->RadioGroup4->button(0)->click();
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("250000"));
        QCOMPARE(f->tav_spi_avsz_m_sebegyseg->text(), QString("bps"));
        QCOMPARE(f->tav_spi_avsz_m_seb->maximum(), 25000000);
        // A bps value that is no whole number of kbps rounds to the nearest one.
        f->tav_spi_avsz_m_seb->set_value(1234567);
        f->RadioGroup4->button(1)->click();
        // 1 234 567 / 1000 = 1234.567, which rounds to 1235.
        QCOMPARE(f->tav_spi_avsz_m_seb->text_value(), QString("1235"));
    }

    // The unit group changes how the box shows the speed, never which speed is
    // simulated, and never picks a common speed the learner did not choose.
    void unit_switches_keep_the_speed_data()
    {
        QTest::addColumn<bool>("in_kbps");      // the box's unit while the speed is entered
        QTest::addColumn<int>("preset");        // the common speed clicked, or -1
        QTest::addColumn<QString>("typed");     // else the text typed
        QTest::addColumn<int>("index_typing");  // the group while the text stands typed
        QTest::addColumn<QStringList>("shown"); // the box after entering, switching, switching back
        QTest::addColumn<int>("index");         // the group after each of those steps
        QTest::addColumn<double>("speed");      // the simulated speed after each of those steps
        // Each of the six common speeds gets one row entered in bps and one in kbps. Its kbps text
        // is the bps value divided by 1000.
        const QStringList presets{"1000000", "5000000", "10000000", "15000000", "20000000", "25000000"};
        for (int i = 0; i < presets.size(); ++i) {
            const QString bps = presets[i];
            const QString kbps = QString::number(bps.toInt() / 1000);
            QTest::addRow("preset %s bps", qPrintable(bps))
                << false << i << "" << i << QStringList{bps, kbps, bps} << i << bps.toDouble();
            QTest::addRow("preset %s kbps", qPrintable(kbps))
                << true << i << "" << i << QStringList{kbps, bps, kbps} << i << bps.toDouble();
        }
        // Before each row the group shows "15 000 000 bps" (index 3).
        QTest::newRow("1234567 typed")
            << false << -1 << "1234567" << 3 << QStringList{"1234567", "1235", "1234567"} << 3 << 1234567.0;
        // The 1234567 row above shows that kbps rounding is display only: after switching back the
        // box shows 1234567 again, and the bit time stays 1e6 / 1234567. A plain 2000000 keeps the
        // group at item 3 throughout.
        QTest::newRow("2000000 typed")
            << false << -1 << "2000000" << 3 << QStringList{"2000000", "2000", "2000000"} << 3 << 2000000.0;
        QTest::newRow("100000 typed")
            << false << -1 << "100000" << 3 << QStringList{"100000", "100", "100000"} << 3 << 100000.0;
        // 25000000 equals item 5, so the group moves to it while the text is still being typed.
        QTest::newRow("25000000 typed") << false << -1 << "25000000" << 5
                                        << QStringList{"25000000", "25000", "25000000"} << 5 << 25000000.0;
        // 1235 kbps typed is simulated as exactly 1 235 000 bps.
        QTest::newRow("1235 kbps typed")
            << true << -1 << "1235" << 3 << QStringList{"1235", "1235000", "1235"} << 3 << 1235000.0;
        // 536871912000 bps wraps to 1000000 in 32 bits.
        QTest::newRow("536871912 kbps typed, pulled to 25000")
            << true << -1 << "536871912" << 3 << QStringList{"25000", "25000000", "25000"} << 5 << 25000000.0;
    }
    void unit_switches_keep_the_speed()
    {
        QFETCH(bool, in_kbps);
        QFETCH(int, preset);
        QFETCH(QString, typed);
        QFETCH(int, index_typing);
        QFETCH(QStringList, shown);
        QFETCH(int, index);
        QFETCH(double, speed);
        TestForm f;
        f->show();
        SpinEdit* box = f->tav_spi_avsz_m_seb;
        // Every row starts from item 3, the 15 000 000 bps common speed.
        f->tav_spi_avsz_m_sebrg->button(3)->click();
        const auto unit = [&](bool kbps) { f->RadioGroup4->button(kbps ? 1 : 0)->click(); };
        // Checks the box text and the group index, then simulates. The bit time is read back as
        // the negated axis minimum, since the axis starts at -T. For 2 000 000 bps that is 1e6 /
        // 2e6 = 0.5 µs.
        const auto check = [&](const QString& step, const QString& text) {
            QVERIFY2(box->text_value() == text, qPrintable(step + ": the box shows " + box->text_value()));
            QVERIFY2(
                f->tav_spi_avsz_m_sebrg->item_index() == index,
                qPrintable(step + QString(": item %1 selected").arg(f->tav_spi_avsz_m_sebrg->item_index())));
            f->tav_spi_avsz_szim->click();
            const double bit_time = -f->tav_spi_avsz_chart->time_axis().min;
            QVERIFY2(qFuzzyCompare(bit_time, 1e6 / speed),
                     qPrintable(step + QString(": bit time %1 µs").arg(bit_time, 0, 'g', 10)));
        };

        unit(in_kbps);
        if (preset >= 0) {
            f->tav_spi_avsz_m_sebrg->button(preset)->click();
        } else {
            type_speed(box, typed);
            QCOMPARE(box->text_value(), typed); // nothing rewrites the box while the learner types
            QCOMPARE(f->tav_spi_avsz_m_sebrg->item_index(), index_typing);
            leave(box);
        }
        check("entered", shown[0]);
        // A QVERIFY2 that fails inside the lambda returns only from the lambda. This check stops
        // the test so later steps do not pile up failures.
        if (QTest::currentTestFailed())
            return;
        unit(!in_kbps);
        check("switched", shown[1]);
        if (QTest::currentTestFailed())
            return;
        unit(in_kbps);
        check("switched back", shown[2]);
    }

    // Mode coupling.
    void master_mode_carries_over_silently()
    {
        TestForm f;
        // Changing the master mode copies it to the slave group without any message.
        f->tav_spi_avsz_m_uzemmod->button(2)->click();
        QCOMPARE(f->tav_spi_avsz_s_uzemmod->item_index(), 2);
        QVERIFY(f.dialogs.messages.empty());
    }

    void slave_mode_snaps_back_with_one_message()
    {
        TestForm f;
        f->tav_spi_avsz_m_uzemmod->button(2)->click();
        int index_while_shown = -1;
        // Clears the messages so only those caused by the slave clicks are counted.
        f.dialogs.messages.clear();
        f->tav_spi_avsz_s_uzemmod->button(3)->click();
        index_while_shown = f->tav_spi_avsz_s_uzemmod->item_index();
        // The slave group snaps back to the master's mode 2, and exactly one information message
        // is shown.
        QCOMPARE(index_while_shown, 2);
        QCOMPARE(int(f.dialogs.messages.size()), 1);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::information);
        QCOMPARE(f.dialogs.messages[0].text, mode_message);
        // Clicking the mode that already matches adds no message.
        f->tav_spi_avsz_s_uzemmod->button(2)->click();
        QCOMPARE(int(f.dialogs.messages.size()), 1);
    }

    // The exchange.
    void worked_example_a5_3c()
    {
        TestForm f;
        f->tav_spi_avsz_m_d->set_value(0xA5);
        f->tav_spi_avsz_s_d->set_value(0x3C);
        f->tav_spi_avsz_szim->click();
        // The reference traces come from build_exchange_traces with the two bytes written as
        // grouped bit strings. Each chart series must equal the matching list exactly.
        const ExchangeTraces expected = build_exchange_traces(1, 0, "1010 0101", "0011 1100");
        // Summary series order: MISO, MOSI, clock, slave select, sampling.
        const auto& summary = f->tav_spi_avsz_chart->model().series;
        QCOMPARE(summary[0].points(), expected.summary_miso);
        QCOMPARE(summary[1].points(), expected.summary_mosi);
        QCOMPARE(summary[2].points(), expected.summary_clock);
        QCOMPARE(summary[3].points(), expected.slave_select);
        QCOMPARE(summary[4].points(), expected.summary_sampling);
        const auto& master = f->tav_spi_avsz_master_chart->model().series;
        QCOMPARE(master[0].points(), expected.master_miso);
        QCOMPARE(master[1].points(), expected.master_clock);
        QCOMPARE(master[2].points(), expected.master_changes);
        QCOMPARE(master[3].points(), expected.master_sampling);
        const auto& slave = f->tav_spi_avsz_slave_chart->model().series;
        QCOMPARE(slave[0].points(), expected.slave_mosi);
        QCOMPARE(slave[1].points(), expected.slave_clock);
        QCOMPARE(slave[2].points(), expected.slave_changes);
        QCOMPARE(slave[3].points(), expected.slave_sampling);
        // At the default 1 000 000 bps, T = 1 µs, so every axis spans -1 to 9.
        for (WaveformChart* c : exchange_charts(f.form.get()))
            QCOMPARE(c->time_axis(), (AxisRange{-1, 9}));

        // The result stage.
        QCOMPARE(column2(f->tav_spi_avsz_mastervett_eredmenytabla), QString("00111100"));
        QCOMPARE(column2(f->tav_spi_avsz_slavevett_eredmenytabla), QString("10100101"));
        QCOMPARE(f->tav_spi_avsz_mastervett_d->text_value(), QString("60"));
        QCOMPARE(f->tav_spi_avsz_mastervett_dh->text(), QString("3Ch"));
        QCOMPARE(f->tav_spi_avsz_slavevett_d->text_value(), QString("165"));
        QCOMPARE(f->tav_spi_avsz_slavevett_db->text(), QString("1010 0101"));
        // Row r of a result table is labelled "r." in column 0 and "adat r.bit" in column 1.
        QCOMPARE(f->tav_spi_avsz_mastervett_eredmenytabla->cell(1, 4), QString("adat 4.bit"));
        QCOMPARE(f->tav_spi_avsz_mastervett_eredmenytabla->cell(0, 5), QString("5."));
    }

    void default_settings_and_speeds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("T");
        // T is the bit time in µs, 1e6 / speed: 1 for 1 000 000, 0.04 for 25 000 000 and 10 for
        // 100 000.
        QTest::newRow("1000000") << 1000000 << 1.0;
        QTest::newRow("25000000") << 25000000 << 0.04;
        QTest::newRow("100000") << 100000 << 10.0;
    }
    void default_settings_and_speeds()
    {
        QFETCH(int, speed);
        QFETCH(double, T);
        TestForm f;
        f->tav_spi_avsz_m_seb->set_value(speed);
        f->tav_spi_avsz_szim->click();
        for (WaveformChart* c : exchange_charts(f.form.get()))
            QCOMPARE(c->time_axis(), (AxisRange{-T, 9 * T}));
        // Both bytes 0: every data line level at its low level.
        for (const auto& p : f->tav_spi_avsz_chart->model().series[0].points())
            QCOMPARE(p.y, 4.1);
        for (const auto& p : f->tav_spi_avsz_slave_chart->model().series[0].points())
            QCOMPARE(p.y, 3.1);
    }

    void axis_rule_after_four_zoom_ins()
    {
        TestForm f;
        QList<double> maxima;
        for (int i = 0; i < 4; ++i) {
            f->tav_spi_avsz_master_tengelynov->click();
            maxima << f->tav_spi_avsz_master_chart->time_axis().max;
        }
        // Each zoom-in moves the maximum to the midpoint of the axis, with the minimum fixed at
        // -1: (9 - 1) / 2 = 4, (4 - 1) / 2 = 1.5, (1.5 - 1) / 2 = 0.25, (0.25 - 1) / 2 = -0.375.
        // The fourth step leaves the maximum below the minimum.
        QCOMPARE(maxima, (QList<double>{4, 1.5, 0.25, -0.375}));
        f->tav_spi_avsz_tengelycsok->click();
        // Zooming out doubles the span from the minimum: -1 + 2 × 10 = 19.
        QCOMPARE(f->tav_spi_avsz_chart->time_axis(), (AxisRange{-1, 19}));
        f->tav_spi_avsz_m_seb->set_value(25000000);
        f->tav_spi_avsz_szim->click();
        for (WaveformChart* c : exchange_charts(f.form.get())) {
            // A new simulation resets every axis to -T to 9T, here with T = 0.04, even on the
            // chart whose maximum had fallen below its minimum.
            QCOMPARE(c->time_axis(), (AxisRange{-0.04, 0.36}));
            QVERIFY(c->time_axis().min <= c->time_axis().max);
        }
    }

    // The click moves the axes chart by chart (summary, master, slave), each by
    // the lift-minimum-maximum steps, and only then runs the result stage.
    void click_sets_the_axes_before_the_result_stage()
    {
        TestForm f;
        for (int i = 0; i < 4; ++i)
            f->tav_spi_avsz_master_tengelynov->click();
        // The master and slave bytes differ from each other and from their defaults, so both
        // received boxes change and emit changed when the result stage runs.
        f->tav_spi_avsz_m_d->set_value(7);
        QStringList events;
        for (WaveformChart* c : exchange_charts(f.form.get()))
            QObject::connect(c, &WaveformChart::time_axis_changed, [&events, c] {
                events << QString::fromStdString(c->model().name) + " " +
                              QString::number(c->time_axis().min) + " " + QString::number(c->time_axis().max);
            });
        QObject::connect(f->tav_spi_avsz_slavevett_d, &SpinEdit::changed,
                         [&events] { events << "slave received"; });
        QObject::connect(f->tav_spi_avsz_mastervett_d, &SpinEdit::changed,
                         [&events] { events << "master received"; });
        f->tav_spi_avsz_m_seb->set_value(25000000);
        f->tav_spi_avsz_s_d->set_value(9);
        f->tav_spi_avsz_szim->click();
        // Each chart's minimum is set before its maximum. After the zoom-ins the master's maximum
        // of -0.375 lies below the new minimum of -0.04, so it is first lifted to 0 and then set
        // to 0.36. The summary and slave charts need no lift and record two events each. The
        // slave's received byte is written before the master's.
        QCOMPARE(events, (QStringList{
                             "tav_spi_avsz_chart -0.04 9",
                             "tav_spi_avsz_chart -0.04 0.36",
                             "tav_spi_avsz_master_chart -1 0",
                             "tav_spi_avsz_master_chart -0.04 0",
                             "tav_spi_avsz_master_chart -0.04 0.36",
                             "tav_spi_avsz_slave_chart -0.04 9",
                             "tav_spi_avsz_slave_chart -0.04 0.36",
                             "slave received",
                             "master received",
                         }));
    }
    void changes_after_a_click_leave_the_result()
    {
        TestForm f;
        f->tav_spi_avsz_m_d->set_value(0x81);
        f->tav_spi_avsz_szim->click();
        const auto before = f->tav_spi_avsz_chart->model().series;
        f->tav_spi_avsz_m_d->set_value(0x7E);
        f->tav_spi_avsz_m_uzemmod->set_item_index(3);
        f->tav_spi_avsz_m_seb->set_value(100000);
        // Changes made after a click leave the drawn traces and the received values alone. The
        // slave still shows 0x81 = 129.
        for (std::size_t i = 0; i < before.size(); ++i)
            QCOMPARE(f->tav_spi_avsz_chart->model().series[i].points(), before[i].points());
        QCOMPARE(f->tav_spi_avsz_slavevett_d->text_value(), QString("129"));
        // A second click with the same settings gives the same lists.
        f->tav_spi_avsz_szim->click();
        // Two clicks with the same settings give identical point lists.
        const auto once = f->tav_spi_avsz_chart->model().series;
        f->tav_spi_avsz_szim->click();
        for (std::size_t i = 0; i < once.size(); ++i)
            QCOMPARE(f->tav_spi_avsz_chart->model().series[i].points(), once[i].points());
    }

    void memo_holds_one_line_after_many_clicks()
    {
        TestForm f;
        for (int i = 0; i < 5; ++i)
            f->tav_spi_avsz_szim->click();
        // Each click replaces the result memo's text instead of adding to it, so five clicks still
        // leave one line.
        for (QPlainTextEdit* memo :
             {f->tav_spi_avsz_mastervett_eredmeny, f->tav_spi_avsz_slavevett_eredmeny}) {
            QCOMPARE(memo->toPlainText(), QString("Az adatkommunikáció sikeres."));
            QCOMPARE(memo->document()->blockCount(), 1);
            QVERIFY(memo->isReadOnly());
        }
    }

    void each_side_receives_what_the_other_sent_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("mode");
        // The rows cover all bits set against none, two different single bits, and equal bytes, in
        // the modes 1, 3 and 2.
        QTest::newRow("0 and 255, mode 1") << 0 << 255 << 1;
        QTest::newRow("0x08 and 0x10, mode 3") << 0x08 << 0x10 << 3;
        QTest::newRow("equal bytes, mode 2") << 0x5A << 0x5A << 2;
    }
    void each_side_receives_what_the_other_sent()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(int, mode);
        TestForm f;
        f->tav_spi_avsz_m_d->set_value(master);
        f->tav_spi_avsz_s_d->set_value(slave);
        f->tav_spi_avsz_m_uzemmod->set_item_index(mode);
        f->tav_spi_avsz_szim->click();
        QCOMPARE(f->tav_spi_avsz_mastervett_d->text_value().toInt(), slave);
        QCOMPARE(f->tav_spi_avsz_slavevett_d->text_value().toInt(), master);
        // The received values must match the other side's sent byte in decimal, in the binary
        // label and in the grouped bits with the spaces removed.
        QCOMPARE(f->tav_spi_avsz_mastervett_db->text(), f->tav_spi_avsz_s_db->text());
        QCOMPARE(column2(f->tav_spi_avsz_slavevett_eredmenytabla),
                 QString(f->tav_spi_avsz_m_db->text()).remove(' '));
        // The summary clock starts at 2.1 for modes 0 and 1 and at 2.9 for modes 2 and 3.
        QCOMPARE(f->tav_spi_avsz_chart->model().series[2].points().front().y, mode < 2 ? 2.1 : 2.9);
    }
};

QTEST_MAIN(TestExchangeSimulation)
#include "test_exchange_simulation.moc"
