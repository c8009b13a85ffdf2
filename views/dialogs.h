#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace tavrin {

enum class MessageKind { error, warning, information };

// Hungarian standard titles of the three message boxes.
QString message_title(MessageKind kind);

// Every modal window the program opens goes through here, so that tests can
// put a recorder in place and never block on a dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with one OK button.
    virtual void message(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // The print dialog; true when the user confirmed it.
    virtual bool print_dialog(QWidget* parent, QPrinter& printer) = 0;
    // The printer set-up: the printer with its paper and orientation, which
    // the next print uses; nothing is printed.
    virtual void printer_setup(QWidget* parent, QPrinter& printer) = 0;
    // A save-file dialog; an empty string when cancelled. A name typed without
    // an ending gets the chosen filter's, before the dialog asks whether to
    // replace an existing file. selected_filter: the filter shown first when
    // not empty; receives the chosen one.
    virtual QString save_file_name(QWidget* parent, const QString& caption, const QString& file_name,
                                   const QString& filters, QString* selected_filter) = 0;
    // Hands a file to the desktop's viewer for its type; the program does not wait for it.
    virtual void open_document(const QString& file) = 0;
};

// The real Qt dialogs.
class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, MessageKind kind, const QString& text) override;
    bool print_dialog(QWidget* parent, QPrinter& printer) override;
    void printer_setup(QWidget* parent, QPrinter& printer) override;
    QString save_file_name(QWidget* parent, const QString& caption, const QString& file_name,
                           const QString& filters, QString* selected_filter) override;
    void open_document(const QString& file) override;
};

} // namespace tavrin
