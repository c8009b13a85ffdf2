#pragma once

#include "exchange/exchange_traces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct ExchangeSettings;

// What happens at one instant of an exchange.
enum class StepKind {
    ss_fall, // /SS falls: the master selects the slave
    setup,   // the first bit goes onto the data lines before the first clock edge
    sample,  // a sampling edge of SCLK: both sides read their input wire
    shift,   // a change edge of SCLK: both sides shift and put their next bit out
    ss_rise, // /SS rises: the transfer is over
};

// "ss_fall", "setup", "sample", "shift" or "ss_rise".
std::string_view step_kind_name(StepKind kind);

// The four bus lines just after an instant; true is the high level of the lane.
struct BusLevels {
    bool sclk = false;
    bool mosi = false;
    bool miso = false;
    bool ss = true;
    friend bool operator==(const BusLevels&, const BusLevels&) = default;
};

// One instant of the exchange and the state of both shift registers after it.
// Each register drives its output wire from bit 7 and takes the bit it read
// into bit 0 when it shifts, so after eight shifts the two bytes have changed
// places.
struct ExchangeStep {
    double t_us = 0; // exactly the x at which the charts draw this instant
    StepKind kind = StepKind::ss_fall;
    int clock = 0;       // the SCLK pulse (1 to 8) an edge belongs to; 0 off the clock
    bool rising = false; // direction of an SCLK or /SS edge
    BusLevels lines;
    bool bits_on_wires = false; // MOSI and MISO carry data bits, not the idle bus
    std::uint8_t master = 0;
    std::uint8_t slave = 0;
    int received = 0;     // low bits of each register that came from the other side
    bool shifted = false; // both registers moved by one at this instant
    // The bits read at a sampling edge: the master's from MISO, the slave's from MOSI.
    std::optional<int> master_captured;
    std::optional<int> slave_captured;
    std::string text; // the instant in the words of the mode table, in Hungarian
};

// The instants of an exchange in time order: /SS falling, the set-up of the
// first bit where the mode samples on the first clock edge, every SCLK edge,
// /SS rising. The times are taken from the SCLK, /SS and bit-change lists the
// charts draw, the levels and the bits sent from the lines as drawn.
std::vector<ExchangeStep> exchange_steps(double T, int mode, const ExchangeTraces& traces);
// The same from the settings the exchange simulation reads.
std::vector<ExchangeStep> exchange_steps(const ExchangeSettings& settings);

// The documents of the command-line companion: one object with the bit time
// and every step, or one line per step under a heading.
std::string steps_json(double bit_time_us, const std::vector<ExchangeStep>& steps);
std::string steps_text(const ExchangeSettings& settings, const std::vector<ExchangeStep>& steps);

// A register as eight binary digits, bit 7 first.
std::string register_text(std::uint8_t value);

} // namespace tavrin
