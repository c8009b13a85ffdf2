// Where the smoke test clicks: prints, as JSON, the points of the real window
// (relative to its client area, as the X server places the pointer in it)
// that open each page and press each simulation and step button. It lays the
// window out as the program does, with the program's fonts, on the display
// the program will run on, so the points fall where the program draws.
#include "app/program.h"
#include "app/tform1.h"
#include "exchange/exchange_step_view.h"
#include "views/console_dialogs.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrin;

namespace {

QJsonArray point(const QWidget& form, const QWidget& widget, QPoint at)
{
    const QPoint p = widget.mapTo(&form, at);
    return {p.x(), p.y()};
}

// The tab clicks, outermost first, that bring a widget on show. The widget is
// brought on show here too: a page lays itself out only once it is shown.
QJsonArray path_to(const QWidget& form, QWidget* widget)
{
    std::vector<std::pair<QTabWidget*, int>> tabs_on_the_way;
    for (QWidget* w = widget; w && w != &form; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0)
            tabs_on_the_way.emplace_back(tabs, tabs->indexOf(w));
    }
    QJsonArray path;
    for (auto it = tabs_on_the_way.rbegin(); it != tabs_on_the_way.rend(); ++it) {
        const QTabBar* bar = it->first->tabBar();
        path.append(point(form, *bar, bar->tabRect(it->second).center()));
        it->first->setCurrentIndex(it->second);
    }
    QCoreApplication::processEvents();
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    use_window_look(app);
    ConsoleDialogs dialogs;
    StartupEnvironment env;
    env.dialogs = &dialogs;
    TForm1 form(env);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QJsonObject menus;
    for (QAction* a : form.MainMenu1->actions())
        menus[QString(a->text()).remove(u'&')] =
            point(form, *form.MainMenu1, form.MainMenu1->actionGeometry(a).center());

    // Every page that holds no page control of its own, with its path. A page
    // control of a single page only frames a view and counts for nothing.
    const auto choice_of_pages = [](const QTabWidget* tabs) { return tabs->count() > 1; };
    QJsonArray pages;
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        if (!choice_of_pages(tabs))
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            const auto inner = page->findChildren<QTabWidget*>();
            if (std::any_of(inner.begin(), inner.end(), choice_of_pages))
                continue;
            pages.append(QJsonObject{
                {"name", page->objectName()}, {"title", tabs->tabText(i)}, {"path", path_to(form, page)}});
        }
    }

    QJsonArray buttons;
    const ExchangeStepView& steps = *form.tav_spi_avsz_lepes;
    for (QPushButton* b : {form.tav_spi_acssz_szim, form.tav_spi_avsz_szim, steps.tav_spi_avsz_lepes_elore,
                           steps.tav_spi_avsz_lepes_utolso, steps.tav_spi_avsz_lepes_vissza,
                           steps.tav_spi_avsz_lepes_elso, steps.tav_spi_avsz_lepes_lejatszas}) {
        const QJsonArray path = path_to(form, b);
        buttons.append(QJsonObject{
            {"name", b->objectName()}, {"path", path}, {"at", point(form, *b, b->rect().center())}});
    }

    const QJsonObject all{{"menus", menus}, {"pages", pages}, {"buttons", buttons}};
    std::fputs(QJsonDocument(all).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
