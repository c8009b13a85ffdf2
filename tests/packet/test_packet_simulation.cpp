// The packet simulation on "Összállított adatcsomag".
#include "packet/mode_traces.h"
#include "support/test_form.h"
#include "views/byte_text.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;

namespace {
// Concatenates column 2, rows 1 to 8, of the grid: the bit values of the packet table, D7 first.
// It is empty while those cells are empty.
QString column2(const StringGrid* g)
{
    QString s;
    for (int r = 1; r <= 8; ++r)
        s += g->cell(2, r);
    return s;
}

// Sets the byte and the mode first and only then clicks, because the page reads its settings on
// the click alone.
void simulate(TForm1* f, int byte, int mode)
{
    f->tav_spi_acssz_d->set_value(byte);
    f->tav_spi_acssz_uzemmod->set_item_index(mode);
    f->tav_spi_acssz_szim->click();
}
} // namespace

class TestPacketSimulation : public QObject {
    Q_OBJECT
private slots:
    // Before any click the chart has no points, the table column is empty, the decimal view shows
    // 0 and the time axis spans 0 to 10.
    void before_the_first_simulation()
    {
        TestForm f;
        QCOMPARE(f->tav_spi_acsszim->model().series[0].points().size(), std::size_t(0));
        QCOMPARE(column2(f->tav_spi_acssz_csadatok), QString());
        QCOMPARE(f->tav_spi_acssz_acs_d->text_value(), QString("0"));
        QCOMPARE(f->tav_spi_acsszim->time_axis(), (AxisRange{0, 10}));
    }

    // The lambda records the table at the moment the decimal view signals its change. An empty
    // record shows that the view is rewritten before the table is filled, and the hex label
    // already reads 3Ch at that moment.
    void worked_example_3c_in_mode_2()
    {
        TestForm f;
        // The display view is rewritten, nested in the click, before the table is filled.
        QString table_while_view_changed = "not called";
        connect(f->tav_spi_acssz_acs_d, &SpinEdit::changed, this, [&] {
            table_while_view_changed = column2(f->tav_spi_acssz_csadatok);
            QCOMPARE(f->tav_spi_acssz_acs_dh->text(), QString("3Ch"));
        });
        simulate(f.form.get(), 0x3C, 2);
        QCOMPARE(table_while_view_changed, QString());
        const auto& s = f->tav_spi_acsszim->model().series;
        QList<double> levels;
        // Points 2 to 9 of the data series carry the eight bits. 3Ch = 0011 1100 gives low, low,
        // four highs, low, low.
        for (int i = 2; i <= 9; ++i)
            levels << s[0].points()[static_cast<std::size_t>(i)].y;
        QCOMPARE(levels, (QList<double>{2.1, 2.1, 2.9, 2.9, 2.9, 2.9, 2.1, 2.1}));
        // In mode 2 SCLK idles high, stays high up to x = 1.5 and is low over the second half of
        // the cell.
        QCOMPARE(s[1].points().front().y, 1.9);
        QCOMPARE(s[1].points()[2].x, 1.5);
        QCOMPARE(s[1].points()[2].y, 1.9);
        QCOMPARE(s[1].points()[3].y, 1.1);
        QCOMPARE(column2(f->tav_spi_acssz_csadatok), QString("00111100"));
        QCOMPARE(f->tav_spi_acssz_csadatok->cell(0, 1), QString("1."));
        QCOMPARE(f->tav_spi_acssz_csadatok->cell(1, 1), QString("adat 7.bit"));
        QCOMPARE(f->tav_spi_acssz_csadatok->cell(0, 8), QString("8."));
        QCOMPARE(f->tav_spi_acssz_csadatok->cell(1, 8), QString("adat 0.bit"));
        // 0x3C is 60 in decimal.
        QCOMPARE(f->tav_spi_acssz_acs_d->text_value(), QString("60"));
        QCOMPARE(f->tav_spi_acssz_acs_dh->text(), QString("3Ch"));
        QCOMPARE(f->tav_spi_acssz_acs_db->text(), QString("0011 1100"));
        QCOMPARE(f->tav_spi_acssz_acs_da->text(), QString("<"));
    }

    // Mode and byte travel in one int column as mode << 8 | byte. For example, mode 2 with byte
    // 0xA5 is 0x2A5.
    void traces_equal_the_single_mode_traces_data()
    {
        QTest::addColumn<int>("byte");
        for (int mode = 0; mode < 4; ++mode)
            for (int byte : {0x00, 0xFF, 0x08, 0xA5}) {
                const QByteArray name =
                    QByteArray("mode ") + QByteArray::number(mode) + " byte " + QByteArray::number(byte);
                QTest::newRow(name.constData()) << (mode << 8 | byte);
            }
    }
    void traces_equal_the_single_mode_traces()
    {
        QFETCH(int, byte);
        const int mode = byte >> 8;
        byte &= 0xFF;
        TestForm f;
        simulate(f.form.get(), byte, mode);
        SpinEdit* page_edits[] = {f->tav_spi_acssz_uzemmod0_adat, f->tav_spi_acssz_uzemmod1_adat,
                                  f->tav_spi_acssz_uzemmod2_adat, f->tav_spi_acssz_uzemmod3_adat};
        WaveformChart* page_charts[] = {f->tav_spi_acssz_uzemmod0_chart, f->tav_spi_acssz_uzemmod1_chart,
                                        f->tav_spi_acssz_uzemmod2_chart, f->tav_spi_acssz_uzemmod3_chart};
        // Setting the byte on that mode's page redraws the page's chart. Its first three series
        // must match the packet chart point for point.
        page_edits[mode]->set_value(byte);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f->tav_spi_acsszim->model().series[static_cast<std::size_t>(i)].points(),
                     page_charts[mode]->model().series[static_cast<std::size_t>(i)].points());
        QString expected;
        // The expected table column is the k-th bit character of the byte's binary text for k = 1
        // to 8.
        for (int k = 1; k <= 8; ++k)
            expected += QChar(bin_bit(bin_text(byte), k));
        QCOMPARE(column2(f->tav_spi_acssz_csadatok), expected);
    }

    // The simulation is a snapshot taken on the click. Changing the inputs afterwards redraws
    // nothing until the next click.
    void the_result_stays_until_the_next_click()
    {
        TestForm f;
        simulate(f.form.get(), 0x3C, 2);
        const auto series = f->tav_spi_acsszim->model().series;
        const QString table = column2(f->tav_spi_acssz_csadatok);
        // A second click with the same settings gives the same result.
        f->tav_spi_acssz_szim->click();
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(f->tav_spi_acsszim->model().series[i].points(), series[i].points());
        QCOMPARE(column2(f->tav_spi_acssz_csadatok), table);
        // Later changes of byte and mode leave the page alone.
        f->tav_spi_acssz_d->set_value(0xF0);
        f->tav_spi_acssz_uzemmod->set_item_index(1);
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(f->tav_spi_acsszim->model().series[i].points(), series[i].points());
        QCOMPARE(column2(f->tav_spi_acssz_csadatok), table);
        QCOMPARE(f->tav_spi_acssz_acs_d->text_value(), QString("60"));
    }

    // The first button halves the visible span from 0..10 to 0..5. A pan to 3..8 survives the
    // simulation, and the second button then doubles the span to 3..13 while keeping the left end.
    void a_zoom_or_pan_survives_a_simulation()
    {
        TestForm f;
        f->tav_spi_acssz_tengelynov->click();
        QCOMPARE(f->tav_spi_acsszim->time_axis(), (AxisRange{0, 5}));
        f->tav_spi_acsszim->set_time_axis({3, 8});
        simulate(f.form.get(), 0x55, 3);
        QCOMPARE(f->tav_spi_acsszim->time_axis(), (AxisRange{3, 8}));
        f->tav_spi_acssz_tengelycsok->click();
        QCOMPARE(f->tav_spi_acsszim->time_axis(), (AxisRange{3, 13}));
    }
};

// QTEST_MAIN rather than the GUI-less main, because the form under test holds widgets.
QTEST_MAIN(TestPacketSimulation)
#include "test_packet_simulation.moc"
