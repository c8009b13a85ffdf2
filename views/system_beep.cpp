/*
 * Sounds Qt's system beep and keeps a running count that tests can read.
 */
#include "views/system_beep.h"

#include <QApplication>

namespace tavrin {

namespace {
int beeps = 0;
} // namespace

void system_beep()
{
    ++beeps;
    QApplication::beep();
}

int system_beeps()
{
    return beeps;
}

} // namespace tavrin
