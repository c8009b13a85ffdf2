// The program entry.
#include "app/fonts.h"
#include "app/program.h"
#include "app/tavrin_application.h"
#include "app/tform1.h"
#include "views/console_dialogs.h"
#include "views/dialogs.h"
#include "views/image_box.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace tavrin;
    TavrinApplication app(argc, argv);
    install_fonts();
    app.setFont(window_font());
    app.setWindowIcon(svg_icon(QStringLiteral(":/pictures/app_icon.svg")));

    // TAVRIN_SPI_CHECK_START checks an installation where nobody watches the
    // screen: every message goes to standard error instead of a message box,
    // the program ends as soon as its window is up, and the exit status is 0
    // only when the start-up had nothing to report.
    const bool check_start = qEnvironmentVariableIsSet("TAVRIN_SPI_CHECK_START");
    QtDialogs window_dialogs;
    ConsoleDialogs console_dialogs;
    StartupEnvironment env;
    env.dialogs = check_start ? static_cast<Dialogs*>(&console_dialogs) : &window_dialogs;
    env.descriptions = StartupEnvironment::default_descriptions();
    env.help_folders = StartupEnvironment::default_help_folders();
    if (check_start)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int status = run_program(app, env);
    if (check_start && status == 0 && console_dialogs.messages_written() > 0)
        return 1;
    return status;
}
