// The walk-through of an exchange as the command-line companion writes it.
#include "exchange/exchange_simulation.h"
#include "exchange/exchange_steps.h"
#include "packet/packet_simulation.h"
#include "views/bus_lines.h"
#include "views/byte_text.h"
#include "views/json_export.h"

#include <cstdio>

namespace tavrin {

namespace {

std::string level(bool high)
{
    // Bus levels are written as the digits 1 and 0, both in the JSON objects and in the text
    // table.
    return high ? "1" : "0";
}

std::string lines_json(const BusLevels& l)
{
    // The lines go in the fixed order SCLK, MOSI, MISO, /SS; a comma goes before each pair once s
    // holds more than the opening brace.
    std::string s = "{";
    const std::pair<std::string_view, bool> lines[] = {
        {wire::sclk, l.sclk}, {wire::mosi, l.mosi}, {wire::miso, l.miso}, {wire::slave_select, l.ss}};
    for (const auto& [name, high] : lines)
        s += (s.size() > 1 ? ", " : "") + json_string(name) + ": " + level(high);
    return s + "}";
}

// Six significant digits: a handout needs no more, and a time summed from
// half bit times shows as 0.06, not 0.060000000000000005.
std::string readable_time(double t)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", t);
    return buffer;
}

std::string right(const std::string& s, std::size_t width)
{
    // Pads on the left up to width; a longer string is returned whole, which shifts the rest of
    // its table row. left below pads on the right the same way.
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string left(const std::string& s, std::size_t width)
{
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string byte_words(int byte)
{
    return hex_text(byte) + " (" + std::to_string(byte) + ")";
}

} // namespace

std::string steps_json(double bit_time_us, const std::vector<ExchangeStep>& steps)
{
    // The document opens with the format version and the bit time, then holds one object per step
    // with its time, kind, line levels, both register values and text.
    std::string s = "{\n  \"format_version\": " + std::to_string(json_format_version) +
                    ",\n  \"command\": \"steps\",\n  \"bit_time_us\": " + json_number(bit_time_us) +
                    ",\n  \"steps\": [";
    bool first = true;
    for (const ExchangeStep& step : steps) {
        s += first ? "\n    " : ",\n    ";
        first = false;
        s +=
            "{\"t_us\": " + json_number(step.t_us) + ", \"kind\": " + json_string(step_kind_name(step.kind)) +
            ", \"lines\": " + lines_json(step.lines) + ", \"master\": \"" + register_text(step.master) +
            "\", \"slave\": \"" + register_text(step.slave) + "\", \"text\": " + json_string(step.text) + "}";
    }
    // An empty list closes as "[]" on the same line; otherwise the closing bracket gets a line of
    // its own.
    return s + (steps.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string steps_text(const ExchangeSettings& settings, const std::vector<ExchangeStep>& steps)
{
    // The bit time is computed again from the speed with the same bit_time_us, so it matches
    // simulate_exchange's T for the same settings.
    const double T = bit_time_us(static_cast<double>(settings.speed_bps));
    std::string s = "steps: SPI mode " + std::to_string(settings.mode) + " (" +
                    clock_settings_text(settings.mode) + "), " + std::to_string(settings.speed_bps) +
                    " bit/s, bit time " + json_number(T) + " µs\n";
    s += "master sends " + byte_words(settings.master_byte) + " on MOSI, slave sends " +
         byte_words(settings.slave_byte) + " on MISO\n\n";
    // The header's columns match the widths used below: 4 for the number, 10 for the time, 8 for
    // the kind, 5 for each of SCLK, MOSI and MISO, and 4 for /SS.
    s += "step    t (µs)  kind     SCLK MOSI MISO /SS  master    slave\n";
    int number = 0;
    for (const ExchangeStep& step : steps) {
        // Steps are numbered from 1 in list order; the number is only counted here, not stored in
        // the step.
        s += right(std::to_string(++number), 4) + right(readable_time(step.t_us), 10) + "  " +
             left(std::string(step_kind_name(step.kind)), 8) + right(level(step.lines.sclk), 5) +
             right(level(step.lines.mosi), 5) + right(level(step.lines.miso), 5) +
             right(level(step.lines.ss), 4) + "  " + register_text(step.master) + "  " +
             register_text(step.slave) + "  " + step.text + "\n";
    }
    return s;
}

} // namespace tavrin
