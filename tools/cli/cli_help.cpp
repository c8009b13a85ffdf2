/*
 * Holds the two fixed texts the companion prints: the version and the help page that run returns
 * for a lone --help or for --help beside a command. The help page is written out by hand. It must
 * therefore be kept in step with the checks in the option readers and commands, which build their
 * own error messages from separate range strings.
 */
#include "tools/cli/cli_help.h"
#include "tools/cli/cli_options.h"

namespace tavrin::cli {

// Taken from the TAVRIN_VERSION macro; run prints it after the program name, ending with a
// newline.
const std::string_view version = TAVRIN_VERSION;

// Every rule stated here is enforced elsewhere, so a change in either place needs the other. VALUE
// ranges and the 0x prefix match parse_number and byte_value. Modes 0 to 3 match mode_value. The
// speed limits are typed out here, while speed_value checks minimum_speed_bps and
// maximum_speed_bps. The FORMAT words match format_value, and png and svg get its message naming
// the image program. "json|text" for steps matches steps_command. The "--mode 2, --mode=2" forms
// match read_options. The "ASCII " line for 0 matches byte_command. Exit status 2 matches run_cli.
const std::string_view help_text =
    R"(tavrin-spi-cli: the command-line companion of ZEPRA TAVRIN-SPI, the SPI bus
teaching program. It runs the program's simulations without a window.

Usage:
  tavrin-spi-cli byte VALUE
  tavrin-spi-cli packet --byte VALUE --mode M [--format FORMAT]
  tavrin-spi-cli exchange --master VALUE --slave VALUE --mode M --speed BPS
                          [--format FORMAT]
  tavrin-spi-cli steps --master VALUE --slave VALUE --mode M --speed BPS
                       [--format json|text]
  tavrin-spi-cli --help | --version

  VALUE   a byte, 0 to 255: decimal (165) or hexadecimal (0xA5)
  M       the SPI mode, 0 to 3: 0 = CPOL 0, CPHA 0; 1 = CPOL 0, CPHA 1;
          2 = CPOL 1, CPHA 0; 3 = CPOL 1, CPHA 1
  BPS     the bus speed in bits per second, 100000 to 25000000
  FORMAT  text (the default), json, vcd, csv or wavedrom
  An option's value follows it as the next argument or after '='
  (--mode 2, --mode=2).

Commands:
  byte      The byte in the program's four notations, one per line:
            DEC 165 / HEX A5h / BIN 1010 0101 / ASCII Ą. ASCII is the
            Windows-1250 character in UTF-8; a character that shows nothing
            (control characters, DEL, no-break space, soft hyphen) is written
            as its code point, e.g. U+000A; for 0 the line is "ASCII ".
  packet    The byte sent in one SPI mode, most significant bit first, as the
            page "Összállított adatcsomag" shows it: chart tav_spi_acsszim with
            the series tav_spi_acssz_s1 (adatcsomag), tav_spi_acssz_s2 (órajel
            (SCLK)) and tav_spi_acssz_sm (mintavétel), counted in bit cells,
            and the bit table.
  exchange  A full-duplex exchange: the master sends its byte on MOSI while
            the slave sends its byte on MISO. Charts tav_spi_avsz_chart
            (Master vett adat (MISO), Slave vett adat (MOSI), órajel (SCLK),
            Slave kiválasztó vonal (/SS), mintavétel), tav_spi_avsz_master_chart
            and tav_spi_avsz_slave_chart, in microseconds, the bytes each side
            received, their bit tables and the result message.
  steps     The same exchange instant by instant, as the tab "Lépésenként"
            walks through it: /SS falling, the set-up of the first bit in
            modes 0 and 2, every SCLK edge (sampling, or change of the data
            bit), /SS rising. For each: its time in µs, exactly where the
            charts draw it; the levels of SCLK, MOSI, MISO and /SS just after
            it; the master's and the slave's shift register after it, bit 7
            first; and the program's Hungarian line on what happens.

Formats:
  text      the traces drawn with characters, labelled as in the window, at
            most 100 columns wide; steps: one line per step
  json      one object with "format_version" (1), "command", and "charts"
            (each with "name", "title", "time_unit", "time_axis",
            "level_axis" and "series" of {"name", "wire", "lane", "label",
            "colour", "width", "points": [[x, y, colour or null], ...]});
            packet adds "mode", "sent" and "table"; exchange adds "mode",
            "speed_bps", "sent", "bit_time_us", "received", "tables" and
            "message"; steps: "bit_time_us" and "steps": [{"t_us", "kind"
            (ss_fall, setup, sample, shift or ss_rise), "lines": {"SCLK",
            "MOSI", "MISO", "SS_n": 1 high, 0 low}, "master", "slave" (eight
            binary digits, bit 7 first), "text"}, ...]. Every field is
            described in docs/json-format.md.
  The bus lines (packet: SCLK, DATA; exchange: SCLK, MOSI, MISO and the
  active-low select line SS_n), one bit cell of a packet counted as 1 µs:
  vcd       a value change dump, timescale 1 ps, the first point at time 0,
            for GTKWave and sigrok (PulseView)
  csv       a header "time_us,SCLK,..." and one row per change of a level:
            the time in µs as the charts count it (an exchange starts at
            -1 bit time), then 0 or 1 per line; the first row gives every
            level, the last closes the final stretch
  wavedrom  WaveJSON for WaveDrom: a signal per line, one character per half
            bit cell, a row "bit" naming the cells D7 ... D0, the chart's
            title as head
  Pictures (png, svg) are drawn by tavrin-spi-image, which takes the same
  commands and options and -o FILE.

Exit status: 0 on success; 2 on bad arguments, with one line on standard error
naming the argument and its allowed values, and nothing on standard output.
)";

} // namespace tavrin::cli
