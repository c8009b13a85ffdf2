// The command-line companion on any argument vector: the input is split at NUL
// bytes into arguments, as a shell hands them over. Whatever comes, the run ends
// with status 0 and a well-formed document, or status 2 and one line of error.
#include "app/rtf_reader.h"
#include "fuzz/fuzz_check.h"
#include "tools/cli/cli_commands.h"
#include "views/utf8.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tavrin;

namespace {

// Every error line must begin with this prefix, and more than the prefix and a newline must follow
// it.
constexpr std::string_view error_start = "tavrin-spi-cli: ";
// The width that the text waveforms and every other text output keep to.
constexpr int max_columns = 100;

// Empty input gives no arguments at all. Otherwise n NUL bytes give n + 1 arguments, so a trailing
// NUL adds a final empty one: "a\0b\0" gives "a", "b" and "".
std::vector<std::string_view> split_arguments(std::string_view input)
{
    std::vector<std::string_view> args;
    if (input.empty())
        return args;
    for (;;) {
        const std::size_t nul = input.find('\0');
        args.push_back(input.substr(0, nul));
        if (nul == std::string_view::npos)
            return args;
        input.remove_prefix(nul + 1);
    }
}

// The value of --format as the run took it; text when none was given.
std::string_view requested_format(const std::vector<std::string_view>& args)
{
    // The search starts at index 1 because index 0 is the argument that check_json compares with
    // the command field. The first form found wins. A bare --format in last place has no value and
    // is skipped.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with("--format="))
            return args[i].substr(9);
        if (args[i] == "--format" && i + 1 < args.size())
            return args[i + 1];
    }
    return "text";
}

std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Empty text gives no lines. Text whose last line lacks a newline breaks the promise.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        FUZZ_REQUIRE(end != std::string_view::npos, "every line of the output ends in a newline");
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

void check_json(std::string_view out, std::string_view command)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(out.data(), qsizetype(out.size())), &error);
    FUZZ_REQUIRE(error.error == QJsonParseError::NoError, "json output is valid JSON");
    FUZZ_REQUIRE(doc.isObject(), "json output is one object");
    FUZZ_REQUIRE(doc.object().value(QStringLiteral("command")).toString().toStdString() == command,
                 "the object names its command");
}

bool is_vcd_value(std::string_view line)
{
    // A value change here is one value character followed by a single identifier character. "1!"
    // passes, while "1#" fails because # starts a time and $ starts a keyword.
    return line.size() == 2 && (line[0] == '0' || line[0] == '1' || line[0] == 'x') && line[1] > ' ' &&
           line[1] != '#' && line[1] != '$';
}

void check_vcd(std::string_view out)
{
    const std::vector<std::string_view> lines = lines_of(out);
    const auto definitions_end = std::find(lines.begin(), lines.end(), "$enddefinitions $end");
    FUZZ_REQUIRE(definitions_end != lines.end(), "a dump declares its wires");
    // front() has a line to read because the search above found one.
    FUZZ_REQUIRE(lines.front().starts_with("$version"), "a dump starts with its header");
    long long last_time = -1;
    bool in_dumpvars = false;
    // Only lines after $enddefinitions are checked. $dumpvars opens the initial values and $end
    // closes them.
    for (auto it = definitions_end + 1; it != lines.end(); ++it) {
        const std::string_view line = *it;
        if (line == "$dumpvars" || line == "$end") {
            in_dumpvars = line == "$dumpvars";
            continue;
        }
        if (line.starts_with('#')) {
            // Digits only, so "#12" reads as 12 and a bare "#" or "#1a" breaks the promise.
            FUZZ_REQUIRE(line.size() > 1 && line.find_first_not_of("0123456789", 1) == std::string_view::npos,
                         "a time is a whole number");
            const long long time = std::stoll(std::string(line.substr(1)));
            // Strictly increasing: two times that are equal fail.
            FUZZ_REQUIRE(time > last_time, "times of a dump only go forward");
            last_time = time;
            continue;
        }
        // Outside $dumpvars a value needs a time before it.
        FUZZ_REQUIRE(is_vcd_value(line) && (last_time >= 0 || in_dumpvars), "a value change names one wire");
    }
}

// A header row, then rows of as many fields, the first a time that only goes forward.
void check_csv(std::string_view out)
{
    const std::vector<std::string_view> lines = lines_of(out);
    FUZZ_REQUIRE(!lines.empty() && lines.front().starts_with("time_us,"), "a table starts with its header");
    // Every comma counts, so rows must agree on the comma count plus one.
    const auto fields = [](std::string_view line) { return std::count(line.begin(), line.end(), ',') + 1; };
    // The start lies below any time, so the first row always passes. Equal times are allowed here,
    // unlike in a dump.
    double last_time = -1e300;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        FUZZ_REQUIRE(fields(lines[i]) == fields(lines.front()), "every row has a field per column");
        // The time is the text before the first comma.
        const double time = std::stod(std::string(lines[i].substr(0, lines[i].find(','))));
        FUZZ_REQUIRE(time >= last_time, "times of a table only go forward");
        last_time = time;
    }
}

// WaveJSON: one object with its signals.
void check_wavedrom(std::string_view out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(out.data(), qsizetype(out.size())), &error);
    FUZZ_REQUIRE(error.error == QJsonParseError::NoError, "a WaveJSON document is valid JSON");
    FUZZ_REQUIRE(doc.isObject() && doc.object().value(QStringLiteral("signal")).isArray(),
                 "a WaveJSON document lists its signals");
}

void check_text(std::string_view out)
{
    // text_columns measures the line's displayed width against max_columns.
    for (const std::string_view line : lines_of(out))
        FUZZ_REQUIRE(text_columns(line) <= max_columns, "no line of text is wider than 100 columns");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> args =
        split_arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    const cli::CliResult result = cli::run_cli(args);

    // Status 2 is the error path: nothing may appear on standard output, and standard error must
    // hold exactly one line.
    if (result.status == 2) {
        FUZZ_REQUIRE(result.out.empty(), "bad input writes nothing on standard output");
        FUZZ_REQUIRE(result.err.starts_with(error_start), "the error line names the program");
        FUZZ_REQUIRE(result.err.ends_with('\n') &&
                         std::count(result.err.begin(), result.err.end(), '\n') == 1,
                     "the error is exactly one line");
        FUZZ_REQUIRE(result.err.size() > error_start.size() + 1, "the error line says what is wrong");
        return 0;
    }
    FUZZ_REQUIRE(result.status == 0, "the status is 0 or 2");
    FUZZ_REQUIRE(result.err.empty(), "a run that succeeds writes nothing on standard error");
    FUZZ_REQUIRE(!result.out.empty(), "a run that succeeds writes its document");
    FUZZ_REQUIRE(rtf::is_valid_utf8(result.out), "the output is UTF-8");

    // Help anywhere in the arguments is checked as text, whatever --format says.
    const bool help =
        std::any_of(args.begin(), args.end(), [](std::string_view a) { return a == "--help" || a == "-h"; });
    const std::string_view format = help ? "text" : requested_format(args);
    // An unknown format falls through to the text check.
    if (format == "json")
        check_json(result.out, args.front());
    else if (format == "vcd")
        check_vcd(result.out);
    else if (format == "csv")
        check_csv(result.out);
    else if (format == "wavedrom")
        check_wavedrom(result.out);
    else
        check_text(result.out);
    return 0;
}
