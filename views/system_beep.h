#pragma once

namespace tavrin {

// The system beep that answers an action the program refuses and otherwise
// shows nothing for: a read-only spin edit stepped, a zoom past its limit.
// Every such beep goes through here, so that a test can count what a learner
// would hear.
void system_beep();

// How many times system_beep() has sounded since the program started.
int system_beeps();

} // namespace tavrin
