#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

namespace tavrin {

class WaveformChart;

// A picture of a chart for a handout, which has to say on its own what it
// shows: the chart exactly as it stands on screen, the lane labels left of
// it beside their lanes as the page shows them, a one-line title over it (the
// chart's subject and the settings of the simulation it shows), and, for a
// chart whose recipe asks for them, the names D7 … D0 over its bit cells.
// The labels are set in the chart's font, the title in its bold face.
QSize chart_picture_size(const WaveformChart& chart);
// Where the chart itself lies in the picture: at the bottom right.
QRect chart_picture_chart_area(const WaveformChart& chart);
// Draws the picture with its top left corner at the painter's origin.
void render_chart_picture(const WaveformChart& chart, QPainter& painter);
QImage chart_picture(const WaveformChart& chart);

} // namespace tavrin
