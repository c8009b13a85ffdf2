#pragma once

#include "views/chart_model.h"

namespace tavrin {

// The charts of the packet simulation, without points: data, clock and
// sampling lanes counted in bit cells. Data and clock are the bus lines DATA
// and SCLK.
ChartModel single_mode_chart(int mode); // tav_spi_acssz_uzemmod<mode>_chart
ChartModel packet_chart();              // tav_spi_acsszim

} // namespace tavrin
