#pragma once

// Reading the command line of the companion: numbers, option lists, and the
// one-line error that bad input ends with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::cli {

inline constexpr std::string_view program = "tavrin-spi-cli";
inline constexpr std::string_view byte_range = "a byte from 0 to 255, decimal (165) or hexadecimal (0xA5)";
inline constexpr std::string_view mode_range = "an SPI mode from 0 to 3";
inline constexpr std::string_view format_range = "json, text or vcd";

std::string speed_range();

// Bad input: the message names the argument and what it may be.
struct UsageError {
    std::string message;
};

// An argument as the error line quotes it: control characters would break the line.
std::string shown(std::string_view text);

enum class Format { text, json, vcd };

// Decimal, or 0x and hexadecimal digits, within min to max; a UsageError otherwise.
long long number_in(std::string_view name, std::string_view text, long long min, long long max,
                    std::string_view range);
std::uint8_t byte_value(std::string_view name, std::string_view text);
int mode_value(std::string_view name, std::string_view text);
int speed_value(std::string_view name, std::string_view text);
Format format_value(std::string_view name, std::string_view text);

struct OptionSpec {
    std::string_view name;
    std::string range;
    bool required;
};

// The options of a command, each given at most once, in the order of the specs.
std::vector<std::optional<std::string>> read_options(std::string_view command,
                                                     const std::vector<std::string_view>& args,
                                                     const std::vector<OptionSpec>& specs);

} // namespace tavrin::cli
