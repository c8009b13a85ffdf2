/*
 * Builds the empty chart recipes of the packet pages: a single-mode chart for each mode and the
 * packet chart, both spanning x from 0 to 10 with three lanes whose series mode_chart later fills
 * by position.
 */
#include "packet/packet_charts.h"

#include "views/bus_lines.h"

namespace tavrin {

ChartModel single_mode_chart(int mode)
{
    // The mode goes into every object name: mode 2 gives tav_spi_acssz_uzemmod2_chart and the
    // series tav_spi_acssz_uzemmod2_s1.
    const std::string prefix = "tav_spi_acssz_uzemmod" + std::to_string(mode);
    ChartModel c = waveform_chart_model(prefix + "_chart", 725, 412, {0, 10}, 3);
    c.background = colour::window;
    c.margins = {2, 2, 1, 1};
    c.series = {
        Series(prefix + "_s1", colour::black, 2, std::string(wire::data)),
        Series(prefix + "_s2", colour::clock_series, 2, std::string(wire::sclk)),
        Series(prefix + "_sm", colour::black, 2),
    };
    c.lane_labels = {"Adatvonal", "Órajel (SCLK)", "mintavétel"};
    c.subject = "Adatcsomag szimuláció – Egyszerűsített nézet";
    c.bit_captions = true;
    return c;
}

ChartModel packet_chart()
{
    ChartModel c = waveform_chart_model("tav_spi_acsszim", 739, 326, {0, 10}, 3);
    c.margins = {2, 2, 1, 1};
    c.panning = true;
    c.zoomable = true;
    // The order matters: mode_chart appends data to series 0, clock to series 1 and sampling to
    // series 2.
    c.series = {
        Series("tav_spi_acssz_s1", colour::packet_data_series, 2, std::string(wire::data)),
        Series("tav_spi_acssz_s2", colour::clock_series, 2, std::string(wire::sclk)),
        Series("tav_spi_acssz_sm", colour::black, 2),
    };
    c.lane_labels = {"adatcsomag", "órajel (SCLK)", "mintavétel"};
    c.subject = "Adatcsomag szimuláció – Összállított adatcsomag";
    c.bit_captions = true;
    return c;
}

} // namespace tavrin
