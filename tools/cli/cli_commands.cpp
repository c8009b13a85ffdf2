/*
 * Turns the companion's arguments into one finished document for each of four commands: byte,
 * packet, exchange and steps. run settles --version and --help first, then finds the command by
 * name in a fixed table and passes it the arguments after the name. Each command reads its own
 * options, runs the simulation and returns the whole output as a string, so no command writes
 * anything itself. Any bad argument is thrown as UsageError from the option readers and is caught
 * only in run_cli, which turns it into status 2 and one line for standard error.
 */
#include "tools/cli/cli_commands.h"

#include "exchange/exchange_simulation.h"
#include "packet/packet_simulation.h"
#include "tools/cli/cli_help.h"
#include "tools/cli/cli_options.h"
#include "views/byte_text.h"
#include "views/windows1250_table.h"

namespace tavrin::cli {

namespace {

// Takes exactly one VALUE. For 0 the display text is empty, so the last line is "ASCII " with
// nothing after the space.
std::string byte_command(const std::vector<std::string_view>& args)
{
    if (args.empty())
        throw UsageError{"byte: VALUE is missing; give " + std::string(byte_range)};
    if (args.size() > 1)
        throw UsageError{"byte: unexpected argument '" + shown(args[1]) + "'; byte takes one VALUE, " +
                         std::string(byte_range)};
    const std::uint8_t v = byte_value("VALUE", args[0]);
    return "DEC " + std::to_string(v) + "\nHEX " + hex_text(v) + "\nBIN " + bin_text(v) + "\nASCII " +
           windows1250_display_text(v) + "\n";
}

std::string packet_command(const std::vector<std::string_view>& args)
{
    // The packet's own --byte and --mode come first in the spec list, so --format is the only
    // extra and lands in extra[0]. It is optional, and without it the text document is made.
    const PacketOptions options =
        packet_options("packet", args, {{"--format", std::string(format_range), false}});
    const Format format = options.extra[0] ? format_value("--format", *options.extra[0]) : Format::text;
    const PacketSimulation simulation = simulate_packet(options.byte, options.mode);
    // Text leaves the switch, and the text document built after it is also what any value not
    // listed here would get.
    switch (format) {
    case Format::json:
        return packet_json(simulation);
    case Format::vcd:
        return packet_vcd(simulation);
    case Format::csv:
        return packet_csv(simulation);
    case Format::wavedrom:
        return packet_wavedrom(simulation);
    case Format::text:
        break;
    }
    return packet_text(simulation);
}

// Built the same way as packet_command, with the exchange's four required options in front of
// --format.
std::string exchange_command(const std::vector<std::string_view>& args)
{
    const ExchangeOptions options =
        exchange_options("exchange", args, {{"--format", std::string(format_range), false}});
    const Format format = options.extra[0] ? format_value("--format", *options.extra[0]) : Format::text;
    const ExchangeSimulation simulation = simulate_exchange(options.settings);
    switch (format) {
    case Format::json:
        return exchange_json(simulation);
    case Format::vcd:
        return exchange_vcd(simulation);
    case Format::csv:
        return exchange_csv(simulation);
    case Format::wavedrom:
        return exchange_wavedrom(simulation);
    case Format::text:
        break;
    }
    return exchange_text(simulation);
}

// Steps take only json or text, so the word is checked here as it stands instead of through
// format_value, and it is checked before the simulation runs.
std::string steps_command(const std::vector<std::string_view>& args)
{
    constexpr std::string_view step_formats = "json or text";
    const ExchangeOptions options =
        exchange_options("steps", args, {{"--format", std::string(step_formats), false}});
    const std::string_view format = options.extra[0] ? std::string_view(*options.extra[0]) : "text";
    if (format != "text" && format != "json")
        throw UsageError{"--format: '" + shown(format) + "' is not a format of steps; give " +
                         std::string(step_formats)};
    const ExchangeSimulation simulation = simulate_exchange(options.settings);
    if (format == "json")
        return steps_json(simulation.bit_time_us, simulation.steps);
    // The text form also needs the settings, while the json form takes only the bit time beside
    // the steps.
    return steps_text(options.settings, simulation.steps);
}

// A command's name and the function that turns the arguments after the name into the document.
struct Command {
    std::string_view name;
    std::string (*run)(const std::vector<std::string_view>& args);
};

constexpr Command commands[] = {
    {"byte", byte_command},
    {"packet", packet_command},
    {"exchange", exchange_command},
    {"steps", steps_command},
};

// Linear search over the four entries; gives null for an unknown name.
const Command* find_command(std::string_view name)
{
    for (const Command& command : commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

std::string run(const std::vector<std::string_view>& args)
{
    constexpr std::string_view command_names = "byte, packet, exchange or steps (see --help)";
    if (args.empty())
        throw UsageError{"no command given; give " + std::string(command_names)};
    // --version is settled before help and command lookup, and it must stand alone.
    if (is_version(args[0])) {
        if (args.size() > 1)
            throw UsageError{"--version stands alone; '" + shown(args[1]) + "' is one argument too many"};
        return std::string(program) + " " + std::string(version) + "\n";
    }
    // Help is asked for alone, or beside a command that exists ("exchange
    // --help", "--help exchange"); beside anything else it is bad input.
    const std::string_view name = is_help(args[0]) && args.size() == 2 ? args[1] : args[0];
    // --help alone gives the general help without any lookup.
    if (is_help(args[0]) && args.size() == 1)
        return std::string(help_text);
    const Command* command = find_command(name);
    if (!command)
        throw UsageError{"unknown command '" + shown(name) + "'; give " + std::string(command_names)};
    // Trace: "--help exchange" looks up exchange, and "exchange --help" does too; both give the
    // one general help text, while "--help foo" fails as an unknown command. With three or more
    // arguments this is skipped, so the command receives --help as an ordinary argument.
    if (args.size() == 2 && (is_help(args[0]) || is_help(args[1])))
        return std::string(help_text);
    return command->run({args.begin() + 1, args.end()});
}

} // namespace

// Only UsageError becomes status 2; any other exception passes on to the caller. On success err is
// empty, and on a usage error out is empty.
CliResult run_cli(const std::vector<std::string_view>& args)
{
    try {
        return {0, run(args), {}};
    } catch (const UsageError& e) {
        return {2, {}, std::string(program) + ": " + e.message + "\n"};
    }
}

} // namespace tavrin::cli
