/*
 * Builds the byte view's small chart from the waveform model: one bit-sample series, no level axis
 * line, narrow margins.
 */
#include "views/bit_sample_chart.h"

namespace tavrin {

ChartModel bit_sample_chart(const std::string& chart_name, const std::string& series_name)
{
    ChartModel c = waveform_chart_model(chart_name, 290, 33, {0, 8}, 1);
    c.level_axis_line = false;
    c.margins = {12, 12, 2, 2};
    c.series = {Series(series_name, colour::bit_sample, 1)};
    return c;
}

} // namespace tavrin
