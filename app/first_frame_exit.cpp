#include "app/first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tavrin {

namespace {

// Sees the window's first paint event. The whole frame is painted and flushed
// within the same backing-store sync, so a zero timer started here fires
// after the frame is on the screen. The process ends there, without tearing
// the window down: the count stops at the first frame, not at the last
// destructor.
class FirstFrameWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

void quit_after_first_frame_if_asked(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_QUIT_AFTER_FIRST_FRAME"))
        return;
    window->installEventFilter(new FirstFrameWatcher(window));
}

} // namespace tavrin
