/*
 * Records each modal dialog request in public fields and answers from fields the test has set. The
 * print dialog calls prepare_printer only when it will also confirm, so a cancelled print never
 * touches the printer. The save dialog writes its filter answer only when the caller passes a
 * place for it.
 */
#include "support/recording_dialogs.h"

namespace tavrin {

void RecordingDialogs::message(QWidget*, MessageKind kind, const QString& text)
{
    messages.push_back({kind, text});
}

bool RecordingDialogs::print_dialog(QWidget*, QPrinter& printer)
{
    ++print_dialogs;
    if (confirm_print && prepare_printer)
        prepare_printer(printer);
    return confirm_print;
}

void RecordingDialogs::printer_setup(QWidget*, QPrinter& printer)
{
    ++printer_setups;
    if (setup_printer)
        setup_printer(printer);
}

QString RecordingDialogs::save_file_name(QWidget*, const QString&, const QString&, const QString&,
                                         QString* selected_filter)
{
    ++save_dialogs;
    if (selected_filter)
        *selected_filter = save_filter_answer;
    return save_answer;
}

void RecordingDialogs::open_document(const QString& file)
{
    opened_documents << file;
}

} // namespace tavrin
