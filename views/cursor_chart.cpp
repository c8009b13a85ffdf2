#include "views/cursor_chart.h"

#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {
// Whitening over what lies ahead: the traces keep about a third of their strength.
constexpr int veil_alpha = 170;
} // namespace

CursorChart::CursorChart(ChartModel model, QWidget* parent) : WaveformChart(std::move(model), parent) {}

void CursorChart::set_cursor(std::optional<double> x)
{
    if (cursor_ == x)
        return;
    cursor_ = x;
    update();
}

std::optional<double> CursorChart::cursor_pixel() const
{
    if (!cursor_)
        return std::nullopt;
    const PlotMapping plot = plot_mapping();
    const double x = plot.x_to_pixel(*cursor_);
    if (!std::isfinite(x) || x < plot.left || x > plot.left + plot.width)
        return std::nullopt;
    return x;
}

void CursorChart::paintEvent(QPaintEvent* event)
{
    WaveformChart::paintEvent(event);
    const std::optional<double> x = cursor_pixel();
    if (!x)
        return;
    const PlotMapping plot = plot_mapping();
    QPainter painter(this);
    // The chart draws in its own pixels; on screen they are the widget's.
    painter.scale(double(width()) / model().width, double(height()) / model().height);
    const double column = std::round(*x);
    // From the pixel after the cursor's line to the plot's right edge, and a
    // little beyond, where the right-most trace pixels reach; the time axis
    // along the bottom stays as it is.
    const QRectF ahead(column + 1, plot.top - 2, plot.left + plot.width + 3 - (column + 1), plot.height + 1);
    if (ahead.width() > 0)
        painter.fillRect(ahead, QColor(255, 255, 255, veil_alpha));
    painter.setPen(QPen(to_qcolor(colour::current_step), 1));
    painter.drawLine(QLineF(column + 0.5, plot.top, column + 0.5, plot.top + plot.height));
}

} // namespace tavrin
