#pragma once

#include "views/waveform_chart.h"

#include <optional>

namespace tavrin {

// A waveform chart with a time cursor: a vertical line at one instant, and the
// traces after it drawn faintly, so that the reader sees how far things have
// come. Without a cursor it is drawn like any waveform chart.
class CursorChart : public WaveformChart {
    Q_OBJECT
public:
    explicit CursorChart(ChartModel model, QWidget* parent = nullptr);

    std::optional<double> cursor() const { return cursor_; }
    void set_cursor(std::optional<double> x);

    // The cursor's pixel column, when it lies inside the plot.
    std::optional<double> cursor_pixel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> cursor_;
};

} // namespace tavrin
