/*
 * Runs the chart view's clipboard, zoom and print commands on a WaveformChart, turning a refused
 * zoom step into the system beep and other failures into std::runtime_error. Printing asks the
 * dialog first, then an OrientationGuard holds the user's orientation while the page is set to
 * landscape, and the chart is rendered through a QPainter into the printable area, scaled by
 * fitted.
 */
#include "views/chart_commands.h"

#include "views/dialogs.h"
#include "views/system_beep.h"
#include "views/waveform_chart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace tavrin {

namespace {

// The printer outlives the print job and the next job starts from what the
// user chose, so the orientation goes back whatever happens in between.
class OrientationGuard {
public:
    explicit OrientationGuard(QPrinter& printer)
        : printer_(printer), saved_(printer.pageLayout().orientation())
    {
    }
    ~OrientationGuard() { printer_.setPageOrientation(saved_); }
    OrientationGuard(const OrientationGuard&) = delete;
    OrientationGuard& operator=(const OrientationGuard&) = delete;

private:
    QPrinter& printer_;
    QPageLayout::Orientation saved_;
};

// Names the output file for PDF output and the printer otherwise, appended to the general failure
// message.
std::string print_failure(const QPrinter& printer)
{
    QString reason;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        reason = QStringLiteral(" A(z) „%1” fájl nem hozható létre.").arg(printer.outputFileName());
    else
        reason = QStringLiteral(" A(z) „%1” nyomtató nem érhető el.").arg(printer.printerName());
    return (QStringLiteral("A nyomtatás nem sikerült.") + reason).toStdString();
}

// Where the page can be painted, in the painter's coordinates: those start at
// the corner of the printable area unless the printer paints the full page.
QRectF printable_area(const QPrinter& printer)
{
    QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    if (!printer.fullPage())
        area.moveTopLeft(QPointF(0, 0));
    return area;
}

QRectF fitted(const QRectF& area, double width, double height)
{
    // One scale for both sides keeps the aspect ratio: a 1000×700 area and an 800×400 chart give
    // min(1.25, 1.75) = 1.25, a 1000×500 target centred with 100 pixels above and below.
    const double scale = std::min(area.width() / width, area.height() / height);
    QRectF target(0, 0, width * scale, height * scale);
    target.moveCenter(area.center());
    return target;
}

} // namespace

void copy_view(const WaveformChart& chart)
{
    // QGuiApplication::clipboard is only reached when the running application is a
    // QGuiApplication; otherwise the copy fails as if the clipboard were unavailable.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw std::runtime_error("A vágólap nem érhető el.");
    const QImage image = chart.to_image();
    if (image.isNull())
        throw std::runtime_error("A nézetről nem készíthető kép a vágólapra.");
    clipboard->setImage(image);
}

void zoom_in_view(WaveformChart& chart)
{
    if (!chart.zoom_in())
        system_beep();
}

void zoom_out_view(WaveformChart& chart)
{
    if (!chart.zoom_out())
        system_beep();
}

void print_view(const WaveformChart& chart, QPrinter& printer, Dialogs& dialogs, QWidget* parent)
{
    if (!dialogs.print_dialog(parent, printer))
        return;
    // Made before the orientation changes so that it saves the user's choice; its destructor also
    // runs when begin or end throws.
    const OrientationGuard guard(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromStdString(chart.model().name));

    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(print_failure(printer));
    const ChartModel& model = chart.model();
    // A chart without a size renders nothing, yet the job still begins and ends, which gives an
    // empty page.
    if (model.width > 0 && model.height > 0)
        chart.render_chart(painter, fitted(printable_area(printer), model.width, model.height));
    if (!painter.end())
        throw std::runtime_error(print_failure(printer));
}

} // namespace tavrin
