#include "app/tavrin_application.h"

#include "views/dialogs.h"

#include <exception>

namespace tavrin {

TavrinApplication::TavrinApplication(int& argc, char** argv) : TavrinApplication(name_only(argc, argv)) {}

TavrinApplication::TavrinApplication(NameOnly& arguments) : QApplication(arguments.argc, arguments.argv) {}

// QApplication keeps the arguments it was given for its whole life, so they
// live here rather than on the caller's stack.
TavrinApplication::NameOnly& TavrinApplication::name_only(int argc, char** argv)
{
    static NameOnly arguments;
    static char no_name[] = "";
    arguments.argc = 1;
    arguments.argv[0] = argc > 0 && argv && argv[0] ? argv[0] : no_name;
    return arguments;
}

bool TavrinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (dialogs_)
            dialogs_->message(nullptr, MessageKind::error, QString::fromUtf8(e.what()));
    } catch (...) {
        if (dialogs_)
            dialogs_->message(nullptr, MessageKind::error, QString());
    }
    return false;
}

} // namespace tavrin
