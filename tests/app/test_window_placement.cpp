// Where the main window stands on a real X server with a window manager,
// which gives the window its frame (title bar, borders) only once it is shown.
// The test starts its own virtual X server and window manager; without them
// it skips.
#include "app/program.h"
#include "app/tavrin_application.h"
#include "support/test_form.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace tavrin;

namespace {

// A process the test started; ended and reaped when the test ends.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the program found on PATH with its output thrown away; true when it runs.
    bool start(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            pid_ = -1;
        return !failed;
    }

private:
    pid_t pid_ = -1;
};

// Xvfb with the Openbox window manager on a free display number.
class VirtualDesktop {
public:
    VirtualDesktop()
    {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) {
            problem_ = "no pipe";
            return;
        }
        const bool started = server_.start({"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                                            "1280x1024x24", "-nolisten", "tcp"});
        ::close(pipe_fds[1]);
        const std::string display = started ? read_line(pipe_fds[0], 10000) : std::string();
        ::close(pipe_fds[0]);
        if (display.empty()) {
            problem_ = "Xvfb (package xvfb) does not start";
            return;
        }
        display_ = ":" + display;
        ::setenv("DISPLAY", display_.c_str(), 1);
        const QString ready = ready_dir_.filePath("ready");
        if (!window_manager_.start(
                {"openbox", "--sm-disable", "--startup", "touch " + ready.toStdString()})) {
            problem_ = "Openbox (package openbox) is not installed";
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(ready) && waited.elapsed() < 10000)
            ::usleep(50000);
        if (!QFile::exists(ready))
            problem_ = "Openbox does not start";
    }

    // Empty when the desktop runs, else why not.
    QString problem() const { return problem_; }
    const std::string& display() const { return display_; }

private:
    static std::string read_line(int fd, int timeout_ms)
    {
        std::string line;
        char c = 0;
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, timeout_ms) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        return c == '\n' ? line : std::string();
    }

    // The window manager ends before the server it draws on.
    Child server_;
    Child window_manager_;
    QTemporaryDir ready_dir_;
    std::string display_;
    QString problem_;
};

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit TestWindowPlacement(QString problem) : problem_(std::move(problem)) {}

private slots:
    void the_whole_frame_is_centred_data()
    {
        QTest::addColumn<bool>("warning_first");
        QTest::newRow("plain start") << false;
        // The message box comes before the window is shown.
        QTest::newRow("after the start-up warning") << true;
    }
    void the_whole_frame_is_centred()
    {
        if (!problem_.isEmpty())
            QSKIP(qPrintable("No virtual desktop: " + problem_));
        QFETCH(bool, warning_first);
        DescriptionFolder no_descriptions;
        QtDialogs dialogs; // real message boxes, as in the program
        StartupEnvironment env;
        env.dialogs = &dialogs;
        env.descriptions.bases = {warning_first ? no_descriptions.path() : source_root()};

        int answered = 0;
        QTimer answer;
        answer.callOnTimeout([&answered] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++answered;
                    box->button(QMessageBox::Ok)->click();
                }
        });
        answer.start(50);

        QRect frame;
        QRect client;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QElapsedTimer shown;
        QTimer watch;
        watch.callOnTimeout([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TForm1*>(w);
                if (!form || !form->windowHandle() || !form->windowHandle()->isExposed())
                    continue;
                if (!shown.isValid())
                    shown.start();
                // The window's own record, which Qt refreshes when the frame changes.
                frame = form->windowHandle()->frameGeometry();
                client = form->windowHandle()->geometry();
                const QPoint off = frame.center() - available.center();
                const bool centred = std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
                // The window manager frames and moves the window in its own time.
                if ((centred && frame.height() > client.height()) || shown.elapsed() > 3000)
                    form->Kilps1->trigger();
            }
        });
        watch.start(50);

        QCOMPARE(run_program(*qobject_cast<TavrinApplication*>(QCoreApplication::instance()), env), 0);
        QCOMPARE(answered, warning_first ? 1 : 0);
        QVERIFY2(frame.height() > client.height(),
                 "The window manager drew no frame; the test proves nothing.");
        const QPoint off = frame.center() - available.center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QString("frame %1,%2 %3x%4 is off centre by %5,%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(off.x())
                                .arg(off.y())));
    }

private:
    QString problem_;
};

int main(int argc, char** argv)
{
    // Started before the application, which connects to its display.
    VirtualDesktop desktop;
    if (desktop.problem().isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        TavrinApplication app(argc, argv);
        TestWindowPlacement test(desktop.problem());
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}
#include "test_window_placement.moc"
