#include "exchange/exchange_steps.h"

#include "exchange/exchange_simulation.h"
#include "packet/mode_traces.h"
#include "views/byte_text.h"
#include "views/chart_model.h"

#include <algorithm>

namespace tavrin {

namespace {

// Lanes of the summary chart, whose lists the steps are read from.
constexpr int miso_lane = 4;
constexpr int mosi_lane = 3;
constexpr int clock_lane = 2;
constexpr int slave_select_lane = 1;
constexpr int change_marker_lane = 1; // on the master's and the slave's charts

// The point whose level holds just after t: by the stair rule a level holds
// over the interval that ends at its point, so it is the first point beyond t.
const TracePoint& point_after(const PointList& list, double t)
{
    const auto it =
        std::upper_bound(list.begin(), list.end(), t, [](double x, const TracePoint& p) { return x < p.x; });
    return it == list.end() ? list.back() : *it;
}

bool high_after(const PointList& list, double t, int lane)
{
    return !list.empty() && is_high(point_after(list, t), lane);
}

struct Edge {
    double x;
    bool rising;
};

// Where a drawn line changes level: the vertical stretch stands at the x of
// the point before the change.
std::vector<Edge> edges_of(const PointList& list, int lane)
{
    std::vector<Edge> edges;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const bool before = is_high(list[i - 1], lane);
        const bool after = is_high(list[i], lane);
        if (before != after)
            edges.push_back({list[i - 1].x, after});
    }
    return edges;
}

// The bits a data line carries, D7 first, as the chart draws them: its level
// at each sampling instant, the middle of a bit cell, far from any change.
std::uint8_t byte_on_line(const PointList& line, int lane, const std::vector<double>& sampling_instants)
{
    unsigned value = 0;
    for (double t : sampling_instants)
        value = (value << 1) | (high_after(line, t, lane) ? 1u : 0u);
    return static_cast<std::uint8_t>(value);
}

// The start of the first bit cell: the first bit-change marker.
std::optional<double> first_cell_start(const PointList& change_markers)
{
    for (const Edge& e : edges_of(change_markers, change_marker_lane))
        if (e.rising)
            return e.x;
    return std::nullopt;
}

std::string bit(bool b)
{
    return b ? "1" : "0";
}

std::string edge_words(const ExchangeStep& s)
{
    return std::to_string(s.clock) + ". órajel, " + (s.rising ? "felfutó" : "lefutó") + " él";
}

// The article before a number: "az" where it is read with a vowel first.
// Hexadecimal numbers are read digit by digit: "az A5h", "a 3Ch", "az 1Fh";
// ordinals of one digit likewise: "az 5. bit", "a 6. bit".
std::string with_article(const std::string& number)
{
    const char first = number.empty() ? '0' : number.front();
    const bool vowel = first == '1' || first == '5' || first == 'A' || first == 'E' || first == 'F';
    return (vowel ? "az " : "a ") + number;
}

std::string puts_out(const ExchangeStep& s, int bit_number)
{
    return "a Master a MOSI vonalra (" + bit(s.lines.mosi) + "), a Slave a MISO vonalra (" +
           bit(s.lines.miso) + ") teszi " + with_article(std::to_string(bit_number)) + ". bitjét.";
}

std::string step_words(const ExchangeStep& s)
{
    const std::string swapped = "a két bájt helyet cserélt";
    switch (s.kind) {
    case StepKind::ss_fall:
        return "/SS lefut: a Master kiválasztja a Slave-et.";
    case StepKind::setup:
        return "Adatbit beállítása, még az első órajelél előtt: " + puts_out(s, 7);
    case StepKind::sample: {
        std::string t = edge_words(s) + ": mintavétel – a Slave beolvassa a MOSI vonal bitjét (" +
                        bit(s.slave_captured.value_or(0)) + "), a Master a MISO vonalét (" +
                        bit(s.master_captured.value_or(0)) + ")";
        if (s.shifted)
            t += "; ez az utolsó órajelél, ezért mindkettő rögtön belépteti: " + swapped;
        return t + ".";
    }
    case StepKind::shift: {
        const std::string head = edge_words(s) + ": adatbit váltása – ";
        if (!s.shifted)
            return head + (s.bits_on_wires ? puts_out(s, 7) : "nincs küldendő bit.");
        std::string t =
            head + "mindkét egység eggyel lépteti a regiszterét: a beolvasott bit a 0. bit helyére lép";
        if (s.bits_on_wires)
            return t + ", a vonalra " + with_article(std::to_string(7 - s.received)) +
                   ". bit kerül (MOSI: " + bit(s.lines.mosi) + ", MISO: " + bit(s.lines.miso) + ").";
        return t + "; " + swapped + ", az adatvonalak nyugalmi szintre térnek.";
    }
    case StepKind::ss_rise:
        return "/SS felfut: vége az átvitelnek; a Master " + with_article(hex_text(s.master)) + ", a Slave " +
               with_article(hex_text(s.slave)) + " bájtot kapta.";
    }
    return {};
}

struct Instant {
    double x;
    StepKind kind;
    bool rising;
};

} // namespace

std::string_view step_kind_name(StepKind kind)
{
    switch (kind) {
    case StepKind::ss_fall:
        return "ss_fall";
    case StepKind::setup:
        return "setup";
    case StepKind::sample:
        return "sample";
    case StepKind::shift:
        return "shift";
    case StepKind::ss_rise:
        return "ss_rise";
    }
    return {};
}

std::string register_text(std::uint8_t value)
{
    std::string s;
    for (int b = 7; b >= 0; --b)
        s += (value >> b) & 1 ? '1' : '0';
    return s;
}

std::vector<ExchangeStep> exchange_steps(double T, int mode, const ExchangeTraces& traces)
{
    const PointList& clock = traces.summary_clock;
    const PointList& mosi = traces.summary_mosi;
    const PointList& miso = traces.summary_miso;
    const PointList& slave_select = traces.slave_select;

    // The mode table in levels: the edge in the middle of a bit cell samples,
    // the one at the cell boundary changes the data bit.
    const ClockLevels levels = clock_levels(mode, 0, 1);
    const bool samples_rising = levels.second_half > levels.first_half;
    const bool idles_high = levels.idle > 0.5;

    std::vector<Instant> instants;
    for (const Edge& e : edges_of(slave_select, slave_select_lane))
        instants.push_back({e.x, e.rising ? StepKind::ss_rise : StepKind::ss_fall, e.rising});
    const std::vector<Edge> clock_edges = edges_of(clock, clock_lane);
    // A mode that samples on its first edge needs the first bit on the wire
    // before it: the data lines take it at the start of the first bit cell.
    const std::optional<double> first_start = first_cell_start(traces.master_changes);
    if (!clock_edges.empty() && clock_edges.front().rising == samples_rising && first_start)
        instants.push_back({*first_start, StepKind::setup, false});
    std::vector<double> sampling_instants;
    for (const Edge& e : clock_edges) {
        const bool samples = e.rising == samples_rising;
        instants.push_back({e.x, samples ? StepKind::sample : StepKind::shift, e.rising});
        if (samples)
            sampling_instants.push_back(e.x);
    }
    std::stable_sort(instants.begin(), instants.end(),
                     [](const Instant& a, const Instant& b) { return a.x < b.x; });

    std::uint8_t master = byte_on_line(mosi, mosi_lane, sampling_instants);
    std::uint8_t slave = byte_on_line(miso, miso_lane, sampling_instants);
    int received = 0;
    int pulse = 0;
    std::optional<int> master_latch, slave_latch;

    std::vector<ExchangeStep> steps;
    for (std::size_t i = 0; i < instants.size(); ++i) {
        const Instant& in = instants[i];
        ExchangeStep s;
        s.t_us = in.x;
        s.kind = in.kind;
        s.rising = in.rising;
        // Every line holds its level for at least half a bit time after an
        // instant, so the levels are read a quarter of a bit time later. Not
        // at the instant itself: the lists compute their x each in their own
        // way (the clock adds up half bit times, a data line multiplies the
        // bit time), so a data change may stand one rounding step after the
        // clock edge that makes it.
        const double probe = in.x + T / 4;
        s.lines = {high_after(clock, probe, clock_lane), high_after(mosi, probe, mosi_lane),
                   high_after(miso, probe, miso_lane), high_after(slave_select, probe, slave_select_lane)};
        s.bits_on_wires = !mosi.empty() && point_after(mosi, probe).colour == colour::data;

        // A pulse begins with the edge that leaves the idle level; the edge
        // back to it ends the same pulse.
        const bool on_clock = in.kind == StepKind::sample || in.kind == StepKind::shift;
        if (on_clock && in.rising != idles_high)
            ++pulse;
        s.clock = on_clock ? pulse : 0;

        bool shift_now = false;
        if (in.kind == StepKind::sample) {
            master_latch = s.lines.miso ? 1 : 0;
            slave_latch = s.lines.mosi ? 1 : 0;
            s.master_captured = master_latch;
            s.slave_captured = slave_latch;
            // Without a change edge after the last sampling edge the read bit
            // goes into the register at once, completing the byte.
            shift_now = std::none_of(instants.begin() + static_cast<std::ptrdiff_t>(i) + 1, instants.end(),
                                     [](const Instant& later) { return later.kind == StepKind::shift; });
        } else if (in.kind == StepKind::shift) {
            shift_now = master_latch.has_value();
        }
        if (shift_now && master_latch && slave_latch) {
            master = static_cast<std::uint8_t>((master << 1) | *master_latch);
            slave = static_cast<std::uint8_t>((slave << 1) | *slave_latch);
            master_latch.reset();
            slave_latch.reset();
            ++received;
            s.shifted = true;
        }
        s.master = master;
        s.slave = slave;
        s.received = received;
        s.text = step_words(s);
        steps.push_back(std::move(s));
    }
    return steps;
}

std::vector<ExchangeStep> exchange_steps(const ExchangeSettings& settings)
{
    const double T = bit_time_us(static_cast<double>(settings.speed_bps));
    return exchange_steps(T, settings.mode,
                          build_exchange_traces(T, settings.mode, settings.master_bin, settings.slave_bin));
}

} // namespace tavrin
