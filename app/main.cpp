// The program entry.
#include "app/program.h"
#include "app/tavrin_application.h"
#include "views/dialogs.h"

int main(int argc, char** argv)
{
    tavrin::TavrinApplication app(argc, argv);
    tavrin::QtDialogs dialogs;
    // The value program_main returns becomes the process's exit status.
    return tavrin::program_main(app, dialogs);
}
