#pragma once

class QApplication;

namespace tavrin {

class Dialogs;
class TavrinApplication;
struct StartupEnvironment;

// Foprogram: creates the main window Form1, shows it with its frame centred
// on the screen and runs the event loop. Returns the program's exit status:
// non-zero when the start was refused (screen too small) or the window could
// not be created.
int run_program(TavrinApplication& app, const StartupEnvironment& env);

// The look every window of the program is made with: the window style, the
// fonts the pixel layout is measured in, and the window font as the default.
// The program, the snapshot tool and the benchmarks share it, so their windows
// are laid out alike.
void use_window_look(QApplication& app);

// The whole entry once the application object exists: Qt's own texts in
// Hungarian, the fonts, the icon, a save beyond the file size limit reported
// instead of ending the program, then run_program with the description
// folders the program looks in.
int program_main(TavrinApplication& app, Dialogs& dialogs);

} // namespace tavrin
