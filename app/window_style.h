#pragma once

#include <QProxyStyle>

class QApplication;

namespace tavrin {

// The application's style: the one Qt chose (Fusion, or what QT_STYLE_OVERRIDE
// names), drawing everything as it does. Only the icon of the menu bar's
// overflow button is fetched when the button is first drawn: the style reads
// it from an image file, and reading the first image file makes Qt load every
// image format plugin it finds, at start-up, for a button that shows only when
// the menus do not fit.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit WindowStyle(const QString& base_style);

    QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Puts WindowStyle over the style the application has, before any window is
// made; leaves a style Qt cannot make again by name as it is.
void use_window_style(QApplication& app);

} // namespace tavrin
