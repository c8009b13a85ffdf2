#include "views/dialogs.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace tavrin {

namespace {

// "PNG kép (*.png)" gives "png".
QString ending_of_filter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString message_title(MessageKind kind)
{
    switch (kind) {
    case MessageKind::error:
        return QStringLiteral("Hiba");
    case MessageKind::warning:
        return QStringLiteral("Figyelmeztetés");
    case MessageKind::information:
        return QStringLiteral("Információ");
    }
    return {};
}

void QtDialogs::message(QWidget* parent, MessageKind kind, const QString& text)
{
    const QMessageBox::Icon icon = kind == MessageKind::error     ? QMessageBox::Critical
                                   : kind == MessageKind::warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, message_title(kind), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::print_dialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::printer_setup(QWidget* parent, QPrinter& printer)
{
    // The print dialog in its set-up form: the printer, and behind its
    // properties the paper and the orientation, without pages to choose.
    // Confirmed, it sets up the printer; nothing is printed.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Nyomtató beállításai"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    dialog.exec();
}

QString QtDialogs::save_file_name(QWidget* parent, const QString& caption, const QString& file_name,
                                  const QString& filters, QString* selected_filter)
{
    // Qt's own dialog on every desktop: it speaks the program's language and,
    // unlike some native ones, adds the ending before it asks whether to
    // replace a file, so the question is about the file that is written.
    QFileDialog dialog(parent, caption, file_name, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (selected_filter && !selected_filter->isEmpty())
        dialog.selectNameFilter(*selected_filter);
    dialog.setDefaultSuffix(ending_of_filter(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(ending_of_filter(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selected_filter)
        *selected_filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

void QtDialogs::open_document(const QString& file)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace tavrin
