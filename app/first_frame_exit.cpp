#include "app/first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tavrin {

namespace {

// Sees the window's first paint event. The whole frame is painted and flushed
// within the same backing-store sync, so an event posted here is handled
// after the frame is on the screen; posted with high priority, it comes before
// any work the paint itself put after the frame (the simulation pages, see
// app/tform1_simulation_pages.cpp). The process ends there, without tearing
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
            QCoreApplication::postEvent(this, new QEvent(frame_shown), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != frame_shown)
            return QObject::event(event);
        std::fflush(nullptr);
        std::_Exit(0);
    }

private:
    const QEvent::Type frame_shown = static_cast<QEvent::Type>(QEvent::registerEventType());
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
