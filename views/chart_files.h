#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

class WaveformChart;

enum class ChartImageFormat { png, svg };

// Writes the bytes to the file in one step: into a temporary file beside it,
// then renamed over it. A failure leaves an existing file as it was and
// returns the reason; success returns a null string.
QString save_file_atomically(const QString& path, const QByteArray& bytes);
// The same, throwing std::runtime_error with the reason in the window's words.
void write_file_atomically(const QString& path, const QByteArray& bytes);

// The chart's picture for a handout (chart_picture: the chart as it stands on
// screen with its lane labels and title), as PNG or SVG bytes.
QByteArray chart_image_bytes(const WaveformChart& chart, ChartImageFormat format);

// The chart's bus lines as a value change dump.
QByteArray chart_vcd_bytes(const WaveformChart& chart);

// The format a file name asks for: by its ending, else by the chosen filter.
ChartImageFormat image_format_for(const QString& path, const QString& filter);

} // namespace tavrin
