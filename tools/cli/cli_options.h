#pragma once

// Reading the command line of the companion: numbers, option lists, and the
// one-line error that bad input ends with.
#include "exchange/exchange_simulation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::cli {

inline constexpr std::string_view program = "tavrin-spi-cli";
// The program that draws the charts as pictures, with the same commands.
inline constexpr std::string_view image_program = "tavrin-spi-image";
// The version of the program, as --version prints it after the program's name.
extern const std::string_view version;
inline constexpr std::string_view byte_range = "a byte from 0 to 255, decimal (165) or hexadecimal (0xA5)";
inline constexpr std::string_view mode_range = "an SPI mode from 0 to 3";
inline constexpr std::string_view format_range = "json, text, vcd, csv or wavedrom";

std::string speed_range();

// Bad input: the message names the argument and what it may be.
struct UsageError {
    std::string message;
};

// An argument as the error line quotes it: control characters would break the line.
std::string shown(std::string_view text);

enum class Format { text, json, vcd, csv, wavedrom };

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

// The options of the commands that simulate: those that set up the
// simulation, then the command's own `extra` ones, whose values come in the
// order of their specs.
struct PacketOptions {
    std::uint8_t byte = 0;
    int mode = 0;
    std::vector<std::optional<std::string>> extra;
};
PacketOptions packet_options(std::string_view command, const std::vector<std::string_view>& args,
                             const std::vector<OptionSpec>& extra);

struct ExchangeOptions {
    ExchangeSettings settings;
    std::vector<std::optional<std::string>> extra;
};
ExchangeOptions exchange_options(std::string_view command, const std::vector<std::string_view>& args,
                                 const std::vector<OptionSpec>& extra);

// "--help" or "-h"; "--version".
bool is_help(std::string_view arg);
bool is_version(std::string_view arg);

} // namespace tavrin::cli
