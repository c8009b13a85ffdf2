/*
 * Builds the three empty chart models of the exchange simulation from one shared recipe.
 * exchange_chart sets the size, the microsecond time axis, the margins, panning and zoom. Each
 * public function then adds its own series, lane labels and subject. simulate_exchange fills the
 * series by index, so their order here must match the order it uses there; reordering one without
 * the other puts traces in the wrong lane.
 */
#include "exchange/exchange_charts.h"

#include "views/bus_lines.h"

namespace tavrin {

namespace {
ChartModel exchange_chart(std::string name, double lanes)
{
    // lanes is the lane count handed to waveform_chart_model: four for each side's chart and five
    // for the summary, one per series.
    ChartModel c = waveform_chart_model(std::move(name), 739, 496, {-1, 9}, lanes);
    c.time_axis_style = TimeAxisStyle::microseconds;
    c.margins = {2, 2, 3, 3};
    c.panning = true;
    c.zoomable = true;
    // Marks the time axis as one the simulation overwrites; simulate_exchange sets it to -T … 9T
    // once the bit time is known.
    c.simulation_sets_time_axis = true;
    return c;
}
} // namespace

ChartModel exchange_master_chart()
{
    ChartModel c = exchange_chart("tav_spi_avsz_master_chart", 4);
    c.series = {
        Series("tav_spi_avsz_master_svett", colour::black, 2, std::string(wire::miso)),
        Series("tav_spi_avsz_master_sorajel", colour::clock_series, 2, std::string(wire::sclk)),
        Series("tav_spi_avsz_master_sadatvalt", colour::black, 2),
        Series("tav_spi_avsz_master_sm", colour::black, 2),
    };
    // The labels follow the series order, one per lane, so each side's chart has four labels and
    // the summary has five.
    c.lane_labels = {"Master vett adat (MISO)", "órajel (SCLK)", "Slave adatbit váltások",
                     "Master mintavétel"};
    c.subject = "Adásvétel szimuláció – Master";
    return c;
}

ChartModel exchange_slave_chart()
{
    ChartModel c = exchange_chart("tav_spi_avsz_slave_chart", 4);
    c.series = {
        Series("tav_spi_avsz_slave_svett", colour::black, 2, std::string(wire::mosi)),
        Series("tav_spi_avsz_slave_sorajel", colour::clock_series, 2, std::string(wire::sclk)),
        Series("tav_spi_avsz_slave_sadatvalt", colour::black, 2),
        Series("tav_spi_avsz_slave_sm", colour::black, 2),
    };
    c.lane_labels = {"Slave vett adat (MOSI)", "órajel (SCLK)", "Master adatbit váltások",
                     "Slave mintavétel"};
    c.subject = "Adásvétel szimuláció – Slave";
    return c;
}

ChartModel exchange_summary_chart()
{
    ChartModel c = exchange_chart("tav_spi_avsz_chart", 5);
    c.series = {
        Series("tav_spi_avsz_smastervett", colour::black, 2, std::string(wire::miso)),
        Series("tav_spi_avsz_sslavevett", colour::black, 2, std::string(wire::mosi)),
        Series("tav_spi_avsz_sorajel", colour::clock_series, 2, std::string(wire::sclk)),
        Series("tav_spi_avsz_sslavekivalaszt", colour::slave_select_series, 2,
               std::string(wire::slave_select)),
        Series("tav_spi_avsz_sm", colour::black, 2),
    };
    c.lane_labels = {"Master vett adat (MISO)", "Slave vett adat (MOSI)", "órajel (SCLK)",
                     "Slave kiválasztó vonal (/SS)", "mintavétel"};
    c.subject = "Adásvétel szimuláció – Adatkommunikáció összefoglalása";
    return c;
}

} // namespace tavrin
