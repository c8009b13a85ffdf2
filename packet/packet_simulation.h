#pragma once

#include "packet/mode_traces.h"
#include "views/chart_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// A chart of one byte in one SPI mode (a single-mode chart or the packet
// chart, which share their lanes): the recipe's data, clock and sampling
// series filled from the bits of a BIN text, titled with the mode and the
// byte's value.
ChartModel mode_chart(ChartModel recipe, int byte, std::string_view bin, int mode);

// The single-mode chart of a mode page showing a byte with its BIN text.
ChartModel single_mode_simulation(int byte, std::string_view bin, int mode);
ChartModel single_mode_simulation(std::uint8_t byte, int mode);

// Everything the packet simulation shows.
struct PacketSimulation {
    int sent = 0; // the display view's value
    int mode = 0;
    ChartModel chart;            // tav_spi_acsszim, its time axis as the recipe starts it
    std::array<BitRow, 8> table; // the bit table under the chart
};

// The packet of a byte: its bits come from the BIN text, as the page reads
// them from its view; `sent` is the value the page shows as sent.
PacketSimulation simulate_packet(int sent, std::string_view bin, int mode);
// The same for a byte and its own BIN text.
PacketSimulation simulate_packet(std::uint8_t byte, int mode);

// "CPOL 1, CPHA 0": idle level of the clock, and whether the data is sampled
// on the second clock edge of a bit cell rather than the first.
std::string clock_settings_text(int mode);

// A bit table as JSON: rows 1 to 8, three strings each.
std::string bit_table_json(const std::array<BitRow, 8>& rows);

// The documents of the command-line companion. The files of the bus lines
// count one bit cell as 1 µs.
std::string packet_json(const PacketSimulation& simulation);
std::string packet_text(const PacketSimulation& simulation, int max_columns = 100);
std::string packet_vcd(const PacketSimulation& simulation);
std::string packet_csv(const PacketSimulation& simulation);
std::string packet_wavedrom(const PacketSimulation& simulation);

} // namespace tavrin
