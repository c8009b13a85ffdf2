/*
 * Runs the exchange simulation and writes its results. simulate_exchange gets the bit time from
 * the speed and asks build_exchange_traces for every line's points. It pours those points into the
 * three chart models by series index and gives the charts a shared time axis, bit time and
 * settings text. It also records what each side received, the bit tables and the step list. The
 * remaining functions turn a finished ExchangeSimulation into the command-line companion's
 * documents: JSON and text cover all three charts, while VCD, CSV and WaveDrom read only the
 * summary chart.
 */
#include "exchange/exchange_simulation.h"

#include "exchange/exchange_charts.h"
#include "exchange/exchange_traces.h"
#include "packet/packet_simulation.h"
#include "views/byte_text.h"
#include "views/csv_export.h"
#include "views/json_export.h"
#include "views/text_export.h"
#include "views/vcd_export.h"
#include "views/wavedrom_export.h"

namespace tavrin {

ExchangeSettings ExchangeSettings::of_bytes(std::uint8_t master_byte, std::uint8_t slave_byte, int mode,
                                            long long speed_bps)
{
    // Both BIN texts come from bin_text of the bytes themselves, so here each byte and its bit
    // text always agree.
    return {master_byte, bin_text(master_byte), slave_byte, bin_text(slave_byte), mode, speed_bps};
}

ExchangeSimulation simulate_exchange(const ExchangeSettings& in)
{
    ExchangeSimulation r;
    r.master_sent = in.master_byte;
    r.slave_sent = in.slave_byte;
    r.mode = in.mode;
    r.speed_bps = in.speed_bps;
    // T is the bit time in microseconds, computed by bit_time_us from the speed; every trace time
    // and axis bound below is scaled by it.
    r.bit_time_us = bit_time_us(static_cast<double>(in.speed_bps));
    const double T = r.bit_time_us;
    // The traces are built from the BIN texts; the bytes themselves are only recorded and echoed
    // into texts.
    const ExchangeTraces t = build_exchange_traces(T, in.mode, in.master_bin, in.slave_bin);

    r.summary = exchange_summary_chart();
    // The indexes follow exchange_summary_chart's series order: MISO, MOSI, SCLK, /SS, sampling.
    r.summary.series[0].append_all(t.summary_miso);
    r.summary.series[1].append_all(t.summary_mosi);
    r.summary.series[2].append_all(t.summary_clock);
    r.summary.series[3].append_all(t.slave_select);
    r.summary.series[4].append_all(t.summary_sampling);

    r.master = exchange_master_chart();
    // The same for the master chart: MISO as the master receives it, SCLK, the slave's bit
    // changes, the master's sampling points; the slave chart mirrors this with MOSI.
    r.master.series[0].append_all(t.master_miso);
    r.master.series[1].append_all(t.master_clock);
    r.master.series[2].append_all(t.master_changes);
    r.master.series[3].append_all(t.master_sampling);

    r.slave = exchange_slave_chart();
    r.slave.series[0].append_all(t.slave_mosi);
    r.slave.series[1].append_all(t.slave_clock);
    r.slave.series[2].append_all(t.slave_changes);
    r.slave.series[3].append_all(t.slave_sampling);

    // From one bit time before the first bit to the end of the ninth cell; a
    // window moves its live axes there by the same steps.
    const std::string settings = exchange_settings_text(in.mode, in.speed_bps, in.master_byte, in.slave_byte);
    for (ChartModel* chart : {&r.summary, &r.master, &r.slave}) {
        // time_range_steps yields the ranges that lead from the chart's current axis to -T … 9T;
        // only the last one, the destination, is kept. With T = 1 µs, for example, the axis ends
        // as -1 … 9 µs.
        chart->time_axis = time_range_steps(chart->time_axis, {-T, 9 * T}).back();
        chart->bit_time = T;
        chart->settings = settings;
    }

    // Each side receives what the other sent; the tables read the received bits.
    r.master_received = in.slave_byte;
    r.slave_received = in.master_byte;
    r.master_table = bit_table_rows(in.slave_bin);
    r.slave_table = bit_table_rows(in.master_bin);
    r.message = exchange_success_message;
    // The step list is derived from the same traces t, so its instants line up with the chart
    // points.
    r.steps = exchange_steps(T, in.mode, t);
    return r;
}

ExchangeSimulation simulate_exchange(std::uint8_t master_byte, std::uint8_t slave_byte, int mode,
                                     long long speed_bps)
{
    return simulate_exchange(ExchangeSettings::of_bytes(master_byte, slave_byte, mode, speed_bps));
}

namespace {
// Thousands set off by blanks, as a Hungarian text writes them: "1 000 000".
std::string grouped(long long value)
{
    // Works on the magnitude and puts the sign back in front, so -1234567 becomes "-1 234 567".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string s = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes before digit i when the digits from i onwards form whole groups of three:
        // for "1234567" (7 digits) that is i = 1 and i = 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            s += ' ';
        s += digits[i];
    }
    return s;
}
} // namespace

std::string exchange_settings_text(int mode, long long speed_bps, int master_byte, int slave_byte)
{
    // The speed is grouped and the bytes go through hex_text; mode 1, 1000000 bps, 0xA5 and 0x3C
    // give the header's example text.
    return "SPI mód " + std::to_string(mode) + ", " + grouped(speed_bps) +
           " bps, Master: " + hex_text(master_byte) + ", Slave: " + hex_text(slave_byte);
}

std::string exchange_json(const ExchangeSimulation& simulation)
{
    // Written by hand with two-space indents; each chart's JSON comes from chart_json at indent 4
    // so that it nests inside the array.
    std::string s = "{\n";
    s += "  \"format_version\": " + std::to_string(json_format_version) + ",\n";
    s += "  \"command\": \"exchange\",\n";
    s += "  \"mode\": " + std::to_string(simulation.mode) + ",\n";
    s += "  \"speed_bps\": " + std::to_string(simulation.speed_bps) + ",\n";
    s += "  \"sent\": {\"master\": " + std::to_string(simulation.master_sent) +
         ", \"slave\": " + std::to_string(simulation.slave_sent) + "},\n";
    s += "  \"charts\": [\n";
    bool first = true;
    for (const ChartModel* chart : {&simulation.summary, &simulation.master, &simulation.slave}) {
        // A comma goes before every chart but the first, so the array has no trailing comma.
        s += first ? "    " : ",\n    ";
        first = false;
        s += chart_json(*chart, 4);
    }
    s += "\n  ],\n";
    s += "  \"bit_time_us\": " + json_number(simulation.bit_time_us) + ",\n";
    s += "  \"received\": {\"master\": " + std::to_string(simulation.master_received) +
         ", \"slave\": " + std::to_string(simulation.slave_received) + "},\n";
    s += "  \"tables\": {\n    \"master\": " + bit_table_json(simulation.master_table) +
         ",\n    \"slave\": " + bit_table_json(simulation.slave_table) + "\n  },\n";
    s += "  \"message\": " + json_string(simulation.message) + "\n";
    return s + "}\n";
}

namespace {
std::string byte_text(std::uint8_t byte)
{
    return hex_text(byte) + " (" + std::to_string(byte) + ")";
}
} // namespace

std::string exchange_text(const ExchangeSimulation& simulation, int max_columns)
{
    // Unlike exchange_settings_text, this line writes the speed without grouping and adds the
    // clock settings of the mode.
    std::string s = "exchange: SPI mode " + std::to_string(simulation.mode) + " (" +
                    clock_settings_text(simulation.mode) + "), " + std::to_string(simulation.speed_bps) +
                    " bit/s, bit time " + json_number(simulation.bit_time_us) + " µs\n";
    s += "master sends " + byte_text(simulation.master_sent) + " on MOSI, slave sends " +
         byte_text(simulation.slave_sent) + " on MISO\n\n";
    s += chart_text({simulation.summary, simulation.master, simulation.slave}, max_columns);
    s += "\nmaster received " + byte_text(simulation.master_received) + ", slave received " +
         byte_text(simulation.slave_received) + "\n";
    return s + simulation.message + "\n";
}

std::string exchange_vcd(const ExchangeSimulation& simulation)
{
    return chart_vcd(simulation.summary, 1e6);
}

std::string exchange_csv(const ExchangeSimulation& simulation)
{
    return chart_csv(simulation.summary, 1);
}

std::string exchange_wavedrom(const ExchangeSimulation& simulation)
{
    return chart_wavedrom(simulation.summary, simulation.bit_time_us);
}

} // namespace tavrin
