/*
 * Fills the chart recipes with one byte's traces and turns the result into the packet simulation
 * and its exports. The int overloads take the BIN text and the value separately, as the window's
 * pages hold them. The uint8_t overloads derive the BIN text from the byte. The JSON, text, VCD,
 * CSV and WaveDrom writers read only the finished PacketSimulation.
 */
#include "packet/packet_simulation.h"

#include "packet/packet_charts.h"
#include "views/byte_text.h"
#include "views/csv_export.h"
#include "views/json_export.h"
#include "views/text_export.h"
#include "views/vcd_export.h"
#include "views/wavedrom_export.h"

namespace tavrin {

ChartModel mode_chart(ChartModel recipe, int byte, std::string_view bin, int mode)
{
    const ModeTraces traces = build_mode_traces(bin, mode);
    // at() throws if the recipe has fewer than three series; both recipes in packet_charts have
    // exactly three.
    recipe.series.at(0).append_all(traces.data);
    recipe.series.at(1).append_all(traces.clock);
    recipe.series.at(2).append_all(traces.sampling);
    // Mode 1 and byte 165, for example, give "SPI mód 1, Adat: " followed by hex_text(165).
    recipe.settings = "SPI mód " + std::to_string(mode) + ", Adat: " + hex_text(byte);
    return recipe;
}

ChartModel single_mode_simulation(int byte, std::string_view bin, int mode)
{
    return mode_chart(single_mode_chart(mode), byte, bin, mode);
}

ChartModel single_mode_simulation(std::uint8_t byte, int mode)
{
    return single_mode_simulation(byte, bin_text(byte), mode);
}

PacketSimulation simulate_packet(int sent, std::string_view bin, int mode)
{
    // sent and bin may disagree: the chart and the table follow bin, while the number shown
    // follows sent.
    return {sent, mode, mode_chart(packet_chart(), sent, bin, mode), bit_table_rows(bin)};
}

PacketSimulation simulate_packet(std::uint8_t byte, int mode)
{
    return simulate_packet(byte, bin_text(byte), mode);
}

std::string clock_settings_text(int mode)
{
    // Levels 0 and 1 make the comparisons exact: mode 2 gives {1, 1, 0}, whose idle level is 1 and
    // whose first half equals it, so the result is "CPOL 1, CPHA 0".
    const ClockLevels levels = clock_levels(mode, 0, 1);
    const bool cpol = levels.idle == 1;
    const bool cpha = levels.first_half != levels.idle;
    return std::string("CPOL ") + (cpol ? "1" : "0") + ", CPHA " + (cpha ? "1" : "0");
}

std::string bit_table_json(const std::array<BitRow, 8>& rows)
{
    std::string s = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A comma precedes every row but the first, so the array has no trailing comma.
        s += i ? ", " : "";
        s += "[" + json_string(rows[i].number) + ", " + json_string(rows[i].type) + ", " +
             json_string(rows[i].value) + "]";
    }
    return s + "]";
}

std::string packet_json(const PacketSimulation& simulation)
{
    std::string s = "{\n";
    s += "  \"format_version\": " + std::to_string(json_format_version) + ",\n";
    s += "  \"command\": \"packet\",\n";
    s += "  \"mode\": " + std::to_string(simulation.mode) + ",\n";
    s += "  \"charts\": [\n    " + chart_json(simulation.chart, 4) + "\n  ],\n";
    s += "  \"sent\": " + std::to_string(simulation.sent) + ",\n";
    s += "  \"table\": " + bit_table_json(simulation.table) + "\n";
    return s + "}\n";
}

std::string packet_text(const PacketSimulation& simulation, int max_columns)
{
    const int byte = simulation.sent;
    std::string s = "packet: " + hex_text(byte) + " (" + std::to_string(byte) + ", " + bin_text(byte) +
                    ") in SPI mode " + std::to_string(simulation.mode) + " (" +
                    clock_settings_text(simulation.mode) + "), most significant bit first\n\n";
    return s + chart_text({simulation.chart}, max_columns);
}

std::string packet_vcd(const PacketSimulation& simulation)
{
    return chart_vcd(simulation.chart, 1e6);
}

std::string packet_csv(const PacketSimulation& simulation)
{
    return chart_csv(simulation.chart, 1);
}

std::string packet_wavedrom(const PacketSimulation& simulation)
{
    return chart_wavedrom(simulation.chart, 1);
}

} // namespace tavrin
