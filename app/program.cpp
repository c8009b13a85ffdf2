#include "app/program.h"

#include "app/first_frame_exit.h"
#include "app/fonts.h"
#include "app/tavrin_application.h"
#include "app/tform1.h"
#include "app/window_style.h"
#include "views/console_dialogs.h"
#include "views/image_box.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <csignal>
#include <exception>
#include <memory>

namespace tavrin {

namespace {

// Dialog buttons, the print, page set-up and file dialogs and the context
// menus of the edit fields come from Qt; they speak Hungarian like the rest
// of the window, whatever the system's language.
void load_hungarian_qt_texts(TavrinApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qt_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// A write beyond the file size limit (ulimit -f) raises SIGXFSZ, which ends
// the program; ignored, the write fails with EFBIG and the save says so.
void report_oversized_writes()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// Where the window goes so that its frame, the margins around it, stands in
// the middle of the screen's free area.
QRect centred_geometry(const QWidget& window, const QMargins& frame_margins, const QScreen& screen)
{
    QRect frame(QPoint(0, 0), window.size().grownBy(frame_margins));
    frame.moveCenter(screen.availableGeometry().center());
    return QRect(frame.topLeft() + QPoint(frame_margins.left(), frame_margins.top()), window.size());
}

// The window manager frames the window (title bar, borders) only after it is
// shown, in its own time, and Qt learns the frame's size only when asked. So
// the window is placed first as if it had no frame, then looked at for a
// short while after it appears: once it has a frame that has stopped
// changing, the whole frame is centred. A window manager that draws no frame
// leaves the first placement.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window_(window)
    {
        ticks_.setInterval(25);
        connect(&ticks_, &QTimer::timeout, this, &FrameCentring::look);
        ticks_.start();
    }

private:
    void look()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle || !handle->isExposed())
            return;
        if (!since_shown_.isValid())
            since_shown_.start();
        const QMargins margins = handle->frameMargins();
        // While the frame is being built, its size may be anything.
        const bool plausible =
            margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
        if (plausible && margins != centred_for_) {
            centred_for_ = margins;
            if (const QScreen* screen = window_.screen())
                window_.setGeometry(centred_geometry(window_, margins, *screen));
        } else if ((plausible && !margins.isNull()) || since_shown_.elapsed() > 3000) {
            deleteLater();
        }
    }

    QWidget& window_;
    QTimer ticks_;
    QElapsedTimer since_shown_;
    QMargins centred_for_;
};

} // namespace

int run_program(TavrinApplication& app, const StartupEnvironment& env)
{
    app.set_dialogs(env.dialogs);
    // A start that fails ends with a non-zero status, so that scripts and
    // launchers see the failure.
    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = std::make_unique<TForm1>(env);
    } catch (const std::exception& e) {
        if (env.dialogs)
            env.dialogs->message(nullptr, MessageKind::error, QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        if (env.dialogs)
            env.dialogs->message(nullptr, MessageKind::error, QString());
        return 1;
    }
    if (Form1->start_refused())
        return 1;

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Form1->setGeometry(centred_geometry(*Form1, QMargins(), *screen));
    quit_after_first_frame_if_asked(Form1.get());
    Form1->show();
    new FrameCentring(*Form1);
    return app.exec();
}

void use_window_look(QApplication& app)
{
    use_window_style(app);
    install_fonts();
    app.setFont(window_font());
}

int program_main(TavrinApplication& app, Dialogs& dialogs)
{
    load_hungarian_qt_texts(app);
    report_oversized_writes();
    use_window_look(app);
    app.setWindowIcon(svg_icon(QStringLiteral(":/pictures/app_icon.svg")));

    // TAVRIN_SPI_CHECK_START checks an installation where nobody watches the
    // screen: every message goes to standard error instead of a message box,
    // the program ends as soon as its window is up, and the exit status is 0
    // only when the start-up had nothing to report.
    const bool check_start = qEnvironmentVariableIsSet("TAVRIN_SPI_CHECK_START");
    ConsoleDialogs console_dialogs;
    StartupEnvironment env =
        StartupEnvironment::of_program(check_start ? static_cast<Dialogs*>(&console_dialogs) : &dialogs);
    // A check of the start-up builds every page before it ends.
    env.simulation_pages_after_first_frame = !check_start;
    if (check_start)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int status = run_program(app, env);
    if (check_start && status == 0 && console_dialogs.messages_written() > 0)
        return 1;
    return status;
}

} // namespace tavrin
