#pragma once

#include "views/chart_model.h"

namespace tavrin {

// The three charts of the exchange simulation, without points, in
// microseconds. The simulation sets their time axes to one bit time before
// the first bit up to the end of the ninth bit cell.
ChartModel exchange_master_chart();  // tav_spi_avsz_master_chart: the bus as the master sees it
ChartModel exchange_slave_chart();   // tav_spi_avsz_slave_chart: the bus as the slave sees it
ChartModel exchange_summary_chart(); // tav_spi_avsz_chart: both data lines, SCLK, /SS, sampling

} // namespace tavrin
