#pragma once

#include "views/dialogs.h"

namespace tavrin {

// Writes what a dialog would have shown to standard error and answers as if
// the user had cancelled, for runs without anyone at the screen (the snapshot
// tool, the start-up check of an installation). Opens no document.
class ConsoleDialogs : public Dialogs {
public:
    void message(QWidget* parent, MessageKind kind, const QString& text) override;
    bool print_dialog(QWidget* parent, QPrinter& printer) override;
    void printer_setup(QWidget* parent, QPrinter& printer) override;
    QString save_file_name(QWidget* parent, const QString& caption, const QString& file_name,
                           const QString& filters, QString* selected_filter) override;
    void open_document(const QString& file) override;

    // How many messages were written.
    int messages_written() const { return messages_written_; }

private:
    int messages_written_ = 0;
};

} // namespace tavrin
