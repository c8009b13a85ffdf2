#pragma once

#include "exchange/exchange_steps.h"
#include "packet/mode_traces.h"
#include "views/chart_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

inline constexpr std::string_view exchange_success_message = "Az adatkommunikáció sikeres.";

// What the exchange simulation reads from the window: each side's byte as its
// view shows it and the BIN text the bits come from, the master's mode and
// the speed of the bus.
struct ExchangeSettings {
    int master_byte = 0;
    std::string master_bin;
    int slave_byte = 0;
    std::string slave_bin;
    int mode = 0;
    long long speed_bps = 0;

    // Both bytes with their own BIN texts.
    static ExchangeSettings of_bytes(std::uint8_t master_byte, std::uint8_t slave_byte, int mode,
                                     long long speed_bps);
};

// Everything the exchange simulation shows after its button: the three
// charts with their series filled and their time axes at -T … 9T, and the
// result pages of both sides.
struct ExchangeSimulation {
    int master_sent = 0; // on MOSI
    int slave_sent = 0;  // on MISO
    int mode = 0;
    long long speed_bps = 0;
    double bit_time_us = 0;
    ChartModel summary;                 // tav_spi_avsz_chart
    ChartModel master;                  // tav_spi_avsz_master_chart
    ChartModel slave;                   // tav_spi_avsz_slave_chart
    int master_received = 0;            // the slave's byte
    int slave_received = 0;             // the master's byte
    std::array<BitRow, 8> master_table; // from the slave's BIN text
    std::array<BitRow, 8> slave_table;  // from the master's BIN text
    std::string message;
    std::vector<ExchangeStep> steps; // the exchange instant by instant
};

ExchangeSimulation simulate_exchange(const ExchangeSettings& settings);
// The same for two bytes with their own BIN texts.
ExchangeSimulation simulate_exchange(std::uint8_t master_byte, std::uint8_t slave_byte, int mode,
                                     long long speed_bps);

// "SPI mód 1, 1 000 000 bps, Master: A5h, Slave: 3Ch": the settings an
// exchange chart's title names.
std::string exchange_settings_text(int mode, long long speed_bps, int master_byte, int slave_byte);

// The documents of the command-line companion. The files of the bus lines
// hold the summary chart's lines, which are all of them.
std::string exchange_json(const ExchangeSimulation& simulation);
std::string exchange_text(const ExchangeSimulation& simulation, int max_columns = 100);
std::string exchange_vcd(const ExchangeSimulation& simulation);
std::string exchange_csv(const ExchangeSimulation& simulation);
std::string exchange_wavedrom(const ExchangeSimulation& simulation);

} // namespace tavrin
