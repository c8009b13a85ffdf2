/*
 * Composes a handout picture of a waveform chart: a bold title row, an optional row of bit names,
 * a column of lane labels on the left, and the chart in the bottom-right rectangle. PictureLayout
 * computes every size from the chart's fonts and model each time it is built. The size, the chart
 * area and the drawing therefore agree only while the chart does not change between those calls.
 * render_chart_picture paints everything through the caller's painter and restores the painter's
 * state afterwards; chart_picture wraps it in an image of the computed size.
 */
#include "views/chart_picture.h"

#include "views/text_export.h"
#include "views/waveform_chart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int padding = 8;
// Longer lane labels break into lines rather than push the chart away.
constexpr int widest_label = 200;
// The title's size in pixels, set regardless of the chart font's own size.
constexpr int title_pixel_size = 13;

QFont title_font(const WaveformChart& chart)
{
    QFont f = chart.font();
    f.setPixelSize(title_pixel_size);
    f.setBold(true);
    return f;
}

struct PictureLayout {
    int label_width = 0;    // the column of lane labels left of the chart
    int title_height = 0;   // the title row
    int caption_height = 0; // the row of bit names under it; 0 without one
    QRect chart;            // where the chart lies

    explicit PictureLayout(const WaveformChart& chart_widget)
    {
        const ChartModel& model = chart_widget.model();
        const QFontMetrics labels(chart_widget.font());
        int widest = 0;
        for (const std::string& label : lane_labels(model))
            widest = std::max(widest, labels.horizontalAdvance(QString::fromStdString(label)) + 2);
        // The label column is padding, then the widest label plus 2 pixels (capped at 200), then
        // padding. A 150-pixel label gives 8 + 152 + 8 = 168.
        label_width = padding + std::min(widest, widest_label) + padding;
        title_height = QFontMetrics(title_font(chart_widget)).height() + padding;
        // The caption row exists only when captions are asked for and a data line actually yields
        // cells.
        if (model.bit_captions && !bit_cells(model).empty())
            caption_height = labels.height() + padding / 2;
        chart = QRect(label_width, title_height + caption_height, std::max(0, model.width),
                      std::max(0, model.height));
    }

    // QRect's right() and bottom() are inclusive, hence the +1: a chart at x 168 that is 725 wide
    // gives a picture 893 pixels wide.
    QSize size() const { return QSize(chart.right() + 1, chart.bottom() + 1); }
};

} // namespace

QSize chart_picture_size(const WaveformChart& chart)
{
    return PictureLayout(chart).size();
}

QRect chart_picture_chart_area(const WaveformChart& chart)
{
    return PictureLayout(chart).chart;
}

void render_chart_picture(const WaveformChart& chart, QPainter& painter)
{
    const PictureLayout layout(chart);
    const ChartModel& model = chart.model();
    const PlotMapping plot = chart.plot_mapping();
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), layout.size()), to_qcolor(colour::window));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);

    painter.setFont(title_font(chart));
    // The title spans the picture width less padding on both sides, and a longer title is cut with
    // an ellipsis.
    const int title_width = layout.size().width() - 2 * padding;
    const QString title =
        QFontMetrics(painter.font())
            .elidedText(QString::fromStdString(chart_title(model)), Qt::ElideRight, title_width);
    painter.drawText(QRect(padding, 0, title_width, layout.title_height), Qt::AlignLeft | Qt::AlignVCenter,
                     title);

    painter.setFont(chart.font());
    const QFontMetrics metrics(painter.font());
    if (layout.caption_height > 0) {
        const std::vector<BitCell> cells = bit_cells(model);
        for (std::size_t j = 0; j < cells.size(); ++j) {
            // Cell centres go through the chart's own plot mapping and are shifted by the chart
            // area's left edge, so the names sit over the cells as drawn.
            const double middle = plot.x_to_pixel((cells[j].from + cells[j].to) / 2);
            // A cell zoomed or panned out of view gets no name.
            if (!std::isfinite(middle) || middle < plot.left || middle > plot.left + plot.width)
                continue;
            // Cells come D7 first, so index j is named D(n−1−j): with 8 cells, the first is D7 and
            // the last D0.
            const QString name = QStringLiteral("D%1").arg(cells.size() - 1 - j);
            const int width = metrics.horizontalAdvance(name) + 2;
            painter.drawText(QRect(layout.chart.left() + int(std::lround(middle)) - width / 2,
                                   layout.title_height, width, layout.caption_height),
                             Qt::AlignHCenter | Qt::AlignBottom, name);
        }
    }

    const std::vector<std::string> labels = lane_labels(model);
    // The pixel height of one lane. It is 0 for a degenerate level axis, and each label then falls
    // back to one text line's height.
    const double lane_height = model.level_axis.span() > 0 ? plot.height / model.level_axis.span() : 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int lane = series_lane(model, static_cast<int>(i));
        // Label i is centred on the middle of series i's lane, mapped through the same plot and
        // moved down by the chart area's top.
        const double middle = layout.chart.top() + plot.y_to_pixel(lane + 0.5);
        const int height = std::max(int(std::lround(lane_height)), metrics.height());
        painter.drawText(
            QRect(padding, int(std::lround(middle)) - height / 2, layout.label_width - 2 * padding, height),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QString::fromStdString(labels[i]));
    }

    // The chart is drawn last, into a rectangle that the title, captions and labels never enter.
    chart.render_chart(painter, QRectF(layout.chart));
    painter.restore();
}

QImage chart_picture(const WaveformChart& chart)
{
    QImage image(chart_picture_size(chart), QImage::Format_ARGB32_Premultiplied);
    // A null image is returned unpainted, because a painter cannot open on it.
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    render_chart_picture(chart, painter);
    return image;
}

} // namespace tavrin
