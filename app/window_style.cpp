#include "app/window_style.h"

#include "views/deferred_icon.h"

#include <QApplication>
#include <QPointer>

namespace tavrin {

WindowStyle::WindowStyle(const QString& base_style) : QProxyStyle(base_style) {}

QIcon WindowStyle::standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                                const QWidget* widget) const
{
    if (standard_icon != SP_ToolBarHorizontalExtensionButton &&
        standard_icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standard_icon, option, widget);
    // The menu bar asks without an option; the arrow's direction follows the
    // application's, as the style's own icon does.
    const QPointer<QStyle> base(baseStyle());
    return deferred_icon(
        [base, standard_icon] { return base ? base->standardIcon(standard_icon) : QIcon(); });
}

void use_window_style(QApplication& app)
{
    const QStyle* current = QApplication::style();
    if (qobject_cast<const WindowStyle*>(current) || current->name().isEmpty())
        return;
    app.setStyle(new WindowStyle(current->name()));
}

} // namespace tavrin
