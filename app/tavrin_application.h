#pragma once

#include <QApplication>

namespace tavrin {

class Dialogs;

// The application object. An exception escaping an event handler is shown in
// the error message box and the event loop goes on. The program takes no
// command-line arguments: Qt sees only the program's name, so its own options
// (-reverse, -style, -platform …) do not apply; the environment variables Qt
// reads still do.
class TavrinApplication : public QApplication {
    Q_OBJECT
public:
    TavrinApplication(int& argc, char** argv);

    void set_dialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    struct NameOnly {
        int argc = 1;
        char* argv[2] = {nullptr, nullptr};
    };
    static NameOnly& name_only(int argc, char** argv);
    explicit TavrinApplication(NameOnly& arguments);

    Dialogs* dialogs_ = nullptr;
};

} // namespace tavrin
