#include "views/chart_files.h"

#include "views/chart_picture.h"
#include "views/vcd_export.h"
#include "views/waveform_chart.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <stdexcept>

namespace tavrin {

namespace {
// A failure must never read as success, whatever the reason's text.
QString failure(const QString& reason)
{
    return reason.isEmpty() ? QStringLiteral("unknown error") : reason;
}
} // namespace

QString save_file_atomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a payload left in the write buffer would only reach the disk
    // inside commit(), which renames the temporary file over the old one even
    // when that last write fails. So every byte is written and checked first.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        // A short write gives no reason; the write after it fails with the system's.
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failure(reason);
        }
        done += written;
    }
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

void write_file_atomically(const QString& path, const QByteArray& bytes)
{
    const QString reason = save_file_atomically(path, bytes);
    if (!reason.isNull())
        throw std::runtime_error(
            QStringLiteral("A fájl nem menthető: %1\n%2").arg(path, reason).toStdString());
}

QByteArray chart_image_bytes(const WaveformChart& chart, ChartImageFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartImageFormat::png) {
        if (!chart_picture(chart).save(&buffer, "PNG"))
            throw std::runtime_error("A nézetről nem készíthető kép.");
        return bytes;
    }
    const QSize size = chart_picture_size(chart);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(chart_title(chart.model())));
    svg.setDescription(QString::fromStdString(chart.model().name));
    QPainter painter;
    if (!painter.begin(&svg))
        throw std::runtime_error("A nézetről nem készíthető SVG rajz.");
    render_chart_picture(chart, painter);
    painter.end();
    return bytes;
}

QByteArray chart_vcd_bytes(const WaveformChart& chart)
{
    return QByteArray::fromStdString(chart_vcd(chart.model()));
}

ChartImageFormat image_format_for(const QString& path, const QString& filter)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return ChartImageFormat::svg;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return ChartImageFormat::png;
    return filter.contains(QStringLiteral("svg"), Qt::CaseInsensitive) ? ChartImageFormat::svg
                                                                       : ChartImageFormat::png;
}

} // namespace tavrin
