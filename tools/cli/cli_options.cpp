/*
 * Turns the companion's raw arguments into checked values. read_options matches each "--name
 * value" or "--name=value" against a list of OptionSpec and returns one optional string per spec,
 * in the list's order. packet_options and exchange_options put their required options first,
 * append the command's extras, and convert the leading values with byte_value, mode_value and
 * speed_value, which all go through number_in and parse_number. Every failure throws UsageError
 * with a message that names the argument and its allowed values, and any text the user typed is
 * passed through shown first.
 */
#include "tools/cli/cli_options.h"

#include "exchange/speed_settings.h"

#include <charconv>

namespace tavrin::cli {

// Built at run time from minimum_speed_bps and maximum_speed_bps, the same constants speed_value
// checks, so the message and the check agree.
std::string speed_range()
{
    return "a speed from " + std::to_string(minimum_speed_bps) + " to " + std::to_string(maximum_speed_bps) +
           " bits per second";
}

// Replaces each byte below 0x20, and DEL, with '?', so "a\nb" is shown as "a?b". Bytes from 0x80
// up are kept, which leaves UTF-8 text whole.
std::string shown(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return s;
}

namespace {

// too_large is kept apart from not_a_number so that a long string of digits gets the out-of-range
// message.
enum class Number { ok, not_a_number, too_large };

// Decimal digits, or 0x and hexadecimal digits; no sign, no blanks, nothing after.
Number parse_number(std::string_view text, unsigned long long& value)
{
    int base = 10;
    // A leading 0x or 0X switches to base 16 and is removed; "0x" alone is then empty and is not a
    // number.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return Number::not_a_number;
    // from_chars into an unsigned value rejects a sign or a leading blank at the first character.
    // Trailing text is caught by the end check: "12a" stops after 12. A number with too many
    // digits still consumes every digit, so it passes the end check and is reported as too_large.
    // Because the end check comes first, "99999999999999999999x" is not a number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (end != text.data() + text.size())
        return Number::not_a_number;
    if (error == std::errc::result_out_of_range)
        return Number::too_large;
    if (error != std::errc())
        return Number::not_a_number;
    return Number::ok;
}

} // namespace

// The comparison is done in unsigned long long, so min and max are expected to be 0 or more. For a
// byte, 256 fails the max check and gives the out-of-range message. The not-a-number message
// quotes the text; the out-of-range message does not.
long long number_in(std::string_view name, std::string_view text, long long min, long long max,
                    std::string_view range)
{
    unsigned long long value = 0;
    const Number n = parse_number(text, value);
    if (n == Number::not_a_number)
        throw UsageError{std::string(name) + ": '" + shown(text) + "' is not a number; give " +
                         std::string(range)};
    if (n == Number::too_large || value < static_cast<unsigned long long>(min) ||
        value > static_cast<unsigned long long>(max))
        throw UsageError{std::string(name) + ": " + shown(text) + " is out of range; give " +
                         std::string(range)};
    return static_cast<long long>(value);
}

std::uint8_t byte_value(std::string_view name, std::string_view text)
{
    // The range check in number_in keeps the narrowing exact.
    return static_cast<std::uint8_t>(number_in(name, text, 0, 255, byte_range));
}

int mode_value(std::string_view name, std::string_view text)
{
    return static_cast<int>(number_in(name, text, 0, 3, mode_range));
}

int speed_value(std::string_view name, std::string_view text)
{
    return static_cast<int>(number_in(name, text, minimum_speed_bps, maximum_speed_bps, speed_range()));
}

// Only the exact lower-case words match, so "JSON" is not a format. png and svg are picked out
// from other unknown words and point to the image program instead.
Format format_value(std::string_view name, std::string_view text)
{
    constexpr std::pair<std::string_view, Format> formats[] = {{"text", Format::text},
                                                               {"json", Format::json},
                                                               {"vcd", Format::vcd},
                                                               {"csv", Format::csv},
                                                               {"wavedrom", Format::wavedrom}};
    for (const auto& [word, format] : formats)
        if (text == word)
            return format;
    if (text == "png" || text == "svg")
        throw UsageError{std::string(name) + ": " + std::string(text) + " pictures are drawn by " +
                         std::string(image_program) +
                         ", which takes the same command and options and -o FILE"};
    throw UsageError{std::string(name) + ": '" + shown(text) + "' is not a format; give " +
                     std::string(format_range)};
}

std::vector<std::optional<std::string>> read_options(std::string_view command,
                                                     const std::vector<std::string_view>& args,
                                                     const std::vector<OptionSpec>& specs)
{
    // Joins the option names for messages: with three specs, i=0 adds "", i=1 adds ", " and i=2
    // adds " and ", giving "--byte, --mode and --format".
    std::string names;
    for (std::size_t i = 0; i < specs.size(); ++i)
        names += std::string(i == 0                  ? ""
                             : i + 1 == specs.size() ? " and "
                                                     : ", ") +
                 std::string(specs[i].name);
    const std::string where = std::string(command) + ": ";

    std::vector<std::optional<std::string>> values(specs.size());
    // Every argument must start with "--". The name runs up to the first '='. The value is what
    // follows '=', or else the next argument if that does not start with "--". So "--mode -1"
    // takes "-1" and fails later as not a number, "--mode --byte" fails as needing a value, and
    // "--mode=" stores an empty value, which later fails as not a number.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--"))
            throw UsageError{where + "unexpected argument '" + shown(arg) + "'; " + std::string(command) +
                             " takes " + names};
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        std::size_t k = 0;
        // The spec's index, not the argument's position, chooses the slot, so values come back in
        // spec order whatever order the options were typed in.
        while (k < specs.size() && specs[k].name != name)
            ++k;
        if (k == specs.size())
            throw UsageError{where + "unknown option '" + shown(name) + "'; " + std::string(command) +
                             " takes " + names};
        // A repeated option is an error even when both values are the same.
        if (values[k])
            throw UsageError{where + std::string(name) + " is given twice; give it once, " + specs[k].range};
        if (equals != std::string_view::npos)
            values[k] = std::string(arg.substr(equals + 1));
        else if (i + 1 < args.size() && !args[i + 1].starts_with("--"))
            values[k] = std::string(args[++i]);
        else
            throw UsageError{where + std::string(name) + " needs a value: " + specs[k].range};
    }
    // Missing required options are reported only after every given argument has been read, so an
    // error in an argument is reported first.
    for (std::size_t k = 0; k < specs.size(); ++k)
        if (specs[k].required && !values[k])
            throw UsageError{where + std::string(specs[k].name) + " is missing; give " + specs[k].range};
    return values;
}

PacketOptions packet_options(std::string_view command, const std::vector<std::string_view>& args,
                             const std::vector<OptionSpec>& extra)
{
    std::vector<OptionSpec> specs = {{"--byte", std::string(byte_range), true},
                                     {"--mode", std::string(mode_range), true}};
    specs.insert(specs.end(), extra.begin(), extra.end());
    auto values = read_options(command, args, specs);
    PacketOptions options;
    // Both slots are required, so read_options has already made sure they hold a value; the extras
    // keep the order of extra.
    options.byte = byte_value("--byte", *values[0]);
    options.mode = mode_value("--mode", *values[1]);
    options.extra.assign(values.begin() + 2, values.end());
    return options;
}

ExchangeOptions exchange_options(std::string_view command, const std::vector<std::string_view>& args,
                                 const std::vector<OptionSpec>& extra)
{
    std::vector<OptionSpec> specs = {{"--master", std::string(byte_range), true},
                                     {"--slave", std::string(byte_range), true},
                                     {"--mode", std::string(mode_range), true},
                                     {"--speed", speed_range(), true}};
    specs.insert(specs.end(), extra.begin(), extra.end());
    auto values = read_options(command, args, specs);
    // Values are converted in spec order, so with a bad --master and a bad --slave only --master
    // is reported.
    const std::uint8_t master = byte_value("--master", *values[0]);
    const std::uint8_t slave = byte_value("--slave", *values[1]);
    const int mode = mode_value("--mode", *values[2]);
    const int speed = speed_value("--speed", *values[3]);
    return {ExchangeSettings::of_bytes(master, slave, mode, speed), {values.begin() + 4, values.end()}};
}

// Help has a short form, -h; --version has none.
bool is_help(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

bool is_version(std::string_view arg)
{
    return arg == "--version";
}

} // namespace tavrin::cli
