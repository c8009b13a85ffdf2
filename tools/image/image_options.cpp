/*
 * Turns the picture tool's arguments into an ImageRun: a picture request, a text to print, or a
 * usage error. read_image_run calls run and turns any UsageError into status 2, with the program
 * name in front. run rewrites -o, answers help and version, and passes packet or exchange to a
 * builder. The builder reads the shared cli options plus the three picture options, simulates the
 * chart and settles the output path and format. Each check throws UsageError, so the first bad
 * argument ends the reading with one message.
 */
#include "tools/image/image_options.h"

#include "exchange/exchange_simulation.h"
#include "packet/packet_simulation.h"
#include "tools/cli/cli_options.h"

#include <cctype>

namespace tavrin::image {

using cli::UsageError;

// Returned as out with status 0 for --help given alone or right after packet or exchange.
const std::string_view help_text =
    R"(tavrin-spi-image: draws a chart of ZEPRA TAVRIN-SPI as a picture for a
handout, as the window saves it with "Mentés képként…": the chart with its
lane labels on the left and a title with the settings on top.

Usage:
  tavrin-spi-image packet --byte VALUE --mode M [--chart packet|mode]
                          [--format png|svg] -o FILE
  tavrin-spi-image exchange --master VALUE --slave VALUE --mode M --speed BPS
                            [--chart summary|master|slave]
                            [--format png|svg] -o FILE
  tavrin-spi-image --help | --version

  VALUE, M and BPS as for tavrin-spi-cli (see tavrin-spi-cli --help).
  --chart   packet: the assembled packet (default) or mode: the chart of the
            mode's page under "Egyszerűsített nézet";
            exchange: summary (default, "Adatkommunikáció összefoglalása"),
            master or slave
  --format  png or svg; by default the ending of FILE (.png or .svg)
  -o FILE   the picture to write (also --output FILE); an existing file is
            replaced only once the new one is complete

Runs without a display: unless QT_QPA_PLATFORM says otherwise, it draws on
Qt's offscreen platform.

Exit status: 0 on success; 2 on bad arguments, with one line on standard
error naming the argument and its allowed values; 1 when the file cannot be
written, with one line on standard error saying why.
)";

namespace {

// Used both in the option specs and in the error messages, so the allowed values read the same in
// both places.
constexpr std::string_view picture_formats = "png or svg";
constexpr std::string_view output_range = "a file to write the picture to (-o FILE)";

// The order sets the indexes the builders read from extra: 0 is --chart, 1 is --format, 2 is
// --output.
std::vector<cli::OptionSpec> picture_options(std::string_view charts)
{
    return {{"--chart", std::string(charts), false},
            {"--format", std::string(picture_formats), false},
            {"--output", std::string(output_range), true}};
}

// Only the characters of text are lowered, so ending must be written in lower case; 'Chart.SVG'
// ends with '.svg'.
bool ends_with(std::string_view text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + i])) != ending[i])
            return false;
    return true;
}

// The format asked for, or the one the file's ending names; the two must agree.
PictureFormat picture_format(const std::optional<std::string>& asked, std::string_view path)
{
    const std::optional<PictureFormat> by_ending = ends_with(path, ".png")   ? PictureFormat::png
                                                   : ends_with(path, ".svg") ? PictureFormat::svg
                                                                             : std::optional<PictureFormat>();
    // With no --format the ending decides: 'out.png' gives png, while 'out' is an error because
    // nothing names a format.
    if (!asked) {
        if (!by_ending)
            throw UsageError{"--format is missing and '" + cli::shown(path) +
                             "' ends in neither .png nor .svg; give --format " +
                             std::string(picture_formats)};
        return *by_ending;
    }
    PictureFormat format;
    // Formats written by the companion program get a message pointing there, not the general
    // rejection.
    if (*asked == "png")
        format = PictureFormat::png;
    else if (*asked == "svg")
        format = PictureFormat::svg;
    else if (*asked == "json" || *asked == "text" || *asked == "vcd" || *asked == "csv" ||
             *asked == "wavedrom")
        throw UsageError{"--format: " + *asked + " is written by " + std::string(cli::program) + "; give " +
                         std::string(picture_formats)};
    else
        throw UsageError{"--format: '" + cli::shown(*asked) + "' is not a picture format; give " +
                         std::string(picture_formats)};
    // A file with no known ending takes the asked format as it is: --format svg with 'out' gives
    // svg. Only a contradicting ending, such as 'out.png', fails.
    if (by_ending && *by_ending != format)
        throw UsageError{"--format " + *asked + " does not match the ending of '" + cli::shown(path) +
                         "'; give a file ending in ." + *asked + " or leave --format out"};
    return format;
}

// Expects the value to be present; only an empty file name is rejected here.
std::string output_path(const std::optional<std::string>& value)
{
    if (value->empty())
        throw UsageError{"--output: the file name is empty; give " + std::string(output_range)};
    return *value;
}

PictureRequest packet_picture(const std::vector<std::string_view>& args)
{
    constexpr std::string_view charts = "packet or mode";
    const cli::PacketOptions options = cli::packet_options("packet", args, picture_options(charts));
    // extra[0] is --chart; when it is left out, the assembled packet is drawn.
    const std::string chart = options.extra[0].value_or("packet");
    PictureRequest request;
    if (chart == "packet")
        request.chart = simulate_packet(options.byte, options.mode).chart;
    else if (chart == "mode")
        request.chart = single_mode_simulation(options.byte, options.mode);
    else
        throw UsageError{"--chart: '" + cli::shown(chart) + "' is not a chart of packet; give " +
                         std::string(charts)};
    request.path = output_path(options.extra[2]);
    request.format = picture_format(options.extra[1], request.path);
    return request;
}

PictureRequest exchange_picture(const std::vector<std::string_view>& args)
{
    constexpr std::string_view charts = "summary, master or slave";
    const cli::ExchangeOptions options = cli::exchange_options("exchange", args, picture_options(charts));
    const std::string chart = options.extra[0].value_or("summary");
    if (chart != "summary" && chart != "master" && chart != "slave")
        throw UsageError{"--chart: '" + cli::shown(chart) + "' is not a chart of exchange; give " +
                         std::string(charts)};
    // Path and format are checked before simulate_exchange, so a bad file name fails without
    // running the simulation.
    PictureRequest request;
    request.path = output_path(options.extra[2]);
    request.format = picture_format(options.extra[1], request.path);
    ExchangeSimulation simulation = simulate_exchange(options.settings);
    // The chosen chart is moved out of the simulation, which is not used afterwards; any chart
    // other than master or slave was already narrowed to summary.
    request.chart = chart == "master"  ? std::move(simulation.master)
                    : chart == "slave" ? std::move(simulation.slave)
                                       : std::move(simulation.summary);
    return request;
}

ImageRun run(const std::vector<std::string_view>& given)
{
    constexpr std::string_view commands = "packet or exchange (see --help)";
    // -o is the short form every picture tool knows.
    std::vector<std::string_view> args;
    // Every '-o' is replaced wherever it stands, including as the value of another option.
    for (const std::string_view arg : given)
        args.push_back(arg == "-o" ? std::string_view("--output") : arg);
    if (args.empty())
        throw UsageError{"no command given; give " + std::string(commands)};
    // Help is answered here only when it is the sole argument; with more after it, it falls
    // through to the unknown-command error.
    if (args.size() == 1 && cli::is_help(args[0]))
        return {0, std::string(help_text), {}, {}};
    // --version must be the only argument; anything after it is reported by name.
    if (cli::is_version(args[0])) {
        if (args.size() > 1)
            throw UsageError{"--version stands alone; '" + cli::shown(args[1]) +
                             "' is one argument too many"};
        return {0, std::string(program) + " " + std::string(cli::version) + "\n", {}, {}};
    }
    // rest drops the command word and is what the builders read.
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    if (args[0] == "packet" || args[0] == "exchange") {
        if (rest.size() == 1 && cli::is_help(rest[0]))
            return {0, std::string(help_text), {}, {}};
        return {0, {}, {}, args[0] == "packet" ? packet_picture(rest) : exchange_picture(rest)};
    }
    // Commands the companion knows but that draw no chart get a message saying where to go,
    // instead of "unknown command".
    if (args[0] == "byte" || args[0] == "steps")
        throw UsageError{args[0] == "byte"
                             ? "byte draws no chart; " + std::string(cli::program) + " byte writes it"
                             : "steps draws no chart; the exchange chart shows the same instants"};
    throw UsageError{"unknown command '" + cli::shown(args[0]) + "'; give " + std::string(commands)};
}

} // namespace

ImageRun read_image_run(const std::vector<std::string_view>& args)
{
    // Only UsageError is caught; it becomes status 2, one line '<program>: message' on err, and no
    // picture.
    try {
        return run(args);
    } catch (const UsageError& e) {
        return {2, {}, std::string(program) + ": " + e.message + "\n", {}};
    }
}

} // namespace tavrin::image
