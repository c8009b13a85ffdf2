// The thirteen traces of a full-duplex exchange.
#include "exchange/exchange_traces.h"
#include "views/byte_text.h"

#include <QtTest>

using namespace tavrin;

namespace {
using Pts = QList<QPair<double, double>>;

// Keeps only x and y of each point and drops the colour, so whole shapes compare as QLists that
// QCOMPARE can print on a mismatch.
Pts pts(const PointList& l)
{
    Pts out;
    for (const auto& p : l)
        out << qMakePair(p.x, p.y);
    return out;
}

// Expected marker series for eight bits: low at -T and 0, then a vertical spike (low, high, low at
// one x) at (n + offset) * T for n = 0..7, then low at 9T, 27 points in all. With T = 1 and offset
// 0.5 the spikes stand at 0.5, 1.5 … 7.5.
Pts markers(double T, double offset, double low, double high)
{
    Pts p{{-T, low}, {0, low}};
    for (int n = 0; n < 8; ++n) {
        const double x = (n + offset) * T;
        p << qMakePair(x, low) << qMakePair(x, high) << qMakePair(x, low);
    }
    p << qMakePair(9 * T, low);
    return p;
}
} // namespace

// Compares the exchange traces with point lists written out by hand, and checks how mode, byte
// order and bit time change them.
class TestExchangeTraces : public QObject {
    Q_OBJECT
private slots:
    // Master sends A5h, slave sends 3Ch, one microsecond per bit, mode 0, so bit times equal x
    // units.
    void worked_example_a5_3c_mode_0()
    {
        const ExchangeTraces t = build_exchange_traces(1.0, 0, "1010 0101", "0011 1100");
        // A5h is 1010 0101, D7 first. The point at x = n + 1 carries the level of the cell [n, n +
        // 1], so D7 = 1 sits at x = 1 and D0 = 1 at x = 8. The points at -1, 0 and 9 are the low
        // idle level.
        const Pts mosi{{-1, 3.1}, {0, 3.1}, {1, 3.9}, {2, 3.1}, {3, 3.9}, {4, 3.1},
                       {5, 3.1},  {6, 3.9}, {7, 3.1}, {8, 3.9}, {9, 3.1}};
        // The summary chart and the slave's chart draw MOSI on the same lane, so they share one
        // shape.
        QCOMPARE(pts(t.summary_mosi), mosi);
        QCOMPARE(pts(t.slave_mosi), mosi);
        // 3Ch is 0011 1100: on the summary MISO lane (4.1 to 4.9) cells 2 to 5 are high, so the
        // points at x = 3 to 6 are high.
        QCOMPARE(pts(t.summary_miso), (Pts{{-1, 4.1},
                                           {0, 4.1},
                                           {1, 4.1},
                                           {2, 4.1},
                                           {3, 4.9},
                                           {4, 4.9},
                                           {5, 4.9},
                                           {6, 4.9},
                                           {7, 4.1},
                                           {8, 4.1},
                                           {9, 4.1}}));
        // The master's own chart draws the same MISO levels one lane lower, between 3.1 and 3.9.
        QCOMPARE(pts(t.master_miso), (Pts{{-1, 3.1},
                                          {0, 3.1},
                                          {1, 3.1},
                                          {2, 3.1},
                                          {3, 3.9},
                                          {4, 3.9},
                                          {5, 3.9},
                                          {6, 3.9},
                                          {7, 3.1},
                                          {8, 3.1},
                                          {9, 3.1}}));
        // Idle points black, bit points in the data colour.
        for (const PointList* l : {&t.summary_mosi, &t.summary_miso, &t.master_miso, &t.slave_mosi}) {
            // Two idle points in front, eight bit points, one idle tail: indices 0, 1 and 10 are
            // idle.
            QCOMPARE(l->size(), std::size_t(11));
            for (std::size_t i = 0; i < l->size(); ++i) {
                const bool idle = i < 2 || i == 10;
                QCOMPARE((*l)[i].colour, std::optional<Rgb>(idle ? colour::idle : colour::data));
            }
        }
        // In mode 0 each cell is low up to k + 0.5 and high up to k + 1, so SCLK rises in the
        // middle of the cell, where the sampling markers stand.
        Pts clock{{-1, 2.1}, {0, 2.1}};
        for (int k = 0; k < 8; ++k)
            clock << qMakePair(k + 0.5, 2.1) << qMakePair(k + 1.0, 2.9);
        clock << qMakePair(9.0, 2.1);
        QCOMPARE(pts(t.summary_clock), clock);
        QCOMPARE(pts(t.master_clock), clock);
        QCOMPARE(pts(t.slave_clock), clock);
        // /SS falls half a bit before the first cell and rises half a bit after the last one, at
        // 8.5.
        QCOMPARE(pts(t.slave_select), (Pts{{-1, 1.9}, {-0.5, 1.9}, {0, 1.1}, {8.5, 1.1}, {9, 1.9}}));
        // Sampling markers stand in the middle of each cell on lane 0. Change markers stand at
        // each cell start on lane 1.
        for (const PointList* l : {&t.summary_sampling, &t.master_sampling, &t.slave_sampling})
            QCOMPARE(pts(*l), markers(1, 0.5, 0.1, 0.9));
        for (const PointList* l : {&t.master_changes, &t.slave_changes})
            QCOMPARE(pts(*l), markers(1, 0, 1.1, 1.9));
        // Everything but the data lines is drawn in the series colour.
        for (const PointList* l : {&t.summary_clock, &t.slave_select, &t.summary_sampling, &t.master_changes})
            for (const auto& p : *l)
                QVERIFY(!p.colour.has_value());
    }

    // a is the SCLK level over the first half of each cell and b over the second half. The idle
    // level is low in modes 0 and 1 and high in modes 2 and 3.
    void sclk_of_every_mode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("idle");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("mode 0") << 0 << 2.1 << 2.1 << 2.9;
        QTest::newRow("mode 1") << 1 << 2.1 << 2.9 << 2.1;
        QTest::newRow("mode 2") << 2 << 2.9 << 2.9 << 2.1;
        QTest::newRow("mode 3") << 3 << 2.9 << 2.1 << 2.9;
    }
    // T = 0.2 has no exact binary form, so the half-cell x values are checked with qFuzzyCompare.
    // The first and last x come straight from -T and 9T.
    void sclk_of_every_mode()
    {
        QFETCH(int, mode);
        QFETCH(double, idle);
        QFETCH(double, a);
        QFETCH(double, b);
        const double T = 0.2;
        const PointList c = exchange_clock(T, mode);
        // 19 = two idle points + two per cell × 8 + one idle tail.
        QCOMPARE(c.size(), std::size_t(19));
        QCOMPARE(c[0].x, -T);
        QCOMPARE(c[0].y, idle);
        QCOMPARE(c[1].y, idle);
        QCOMPARE(c[18].x, 9 * T);
        QCOMPARE(c[18].y, idle);
        for (int k = 0; k < 8; ++k) {
            QVERIFY(qFuzzyCompare(c[2 + 2 * k].x, (k + 0.5) * T));
            QCOMPARE(c[2 + 2 * k].y, a);
            QVERIFY(qFuzzyCompare(c[3 + 2 * k].x, (k + 1) * T));
            QCOMPARE(c[3 + 2 * k].y, b);
        }
    }

    // The data lines, /SS and both marker series are identical in every mode; only SCLK differs
    // from mode 0.
    void only_the_clock_follows_the_mode()
    {
        const ExchangeTraces m0 = build_exchange_traces(1, 0, "1100 1010", "0101 0011");
        for (int mode = 1; mode < 4; ++mode) {
            const ExchangeTraces m = build_exchange_traces(1, mode, "1100 1010", "0101 0011");
            QCOMPARE(m.summary_mosi, m0.summary_mosi);
            QCOMPARE(m.summary_miso, m0.summary_miso);
            QCOMPARE(m.slave_select, m0.slave_select);
            QCOMPARE(m.summary_sampling, m0.summary_sampling);
            QCOMPARE(m.master_changes, m0.master_changes);
            QVERIFY(m.summary_clock != m0.summary_clock);
        }
    }

    // Swapping the two bytes swaps the bit patterns but keeps each line on its own lane.
    void swapping_the_bytes_swaps_the_patterns()
    {
        const ExchangeTraces a = build_exchange_traces(1, 0, "1010 0101", "0011 1100");
        const ExchangeTraces b = build_exchange_traces(1, 0, "0011 1100", "1010 0101");
        // Same lanes, exchanged bits.
        QCOMPARE(pts(b.summary_mosi), pts(exchange_data_line(1, "0011 1100", 3.1, 3.9)));
        // What the master reads on MISO after the swap is what the slave read on MOSI before it,
        // and the other way round.
        QCOMPARE(pts(b.master_miso), pts(a.slave_mosi));
        QCOMPARE(pts(b.slave_mosi), pts(a.master_miso));
    }

    // Bit time in microseconds is 1e6 divided by the speed: 100000 bit/s gives 10, and 25000000
    // bit/s gives 0.04.
    void speeds_scale_the_shape_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("T");
        QTest::newRow("100000 bps") << 100000 << 10.0;
        QTest::newRow("1000000 bps") << 1000000 << 1.0;
        QTest::newRow("25000000 bps") << 25000000 << 0.04;
    }
    void speeds_scale_the_shape()
    {
        QFETCH(int, speed);
        QFETCH(double, T);
        QCOMPARE(bit_time_us(speed), T);
        const ExchangeTraces t = build_exchange_traces(T, 2, "1000 0001", "0000 1000");
        const ExchangeTraces unit = build_exchange_traces(1, 2, "1000 0001", "0000 1000");
        const PointList* scaled[] = {&t.summary_mosi, &t.summary_clock, &t.slave_select, &t.summary_sampling,
                                     &t.master_changes};
        const PointList* base[] = {&unit.summary_mosi, &unit.summary_clock, &unit.slave_select,
                                   &unit.summary_sampling, &unit.master_changes};
        // Every x must equal the unit-time x times T, within a tolerance relative to T; every y
        // must stay the same.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(scaled[i]->size(), base[i]->size());
            for (std::size_t j = 0; j < base[i]->size(); ++j) {
                QVERIFY2(qAbs((*scaled[i])[j].x - (*base[i])[j].x * T) < 1e-9 * T, "x scales with T");
                QCOMPARE((*scaled[i])[j].y, (*base[i])[j].y);
            }
        }
        QCOMPARE(t.summary_mosi.front().x, -T);
        QCOMPARE(t.summary_mosi.back().x, 9 * T);
    }

    // Cell n runs from nT to (n + 1)T and holds bit 7 - n. For 0x08 only D3 is high, which is cell
    // 4.
    void single_high_cells_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QList<int>>("high_cells"); // n: the cell [nT, (n+1)T]
        QTest::newRow("255 high over the whole transfer") << 255 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("0x80 first cell") << 0x80 << QList<int>{0};
        QTest::newRow("0x08 right after the upper nibble") << 0x08 << QList<int>{4};
        QTest::newRow("0 level") << 0 << QList<int>{};
    }
    void single_high_cells()
    {
        QFETCH(int, byte);
        QFETCH(QList<int>, high_cells);
        // The level of cell n is read from point n + 2, after the two idle points.
        const PointList l = exchange_data_line(1, bin_text(byte), 3.1, 3.9);
        QCOMPARE(l.size(), std::size_t(11));
        for (int n = 0; n < 8; ++n)
            QCOMPARE(l[static_cast<std::size_t>(n + 2)].y, high_cells.contains(n) ? 3.9 : 3.1);
        QCOMPARE(l.back().y, 3.1);
    }

    // A text with fewer than eight bits gives no bit points at all, only the idle points at -1, 0
    // and 9.
    void short_bin_text_gives_an_idle_line()
    {
        QCOMPARE(pts(exchange_data_line(1, "101", 3.1, 3.9)), (Pts{{-1, 3.1}, {0, 3.1}, {9, 3.1}}));
    }
};

// Runs the slots under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(TestExchangeTraces)
#include "test_exchange_traces.moc"
