// The yardstick of the start-up benchmark: the least a Qt 6 program shows, a
// main window with one label. It quits after its first frame on the same
// environment variable as the program.
#include "app/first_frame_exit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setCentralWidget(new QLabel(QStringLiteral("Qt 6")));
    tavrin::quit_after_first_frame_if_asked(&window);
    window.show();
    return app.exec();
}
