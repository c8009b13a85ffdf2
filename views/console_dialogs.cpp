/*
 * Headless Dialogs: each message is written to standard error under its kind's title and counted.
 * Each interactive request is answered as cancelled: no print, an empty file name, and no document
 * opened.
 */
#include "views/console_dialogs.h"

#include <cstdio>

namespace tavrin {

void ConsoleDialogs::message(QWidget*, MessageKind kind, const QString& text)
{
    ++messages_written_;
    std::fprintf(stderr, "[%s] %s\n", qPrintable(message_title(kind)), qPrintable(text));
}

bool ConsoleDialogs::print_dialog(QWidget*, QPrinter&)
{
    return false;
}

void ConsoleDialogs::printer_setup(QWidget*, QPrinter&) {}

QString ConsoleDialogs::save_file_name(QWidget*, const QString&, const QString&, const QString&, QString*)
{
    return {};
}

void ConsoleDialogs::open_document(const QString&) {}

} // namespace tavrin
