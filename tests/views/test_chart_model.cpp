/*
 * Checks the chart helpers the views draw with: zooming an axis range relative to its starting
 * range, ordering and stair-stepping a series' points, mapping a chart's axes onto pixels, and
 * choosing and formatting time labels. Each Qt data function builds named rows, and its partner
 * test fetches one row per run, so a failure is reported under the row's name. Degenerate ranges
 * recur across the tests: zero span, reversed, NaN, infinite and overflowing span. Each helper is
 * expected to refuse such a range or return something finite. QTEST_APPLESS_MAIN runs the slots
 * without an application object, since nothing here draws.
 */
#include "exchange/exchange_charts.h"
#include "packet/packet_charts.h"
#include "views/chart_model.h"
#include "views/trace.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace tavrin;

// Registers AxisRange with the meta-type system so QTest data columns and QFETCH can carry it by
// value.
Q_DECLARE_METATYPE(tavrin::AxisRange)

namespace {

// Quiet NaN and infinity build ranges whose ends no arithmetic can make sense of.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();

// Formats a segment's ends and colour for the QVERIFY2 message, so a failure shows which segment
// differed and how.
QString describe(const Segment& s)
{
    return QStringLiteral("(%1,%2)-(%3,%4) rgb(%5,%6,%7)")
        .arg(s.x1)
        .arg(s.y1)
        .arg(s.x2)
        .arg(s.y2)
        .arg(s.colour.r)
        .arg(s.colour.g)
        .arg(s.colour.b);
}

} // namespace

class TestChartModel : public QObject {
    Q_OBJECT
private slots:
    void zoom_steps_data();
    void zoom_steps();
    void zoom_refused_data();
    void zoom_refused();
    void zoom_limits();
    void points_keep_x_order();
    void stair_segments_follow_points();
    void stair_segments_need_two_points_data();
    void stair_segments_need_two_points();
    void plot_mapping_of_a_chart();
    void plot_mapping_stays_finite_data();
    void plot_mapping_stays_finite();
    void time_label_data();
    void time_label();
    void time_label_keeps_every_digit_of_a_huge_value();
    void tick_values_data();
    void tick_values();
    void time_label_values_data();
    void time_label_values();
};

// Ops: 'i' zoom in, 'o' zoom out; one expected range after each.
void TestChartModel::zoom_steps_data()
{
    // start is the chart's initial range and goes to every zoom call; current is where the axis
    // stands before the first op.
    QTest::addColumn<AxisRange>("start");
    QTest::addColumn<AxisRange>("current");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QList<AxisRange>>("expected");

    // Zooming in halves the span and keeps the minimum, so {0, 10} becomes {0, 5} and then {0,
    // 2.5}. Zooming out doubles it, so {-1, 9} becomes {-1, 19}. Four ins from {-1, 9} leave a
    // span of 10 / 16 = 0.625, so the maximum is -1 + 0.625 = -0.375.
    const AxisRange packet{0, 10};
    const AxisRange exchange{-1, 9};
    QTest::newRow("packet chart: in, in, out, out back to the start")
        << packet << packet << "iioo" << QList<AxisRange>{{0, 5}, {0, 2.5}, {0, 5}, {0, 10}};
    QTest::newRow("exchange chart: out keeps the minimum")
        << exchange << exchange << "o" << QList<AxisRange>{{-1, 19}};
    QTest::newRow("exchange chart: four ins push the maximum below zero")
        << exchange << exchange << "iiii" << QList<AxisRange>{{-1, 4}, {-1, 1.5}, {-1, 0.25}, {-1, -0.375}};
    // The zoom anchors on the current minimum, not on start's, so {3, 13} halves to {3, 8}.
    QTest::newRow("panned packet chart zooms from its new minimum")
        << packet << AxisRange{3, 13} << "i" << QList<AxisRange>{{3, 8}};
}

void TestChartModel::zoom_steps()
{
    QFETCH(AxisRange, start);
    QFETCH(AxisRange, current);
    QFETCH(QString, ops);
    QFETCH(QList<AxisRange>, expected);

    // Guards the table itself: a row whose op string and expected list differ in length would
    // otherwise index past the list.
    QCOMPARE(ops.size(), expected.size());
    for (qsizetype i = 0; i < ops.size(); ++i) {
        // Any character other than 'i' is taken as zoom out.
        const auto next = ops[i] == 'i' ? zoomed_in(current, start) : zoomed_out(current, start);
        // An empty optional means the zoom was refused; the check stops the test here instead of
        // dereferencing it.
        QVERIFY2(next.has_value(), qPrintable(QStringLiteral("step %1 refused").arg(i)));
        current = *next;
        QCOMPARE(current.min, expected[i].min);
        QCOMPARE(current.max, expected[i].max);
    }
}

void TestChartModel::zoom_refused_data()
{
    QTest::addColumn<AxisRange>("current");
    QTest::newRow("zero span") << AxisRange{5, 5};
    QTest::newRow("reversed range") << AxisRange{9, -1};
    QTest::newRow("NaN maximum") << AxisRange{0, nan_value};
    QTest::newRow("infinite maximum") << AxisRange{0, inf_value};
    // Both ends are finite, but max - (-max) overflows to infinity, so a check on the ends alone
    // would let this row through.
    QTest::newRow("infinite span between finite ends")
        << AxisRange{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
}

// An axis that the exchange simulation or a caller left in a state no zoom can
// make sense of stays as it is.
void TestChartModel::zoom_refused()
{
    QFETCH(AxisRange, current);
    // start is a sane range, so each refusal can only come from current.
    const AxisRange start{-1, 9};
    QVERIFY(!zoomed_in(current, start));
    QVERIFY(!zoomed_out(current, start));
}

// Zooms in until refused, back out the same number of times, then out until refused. From a span
// of 10, the lower limit is 1e-6 of it, which is 1e-5. 10 / 2^19 is about 1.9e-5, and one more
// halving, about 9.5e-6, falls below, so 19 ins succeed. The upper limit of 1e7 is likewise
// reached after 19 doublings.
void TestChartModel::zoom_limits()
{
    const AxisRange start{0, 10};
    AxisRange range = start;
    int ins = 0;
    // The cap of 1000 turns a zoom that is never refused into a failed check instead of a hang.
    for (int i = 0; i < 1000; ++i) {
        const auto next = zoomed_in(range, start);
        if (!next)
            break;
        range = *next;
        ++ins;
    }
    QVERIFY2(ins < 1000, "zoom in never stopped");
    QVERIFY(range.span() >= 1e-6 * start.span());
    QVERIFY(range.span() / 2 < 1e-6 * start.span());
    // The minimum stays anchored at 0 through every halving.
    QCOMPARE(range.min, 0.0);

    for (int i = 0; i < ins; ++i) {
        const auto next = zoomed_out(range, start);
        QVERIFY2(next, "zoom out refused on the way back");
        range = *next;
    }
    // The same number of outs must land exactly on start again, so an in and an out are inverse
    // steps.
    QCOMPARE(range, start);

    int outs = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto next = zoomed_out(range, start);
        if (!next)
            break;
        range = *next;
        ++outs;
    }
    QVERIFY2(outs < 1000, "zoom out never stopped");
    QVERIFY(range.span() <= 1e6 * start.span());
    QVERIFY(range.span() * 2 > 1e6 * start.span());
}

// Appending keeps the points sorted by x, and points with equal x stay in the order they were
// appended. The three at x = 3 come out b, c, e, and the two at x = 2 come out d, g.
void TestChartModel::points_keep_x_order()
{
    Series s("s", colour::black, 2);
    const std::vector<std::pair<double, const char*>> appended{{1, "a"}, {3, "b"}, {3, "c"}, {2, "d"},
                                                               {3, "e"}, {0, "f"}, {2, "g"}};
    for (const auto& [x, label] : appended)
        s.append(TracePoint{x, 0, label, std::nullopt});

    QStringList order;
    for (const auto& p : s.points())
        order << QString::fromStdString(p.label);
    QCOMPARE(order, QStringList({"f", "a", "d", "g", "b", "c", "e"}));
}

// Each consecutive pair of points yields two segments, both in the later point's colour, and
// zero-length segments are kept. Three points therefore give four segments, and the first point's
// own colour never appears.
void TestChartModel::stair_segments_follow_points()
{
    const Rgb second{1, 2, 3};
    const Rgb series_colour{7, 8, 9};
    Series s("s", series_colour, 2);
    s.append(point(5, 2.1, colour::data));
    s.append(point(5, 2.9, second));
    s.append(point(6, 2.9)); // series colour

    const std::vector<Segment> expected{
        {5, 2.1, 5, 2.9, second},        // the edge at x = 5
        {5, 2.9, 5, 2.9, second},        // no width: both points at x = 5
        {5, 2.9, 5, 2.9, series_colour}, // no height: the level does not change
        {5, 2.9, 6, 2.9, series_colour}, // the high level from 5 to 6
    };
    // Sizes are compared first so the indexed loop below cannot read past either vector.
    const auto actual = stair_segments(s);
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(actual[i] == expected[i], qPrintable(describe(actual[i]) + " != " + describe(expected[i])));
}

void TestChartModel::stair_segments_need_two_points_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("empty series") << 0;
    QTest::newRow("one point") << 1;
}

// With fewer than two points there is no pair to draw, so the result is empty for both zero points
// and one.
void TestChartModel::stair_segments_need_two_points()
{
    QFETCH(int, points);
    Series s("s", colour::black, 2);
    for (int i = 0; i < points; ++i)
        s.append(point(i, 0.9));
    QVERIFY(stair_segments(s).empty());
}

void TestChartModel::plot_mapping_of_a_chart()
{
    const ChartModel chart = packet_chart(); // 739 x 326, margins 2, 2, 1, 1; 0..10 by 0..3
    const PlotMapping m = PlotMapping::for_chart(chart, chart.width, chart.height);
    // Margins are percentages of the given size. 1 % of 739 is 7.39 on the left and 2 % of 326 is
    // 6.52 on top. The plot keeps what the margins on both sides leave: 98 % of the width and 96 %
    // of the height.
    QCOMPARE(m.left, 7.39);
    QCOMPARE(m.top, 6.52);
    QCOMPARE(m.width, 739 * 0.98);
    QCOMPARE(m.height, 326 * 0.96);
    QCOMPARE(m.x_to_pixel(0), m.left);
    QCOMPARE(m.x_to_pixel(10), m.left + m.width);
    // The y axis is flipped: the level minimum sits at the bottom edge and the maximum at the top.
    QCOMPARE(m.y_to_pixel(0), m.top + m.height);
    QCOMPARE(m.y_to_pixel(3), m.top);
    // A drag in pixels becomes an axis shift of span per plot pixel, so half the plot width over a
    // span of 10 is 5.
    QCOMPARE(m.pixel_to_x_shift(m.width / 2), 5.0);
}

void TestChartModel::plot_mapping_stays_finite_data()
{
    QTest::addColumn<AxisRange>("range");
    QTest::newRow("zero span") << AxisRange{3, 3};
    QTest::newRow("reversed") << AxisRange{10, 0};
    QTest::newRow("NaN minimum") << AxisRange{nan_value, 10};
    QTest::newRow("NaN maximum") << AxisRange{0, nan_value};
    QTest::newRow("infinite maximum") << AxisRange{0, inf_value};
    QTest::newRow("both ends infinite") << AxisRange{-inf_value, inf_value};
    QTest::newRow("span overflows") << AxisRange{-1e308, 1e308};
}

// Puts each degenerate range on both axes of a real chart. Every mapped coordinate must stay
// finite, and a drag must shift nothing, so painting and panning never get NaN or infinite
// positions.
void TestChartModel::plot_mapping_stays_finite()
{
    QFETCH(AxisRange, range);
    ChartModel chart = exchange_summary_chart();
    chart.time_axis = range;
    chart.level_axis = range;
    const PlotMapping m = PlotMapping::for_chart(chart, chart.width, chart.height);
    // 1e300 is included because a value that far out could overflow once scaled to pixels.
    for (double v : {0.0, 1.0, -1.0, 10.0, 1e300}) {
        QVERIFY2(std::isfinite(m.x_to_pixel(v)), qPrintable(QString::number(v)));
        QVERIFY2(std::isfinite(m.y_to_pixel(v)), qPrintable(QString::number(v)));
    }
    QVERIFY(std::isfinite(m.pixel_to_x_shift(100)));
    // A degenerate axis yields no shift at all, not merely a finite one.
    QCOMPARE(m.pixel_to_x_shift(100), 0.0);
}

void TestChartModel::time_label_data()
{
    // Each row passes its own grouping and decimal separators. The expected labels have two
    // decimals, groups of three integer digits and a µs suffix.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << ","
                          << "."
                          << "0.00µs";
    QTest::newRow("below one keeps the integer digit") << 0.5 << ","
                                                       << "."
                                                       << "0.50µs";
    QTest::newRow("thousands grouped") << 1234.5 << ","
                                       << "."
                                       << "1,234.50µs";
    QTest::newRow("three digits, no group") << 999.0 << ","
                                            << "."
                                            << "999.00µs";
    QTest::newRow("millions") << 1234567.891 << ","
                              << "."
                              << "1,234,567.89µs";
    // Grouping applies to the rounded digits: 999.999 becomes 1000.00, which needs a separator
    // that 999 does not.
    QTest::newRow("rounding opens a new group") << 999.999 << ","
                                                << "."
                                                << "1,000.00µs";
    QTest::newRow("negative grouped") << -1000.0 << ","
                                      << "."
                                      << "-1,000.00µs";
    // -0.375 is exact in binary; the tie goes to the even digit, as printf does.
    QTest::newRow("exact tie rounds to even") << -0.375 << ","
                                              << "."
                                              << "-0.38µs";
    // -0.004 rounds to 0.00, and the label drops the minus sign rather than showing -0.00.
    QTest::newRow("rounds to zero without a sign") << -0.004 << ","
                                                   << "."
                                                   << "0.00µs";
    QTest::newRow("Hungarian separators")
        << 1234567.891 << QStringLiteral("\u00a0") << "," << QStringLiteral("1\u00a0234\u00a0567,89µs");
    // The separators reach the function as UTF-8 through toStdString, where each of these
    // characters takes more than one byte, so the label must copy them whole.
    QTest::newRow("multi-byte separators pass through")
        << -9876.5 << QStringLiteral("\u202f") << QStringLiteral("\u066b")
        << QStringLiteral("-9\u202f876\u066b50µs");
}

void TestChartModel::time_label()
{
    QFETCH(double, value);
    QFETCH(QString, group);
    QFETCH(QString, decimal);
    QFETCH(QString, expected);
    // std::string carries UTF-8 both ways here, which keeps the µ and the separators intact.
    QCOMPARE(QString::fromStdString(tavrin::time_label(value, group.toStdString(), decimal.toStdString())),
             expected);
}

void TestChartModel::time_label_keeps_every_digit_of_a_huge_value()
{
    // An axis dragged far away still gets a whole label, not a cut-off one.
    const QString label = QString::fromStdString(tavrin::time_label(1e308, ",", "."));
    QVERIFY2(label.endsWith(".00µs"), qPrintable(label));
    // chopped(5) removes ".00µs", five UTF-16 units, leaving the integer part with its separators.
    QString integer = label.chopped(5);
    // 1e308 has 309 integer digits. Grouping from the right puts a separator before each further
    // three, (309 - 1) / 3 = 102 of them.
    QCOMPARE(integer.count(','), 102);
    integer.remove(',');
    QCOMPARE(integer.size(), 309);
    // Only the leading digits are checked, since the exact binary value of 1e308 does not end in
    // all zeros.
    QVERIFY(integer.startsWith("1000000000000000"));
}

void TestChartModel::tick_values_data()
{
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<int>("max_labels");
    QTest::addColumn<QList<double>>("expected");

    // Each expected list holds the multiples of a 1, 2 or 5 step, scaled by a power of ten, that
    // lie in the range. The rows fit the smallest such step that leaves at most max_labels steps
    // in the span. 10 / 1 = 10 for ten labels and 10 / 2 = 5 for five; for {-3, 19}, step 2 would
    // give 11 steps, so step 5 gives 0 to 15.
    QTest::newRow("exchange start: every microsecond")
        << AxisRange{-1, 9} << 10 << QList<double>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("fewer labels: steps of two") << AxisRange{0, 10} << 5 << QList<double>{0, 2, 4, 6, 8, 10};
    QTest::newRow("steps of five from an odd start") << AxisRange{-3, 19} << 5 << QList<double>{0, 5, 10, 15};
    QTest::newRow("small span crossing zero")
        << AxisRange{-0.3, 0.3} << 6 << QList<double>{-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3};
    // Ranges that cannot be divided sensibly give no ticks at all.
    QTest::newRow("zero span") << AxisRange{2, 2} << 10 << QList<double>{};
    QTest::newRow("reversed") << AxisRange{9, -1} << 10 << QList<double>{};
    QTest::newRow("NaN") << AxisRange{nan_value, 1} << 10 << QList<double>{};
    QTest::newRow("infinite") << AxisRange{0, inf_value} << 10 << QList<double>{};
}

void TestChartModel::tick_values()
{
    QFETCH(AxisRange, range);
    QFETCH(int, max_labels);
    QFETCH(QList<double>, expected);
    const auto ticks = tavrin::tick_values(range, max_labels);
    // The cast puts both sizes in qsizetype so QCOMPARE compares one type.
    QCOMPARE(qsizetype(ticks.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Multiples of 0.1 carry the usual last-bit error; the label rounds it away.
        QVERIFY2(std::abs(ticks[std::size_t(i)] - expected[i]) < 1e-12,
                 qPrintable(QStringLiteral("tick %1: %2").arg(i).arg(ticks[std::size_t(i)], 0, 'g', 17)));
    }
}

// The exchange charts' plot is about 694 pixels wide; a label with its gap
// takes about 46.
void TestChartModel::time_label_values_data()
{
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("bit_time");
    QTest::addColumn<QList<double>>("expected");

    // The eleven cell boundaries -1 to 9; times() scales them to other bit times.
    QList<double> cells;
    for (int n = -1; n <= 9; ++n)
        cells << n;
    auto times = [](const QList<double>& values, double t) {
        QList<double> scaled;
        for (double v : values)
            scaled << v * t;
        return scaled;
    };
    QTest::newRow("1 µs: every bit cell, both ends") << AxisRange{-1, 9} << 1.0 << cells;
    QTest::newRow("0.04 µs: every bit cell, both ends")
        << AxisRange{-0.04, 0.36} << 0.04 << times(cells, 0.04);
    QTest::newRow("10 µs: every bit cell, both ends") << AxisRange{-10, 90} << 10.0 << times(cells, 10);
    QTest::newRow("1 µs zoomed out: every second cell")
        << AxisRange{-1, 19} << 1.0 << QList<double>{-1, 2, 4, 6, 8, 10, 12, 14, 16, 19};
    QTest::newRow("0.04 µs zoomed in: half cells")
        << AxisRange{-0.04, 0.16} << 0.04
        << QList<double>{-0.04, -0.02, 0, 0.02, 0.04, 0.06, 0.08, 0.10, 0.12, 0.14, 0.16};
    // At 694 / 2.5 = 277.6 px per unit, fifths of the cell, 0.2, are 55.5 px apart, and 0.1 would
    // be 27.8. The value 1.4 is dropped because it lies only 0.1, or 27.8 px, from the end 1.5.
    QTest::newRow("1 µs zoomed in twice: fifths of a cell")
        << AxisRange{-1, 1.5} << 1.0
        << QList<double>{-1, -0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.5};
    // At 6.94 px per unit, 0 lies 32.6 px from -4.7 and 90 lies 36.8 px from 95.3. Both are closer
    // than a label's 46, so only 10 to 80 remain between the ends.
    QTest::newRow("10 µs panned: cell boundaries between the ends")
        << AxisRange{-4.7, 95.3} << 10.0 << QList<double>{-4.7, 10, 20, 30, 40, 50, 60, 70, 80, 95.3};
    // Half a cell, 0.02, is the step, because a fifth, 0.008, would fall under the 0.01 minimum.
    // 0.02 stays because it is 0.007 × 6940 = 48.6 px from the end 0.013, just over 46.
    QTest::newRow("0.04 µs panned and zoomed: no step under 0.01 µs")
        << AxisRange{0.013, 0.113} << 0.04 << QList<double>{0.013, 0.02, 0.04, 0.06, 0.08, 0.10, 0.113};
    QTest::newRow("zoomed past the labels' resolution: the ends alone")
        << AxisRange{0.001, 0.002} << 0.04 << QList<double>{0.001, 0.002};
    // A bit time of 0 falls back to steps in whole units, giving the same list as a 1 µs bit time.
    QTest::newRow("no bit time: whole units") << AxisRange{-1, 9} << 0.0 << cells;
    // A zero span still gets its one label, where tick_values gives none.
    QTest::newRow("zero span: one label") << AxisRange{2, 2} << 1.0 << QList<double>{2};
    QTest::newRow("reversed: none") << AxisRange{9, -1} << 1.0 << QList<double>{};
    QTest::newRow("NaN: none") << AxisRange{nan_value, 9} << 1.0 << QList<double>{};
    QTest::newRow("infinite: none") << AxisRange{-1, inf_value} << 1.0 << QList<double>{};
}

void TestChartModel::time_label_values()
{
    QFETCH(AxisRange, range);
    QFETCH(double, bit_time);
    QFETCH(QList<double>, expected);
    // 694 is the plot width in pixels, 46 the width of a label with its gap, and 0.01 the smallest
    // step allowed. With a span of 20, a unit is 694 / 20 = 34.7 px. A one-cell step would put
    // labels under 46 px apart, so the zoomed-out row uses two cells. There, 0 and 18 are only
    // 34.7 px from the ends and are left out. With a span of 10, a cell is 69.4 px, and every cell
    // shows.
    const auto values = tavrin::time_label_values(range, bit_time, 694, 46, 0.01);
    QStringList got;
    for (double v : values)
        got << QString::number(v, 'g', 17);
    // got is built first so a failing check prints every value at full precision.
    QCOMPARE(qsizetype(values.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(values[std::size_t(i)] - expected[i]) < 1e-9, qPrintable(got.join(' ')));
    // The ends are the range's own values, not rounded ones.
    if (!values.empty()) {
        QCOMPARE(values.front(), range.min);
        QCOMPARE(values.back(), range.max);
    }
}

QTEST_APPLESS_MAIN(TestChartModel)
#include "test_chart_model.moc"
