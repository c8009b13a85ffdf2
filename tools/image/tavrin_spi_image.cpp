// tavrin-spi-image: a chart of ZEPRA TAVRIN-SPI as a PNG or SVG picture,
// drawn by the same code as the window's "Mentés képként…".
#include "app/fonts.h"
#include "tools/image/image_options.h"
#include "views/chart_files.h"
#include "views/waveform_chart.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <exception>

namespace {

QtMessageHandler qt_handler = nullptr;

// Qt's remark that the session has no runtime folder is about a server or a
// root shell, where this tool is meant to run, not about the picture; it
// would make the one line of a failure two.
void quiet_about_the_session(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (qt_handler)
        qt_handler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavrin;
    const image::ImageRun run = image::read_image_run({argv + 1, argv + argc});
    if (run.status != 0 || !run.picture) {
        std::fputs(run.err.c_str(), stderr);
        std::fputs(run.out.c_str(), stdout);
        return run.status;
    }

    // A script on a server has no display; the picture needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_handler = qInstallMessageHandler(quiet_about_the_session);
    QApplication app(argc, argv);
    install_fonts();

    const image::PictureRequest& request = *run.picture;
    const QString path = QString::fromStdString(request.path);
    try {
        WaveformChart chart(request.chart);
        // The window's font, so that the labels are set as on screen.
        chart.setFont(window_font());
        const QByteArray bytes =
            chart_image_bytes(chart, request.format == image::PictureFormat::svg ? ChartImageFormat::svg
                                                                                 : ChartImageFormat::png);
        const QString reason = save_file_atomically(path, bytes);
        if (!reason.isNull()) {
            std::fprintf(stderr, "%s: cannot write '%s': %s\n", image::program.data(), qPrintable(path),
                         qPrintable(reason));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", image::program.data(), e.what());
        return 1;
    }
    return 0;
}
