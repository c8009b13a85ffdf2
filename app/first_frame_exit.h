#pragma once

class QWidget;

namespace tavrin {

// For the start-up benchmark only: when the environment variable
// TAVRIN_QUIT_AFTER_FIRST_FRAME is set, the process ends one event-loop turn
// after the window's first paint, so that an instruction count or a memory
// peak covers the start up to the first frame and nothing after it. Does
// nothing otherwise.
void quit_after_first_frame_if_asked(QWidget* window);

} // namespace tavrin
