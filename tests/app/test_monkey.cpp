// A monkey in front of the window: a seeded random run of what a learner can
// do with the mouse and the keyboard on every page, with the rules that must
// hold after each single action checked as it goes. A failure names the seed
// and the action, so the run can be replayed:
//   TAVRIN_MONKEY_SEED=<seed> TAVRIN_MONKEY_ACTIONS=<count> test_monkey
#include "app/tform1.h"
#include "exchange/exchange_simulation.h"
#include "exchange/exchange_step_view.h"
#include "exchange/shift_register_picture.h"
#include "packet/packet_simulation.h"
#include "support/finite_paint_check.h"
#include "support/process_measures.h"
#include "support/test_form.h"
#include "views/byte_text.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <deque>
#include <map>
#include <random>

using namespace tavrin;

namespace {

// The number a spin edit's text holds, as its change handlers read it.
int typed_value(const SpinEdit* spin)
{
    // QString::toInt gives 0 for text that is no number, and for text beyond the int range, so
    // "2147483648" or "-" counts as 0 here.
    return spin->text_value().toInt();
}

// Types a text as keys; letters beyond ASCII come as the keyboard sends
// them, a key event that carries only its text.
void type_text(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII characters go through keyClick, which turns the character into its key code, so
        // shortcuts and key handlers see real keys.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        // Key code 0 with only the text set: nothing treats it as a named key, and a widget reads
        // just the character, such as "ő" or "٣".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The variable's text as an unsigned 64-bit number; when it is unset or does not parse, the
// fallback is returned.
std::uint64_t environment_number(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// What the simulations have shown: their charts' traces, tables, memos and
// received bytes, and the exchange the step view walks through.
struct Results {
    // The traces of the four charts results() reads, their series appended in that chart order.
    std::vector<PointList> traces;
    // Grid cells, byte view fields and memo texts, in the fixed order results() appends them.
    QStringList texts;
    int steps = 0;

    // Memberwise equality; check() uses it to tell that something a simulation writes changed in a
    // step that ran no simulation.
    bool operator==(const Results&) const = default;
};

// Copies the points of every series, in model order, so the copy can be compared after the chart
// changes.
std::vector<PointList> traces_of(const WaveformChart& chart)
{
    std::vector<PointList> traces;
    for (const Series& s : chart.model().series)
        traces.push_back(s.points());
    return traces;
}

// Row-major: all columns of row 0, then of row 1, and so on.
QStringList grid_texts(const StringGrid& grid)
{
    QStringList texts;
    for (int r = 0; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            texts << grid.cell(c, r);
    return texts;
}

QStringList view_texts(const SpinEdit* dec, const QLineEdit* hex, const QLineEdit* bin,
                       const QLineEdit* ascii)
{
    // Always four entries in this order: decimal, hex, binary, ASCII.
    return {dec->text_value(), hex->text(), bin->text(), ascii->text()};
}

// A chart as the painter sees it: what it holds, where and how large it is.
QString chart_fingerprint(const WaveformChart& chart)
{
    // One number for all points; x is weighted by 3 so that a point whose x and y swap, (1, 2)
    // giving 5 against (2, 1) giving 7, still changes the sum.
    double sum = 0;
    std::size_t count = 0;
    for (const Series& s : chart.model().series)
        for (const TracePoint& p : s.points()) {
            sum += p.x * 3.0 + p.y;
            ++count;
        }
    const AxisRange t = chart.time_axis();
    // Precision 17 writes each double in full, so the smallest change in a point or the axis
    // changes the text; visibility and size are included because a resized or hidden chart paints
    // differently.
    return QStringLiteral("%1 %2 %3 %4 %5 %6x%7")
        .arg(count)
        .arg(sum, 0, 'g', 17)
        .arg(t.min, 0, 'g', 17)
        .arg(t.max, 0, 'g', 17)
        .arg(chart.isVisible())
        .arg(chart.width())
        .arg(chart.height());
}

class Monkey {
public:
    // Every random choice is drawn from one generator seeded here, so the same seed repeats the
    // same run of actions.
    Monkey(TestForm& f, std::uint64_t seed) : f_(f), random_(seed)
    {
        // Clicks on the two simulation buttons raise simulated_, which check() reads to decide
        // whether the results may change in this step.
        for (QPushButton* b : {f->tav_spi_acssz_szim, f->tav_spi_avsz_szim})
            QObject::connect(b, &QPushButton::clicked, b, [this] { simulated_ = true; });
        // Any print that is confirmed goes into a PDF in the run's temporary folder instead of to
        // a printer.
        f_.dialogs.prepare_printer = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(exports_.filePath(QStringLiteral("nyomtatas.pdf")));
        };
        // The starting results, so that the first step is already compared against what the window
        // showed before it.
        results_ = results();
    }

    // Runs one random action and checks every rule; false, with the reason in
    // failure(), when a rule is broken.
    bool step(int index)
    {
        index_ = index;
        // Cleared before the action so that only a simulation button clicked in this step counts.
        simulated_ = false;
        // Only messages shown during this action are checked; earlier ones were checked in their
        // own step.
        const std::size_t messages_before = f_.dialogs.messages.size();
        act();
        // Lets posted and queued events from the action run before the rules are checked.
        QCoreApplication::processEvents();
        // Menus left open would take the next action's mouse and keys; they are closed before the
        // check.
        close_stray_popups();
        check(messages_before);
        // failure_ is never cleared, so after the first broken rule every later step also returns
        // false.
        return failure_.isEmpty();
    }

    QString failure() const { return failure_; }
    // Up to the last 12 notes, one line each as "  index: action".
    QString recent_actions() const
    {
        QStringList lines;
        for (const auto& [i, what] : recent_)
            lines << QStringLiteral("  %1: %2").arg(i).arg(what);
        return lines.join(u'\n');
    }
    std::map<QString, int> counts() const { return counts_; }
    int simulations() const { return simulations_; }

private:
    void act()
    {
        // The weights sum to 103; an action is chosen with a probability of its weight over that
        // sum.
        struct Choice {
            const char* name;
            int weight;
            bool (Monkey::*action)();
        };
        static const Choice choices[] = {
            {"tab", 8, &Monkey::click_tab},
            {"page", 8, &Monkey::open_page},
            {"button", 16, &Monkey::click_button},
            {"typing", 14, &Monkey::type_into_spin_edit},
            {"spin steps", 8, &Monkey::step_spin_edit},
            {"focus", 6, &Monkey::change_focus},
            {"radio", 10, &Monkey::click_radio_button},
            {"pan", 5, &Monkey::pan_chart},
            {"chart menu", 3, &Monkey::chart_menu},
            {"zoom burst", 1, &Monkey::zoom_many_times},
            {"step view keys", 6, &Monkey::step_view_keys},
            {"pace slider", 2, &Monkey::move_pace_slider},
            {"menu command", 3, &Monkey::menu_command},
            {"topic", 2, &Monkey::choose_topic},
            {"wait", 3, &Monkey::wait},
            {"wheel", 3, &Monkey::turn_wheel},
            {"key", 5, &Monkey::press_key},
        };
        int total = 0;
        for (const Choice& c : choices)
            total += c.weight;
        // Example: pick 20 fails "tab" (0…7), drops to 12, fails "page" (weight 8), drops to 4,
        // and 4 < 16 chooses "button"; picks 16 to 31 all land on "button".
        int pick = below(total);
        for (const Choice& c : choices) {
            if (pick < c.weight) {
                // What the page on show does not offer, a learner would look
                // for on another page.
                if ((this->*c.action)())
                    ++counts_[c.name];
                else if (open_page())
                    ++counts_["page"];
                return;
            }
            pick -= c.weight;
        }
    }

    bool click_tab()
    {
        // Only tab bars that are shown, enabled and in the main window qualify.
        const auto bars = visible<QTabBar>();
        if (bars.empty())
            return false;
        QTabBar* bar = one_of(bars);
        const int i = below(bar->count());
        note(QStringLiteral("click tab \"%1\"").arg(bar->tabText(i)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        return true;
    }

    // Any page of the window, opened as a learner would: the tab of each page
    // control on the way, from the outermost in.
    bool open_page()
    {
        std::vector<QWidget*> pages;
        // Only innermost pages are kept, those holding no tab widget of their own, so each pick is
        // a page a learner reaches by clicking every tab on the way.
        for (QTabWidget* tabs : f_->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->findChildren<QTabWidget*>().isEmpty())
                    pages.push_back(tabs->widget(i));
        return open_page_of(one_of(pages));
    }

    bool open_page_of(QWidget* widget)
    {
        std::vector<std::pair<QTabWidget*, int>> path;
        // Walks up to the window, and the code tests the grandparent of each widget: the parent of
        // a tab widget's page is its internal page stack, whose parent is the tab widget itself.
        for (QWidget* w = widget; w && w != f_.form.get(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                         : nullptr))
                if (const int i = tabs->indexOf(w); i >= 0)
                    path.emplace_back(tabs, i);
        note(QStringLiteral("open the page of %1").arg(name_of(widget)));
        // The path was gathered innermost first; it is clicked in reverse, because an inner tab
        // bar is hidden until its outer page is shown.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            QTabBar* bar = it->first->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(it->second).center());
        }
        if (!widget->isVisible())
            return failed(QStringLiteral("the page of %1 did not open").arg(name_of(widget)));
        return true;
    }

    bool click_button()
    {
        const auto buttons = visible<QPushButton>();
        if (buttons.empty())
            return false;
        QPushButton* b = one_of(buttons);
        // Most print dialogs are cancelled; now and then one prints into a file.
        f_.dialogs.confirm_print = below(20) == 0;
        note(QStringLiteral("click button %1%2")
                 .arg(name_of(b))
                 .arg(f_.dialogs.confirm_print ? " (print)" : ""));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }

    QString random_text()
    {
        static const QStringList pieces = {
            "0",  "1",  "7",  "42",      "255",   "256",    "-",          "+",          "-1",         " ",
            "a",  "x",  "ő",  "٣",       "1e3",   "0x1",    "12",         "99",         ".",          ",",
            "00", "-0", "+5", "1000000", "25000", "100000", "2147483647", "2147483648", "-2147483649"};
        QString text;
        // In 1 of 6 cases a 30-digit number, far beyond any integer type; otherwise 1 to 4 pieces
        // are joined, such as "-" + "256" + "x" giving "-256x".
        const int kind = below(6);
        if (kind == 0) {
            // A 30-digit number, perhaps signed.
            text = below(2) ? QStringLiteral("-") : QString();
            for (int i = 0; i < 30; ++i)
                text += QChar(u'0' + below(10));
        } else {
            const int n = 1 + below(4);
            for (int i = 0; i < n; ++i)
                text += one_of(pieces);
        }
        return text;
    }

    bool type_into_spin_edit()
    {
        const auto spins = visible<SpinEdit>();
        if (spins.empty())
            return false;
        SpinEdit* spin = one_of(spins);
        const QString text = random_text();
        // 0 types after the text already there, 1 selects all with Ctrl+A and types over it, 2
        // first deletes 0 to 4 characters with Backspace or Delete.
        const int how = below(3);
        note(QStringLiteral("type \"%1\" into %2 (%3)")
                 .arg(text, name_of(spin), QStringList{"after the text", "over all", "after deleting"}[how]));
        // A click a third of the way across places the caret inside the text and gives the spin
        // edit focus.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 3, spin->height() / 2));
        // Keys go to whatever took the focus from the click, which may be a widget inside the spin
        // edit; the spin edit itself is the fallback.
        QWidget* target = focus_or(spin);
        if (how == 1)
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        else if (how == 2)
            for (int i = below(5); i > 0; --i)
                QTest::keyClick(target, below(2) ? Qt::Key_Backspace : Qt::Key_Delete);
        type_text(target, text);
        if (below(3) == 0)
            QTest::keyClick(target, Qt::Key_Return);
        return true;
    }

    bool step_spin_edit()
    {
        const auto spins = visible<SpinEdit>();
        if (spins.empty())
            return false;
        SpinEdit* spin = one_of(spins);
        static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
        const Qt::Key key = keys[below(4)];
        // 1 to 12 presses of the same key.
        const int times = 1 + below(12);
        note(QStringLiteral("step %1 %2 times with key %3").arg(name_of(spin)).arg(times).arg(int(key)));
        spin->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(focus_or(spin), key);
        return true;
    }

    bool change_focus()
    {
        // Half the time Tab or Shift+Tab, sent to the focused widget or else to the window.
        if (below(2)) {
            const bool back = below(2);
            note(back ? "Shift+Tab" : "Tab");
            QTest::keyClick(focus_or(f_.form.get()), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return true;
        }
        auto widgets = visible<QWidget>();
        // Widgets that take no focus are dropped; setFocus on them would do nothing.
        std::erase_if(widgets, [](QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
        if (widgets.empty())
            return false;
        QWidget* w = one_of(widgets);
        note(QStringLiteral("focus %1").arg(name_of(w)));
        w->setFocus(Qt::MouseFocusReason);
        return true;
    }

    bool click_radio_button()
    {
        const auto radios = visible<QRadioButton>();
        if (radios.empty())
            return false;
        QRadioButton* r = one_of(radios);
        note(QStringLiteral("click radio \"%1\" in %2").arg(r->text(), name_of(r->parentWidget())));
        // The click lands 6 pixels from the left edge, vertically centred, rather than at the
        // middle of the text.
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
        return true;
    }

    QPoint point_in(const QWidget* w)
    {
        // A point anywhere inside the widget; a widget of zero width or height gives 0 on that
        // axis.
        return QPoint(below(std::max(1, w->width())), below(std::max(1, w->height())));
    }

    bool pan_chart()
    {
        // Any shown chart, whether or not it has a menu.
        const auto charts = visible<WaveformChart>();
        if (charts.empty())
            return false;
        WaveformChart* chart = one_of(charts);
        QPoint at = point_in(chart);
        const int moves = 1 + below(6);
        note(QStringLiteral("right-drag %1 from (%2, %3), %4 moves")
                 .arg(name_of(chart))
                 .arg(at.x())
                 .arg(at.y())
                 .arg(moves));
        // A right drag that moves, unlike the still right click in chart_menu.
        QTest::mousePress(chart, Qt::RightButton, {}, at);
        for (int i = 0; i < moves; ++i) {
            // Each move shifts by -200…200 in x and -10…10 in y, so the pointer may leave the
            // chart.
            at += QPoint(below(401) - 200, below(21) - 10);
            QTest::mouseMove(chart, at);
        }
        QTest::mouseRelease(chart, Qt::RightButton, {}, at);
        return true;
    }

    bool chart_menu()
    {
        auto charts = visible<WaveformChart>();
        // Only the charts the window lists in waveform_charts() take part; for them a still right
        // click must open a menu, or the rule fails.
        const std::vector<WaveformChart*> with_menu = f_->waveform_charts();
        std::erase_if(
            charts, [&](WaveformChart* c) { return std::count(with_menu.begin(), with_menu.end(), c) == 0; });
        if (charts.empty())
            return false;
        WaveformChart* chart = one_of(charts);
        // A right click that does not move opens the chart's menu.
        const QPoint at = point_in(chart);
        QTest::mousePress(chart, Qt::RightButton, {}, at);
        QTest::mouseRelease(chart, Qt::RightButton, {}, at);
        // Lets the menu open before the active popup is read.
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return failed(QStringLiteral("a right click on %1 opened no menu").arg(name_of(chart)));
        QList<QAction*> actions = menu->actions();
        // Separators are not commands and are dropped before the pick.
        actions.removeIf([](QAction* a) { return a->isSeparator(); });
        // 1 in 8 menus are closed with Escape.
        if (below(8) == 0) {
            note(QStringLiteral("menu of %1: Escape").arg(name_of(chart)));
            QTest::keyClick(menu, Qt::Key_Escape);
            return true;
        }
        QAction* action = one_of(std::vector<QAction*>(actions.begin(), actions.end()));
        // Names with a lower-case extension, an upper-case one or none at all, paired at random
        // with a filter that may be empty, so the name and the chosen filter can disagree.
        static const QStringList names = {"abra.png", "abra.svg", "abra.vcd", "abra", "kep.PNG", "jel"};
        static const QStringList filters = {"PNG kép (*.png)", "SVG rajz (*.svg)", "VCD fájl (*.vcd)", ""};
        const QString file = exports_.filePath(one_of(names));
        // In 1 of 10 cases the answer is an empty string instead of a path in the temporary
        // folder.
        f_.dialogs.save_answer = below(10) == 0 ? QString() : file;
        f_.dialogs.save_filter_answer = one_of(filters);
        // Any print dialog the chosen command opens is answered no.
        f_.dialogs.confirm_print = false;
        note(QStringLiteral("menu of %1: \"%2\" to \"%3\" as \"%4\"")
                 .arg(name_of(chart), action->text(), f_.dialogs.save_answer, f_.dialogs.save_filter_answer));
        // Clicks the middle of the chosen command's entry in the menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
    }

    bool zoom_many_times()
    {
        auto buttons = visible<QPushButton>();
        // Keeps only the buttons whose object names end with "tengelynov" or "tengelycsok", as
        // they stand.
        std::erase_if(buttons, [](QPushButton* b) {
            return !b->objectName().endsWith("tengelynov") && !b->objectName().endsWith("tengelycsok");
        });
        if (buttons.empty())
            return false;
        // 100 to 300 clicks; in 1 of 3 bursts each click takes any of the kept buttons, otherwise
        // always the same one.
        const int times = 100 + below(201);
        const bool mixed = below(3) == 0;
        QPushButton* b = one_of(buttons);
        note(QStringLiteral("zoom %1 times on %2%3")
                 .arg(times)
                 .arg(name_of(b))
                 .arg(mixed ? " and others" : ""));
        for (int i = 0; i < times; ++i) {
            QPushButton* target = mixed ? one_of(buttons) : b;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            // The axes are checked after every click, not only at the end, so the failure names
            // the click i after which an axis broke.
            for (WaveformChart* chart : f_->waveform_charts()) {
                const AxisRange t = chart->time_axis();
                // An axis must have finite ends and min < max; the negated comparison also fails
                // when either end is NaN.
                if (!std::isfinite(t.min) || !std::isfinite(t.max) || !(t.min < t.max))
                    return failed(QStringLiteral("zoom %1 left %2 with the time axis %3 … %4")
                                      .arg(i)
                                      .arg(name_of(chart))
                                      .arg(t.min)
                                      .arg(t.max));
            }
        }
        return true;
    }

    bool step_view_keys()
    {
        ExchangeStepView* view = f_->tav_spi_avsz_lepes;
        // A hidden view's page is opened first; should that fail, the action ends at once, with
        // the failure already recorded.
        if (!view->isVisible() && (!open_page_of(view) || !failure_.isEmpty()))
            return true;
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Space};
        const int times = 1 + below(6);
        note(QStringLiteral("%1 keys on the step view").arg(times));
        // Clicks 5 pixels above the bottom edge, centred, to give the view the focus before the
        // keys.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() - 5));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(focus_or(view), keys[below(5)]);
        return true;
    }

    bool move_pace_slider()
    {
        QSlider* slider = f_->tav_spi_avsz_lepes->tav_spi_avsz_lepes_tempo;
        // The same handling as in step_view_keys: the page is opened first when the slider is
        // hidden.
        if (!slider->isVisible() && (!open_page_of(slider) || !failure_.isEmpty()))
            return true;
        // A random x within the slider's width, at half its height.
        const QPoint at(below(slider->width()), slider->height() / 2);
        note(QStringLiteral("click the pace slider at %1").arg(at.x()));
        QTest::mouseClick(slider, Qt::LeftButton, {}, at);
        return true;
    }

    bool menu_command()
    {
        // Every command but "Kilépés", which ends the run.
        const std::vector<QAction*> commands = {f_->Nyomtatbelltsai1, f_->Adatcsomagszimulci5,
                                                f_->Adsvtelszimulci4, f_->Sgmegnyitsa1, f_->Nvjegy1};
        QAction* a = one_of(commands);
        note(QStringLiteral("menu \"%1\"").arg(a->text()));
        a->trigger();
        return true;
    }

    bool choose_topic()
    {
        QComboBox* box = f_->tav_spi_infobox;
        // Focus first, so the list reacts as if a learner had clicked it; Down or Up then moves
        // one topic.
        box->setFocus(Qt::MouseFocusReason);
        const Qt::Key key = below(2) ? Qt::Key_Down : Qt::Key_Up;
        note(QStringLiteral("topic list: key %1").arg(key == Qt::Key_Down ? "Down" : "Up"));
        QTest::keyClick(box, key);
        return true;
    }

    bool wait()
    {
        // 0 to 149 ms, during which timers fire as they would between a learner's actions.
        const int ms = below(150);
        note(QStringLiteral("wait %1 ms").arg(ms));
        QTest::qWait(ms);
        return true;
    }

    bool turn_wheel()
    {
        auto widgets = visible<QWidget>();
        if (widgets.empty())
            return false;
        QWidget* w = one_of(widgets);
        const QPoint at = point_in(w);
        // ±120 times 1 to 3, i.e. 120, 240 or 360 up or down; 120 is one notch of a standard
        // wheel.
        const int delta = (below(2) ? 120 : -120) * (1 + below(3));
        note(QStringLiteral("wheel %1 over %2").arg(delta).arg(name_of(w)));
        QWheelEvent wheel(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the chosen widget, with no search for the child under the point.
        QCoreApplication::sendEvent(w, &wheel);
        return true;
    }

    bool press_key()
    {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Space,
                                       Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,
                                       Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_C,      Qt::Key_A,
                                       Qt::Key_Menu};
        const Qt::Key key = keys[below(int(std::size(keys)))];
        // Ctrl is held in 1 of 4 presses, so Ctrl+C, Ctrl+A and the like occur too.
        const Qt::KeyboardModifiers modifiers = below(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        QWidget* target = focus_or(f_.form.get());
        note(QStringLiteral("key %1%2 on %3")
                 .arg(modifiers ? "Ctrl+" : "")
                 .arg(int(key))
                 .arg(name_of(target)));
        QTest::keyClick(target, key, modifiers);
        return true;
    }

    Results results() const
    {
        Results r;
        // Every chart, grid, byte view and memo a simulation writes to, read in a fixed order so
        // that two snapshots compare field by field.
        for (const WaveformChart* chart : {f_->tav_spi_acsszim, f_->tav_spi_avsz_chart,
                                           f_->tav_spi_avsz_master_chart, f_->tav_spi_avsz_slave_chart})
            for (auto& trace : traces_of(*chart))
                r.traces.push_back(std::move(trace));
        for (const StringGrid* g : {f_->tav_spi_acssz_csadatok, f_->tav_spi_avsz_mastervett_eredmenytabla,
                                    f_->tav_spi_avsz_slavevett_eredmenytabla})
            r.texts << grid_texts(*g);
        r.texts << view_texts(f_->tav_spi_acssz_acs_d, f_->tav_spi_acssz_acs_dh, f_->tav_spi_acssz_acs_db,
                              f_->tav_spi_acssz_acs_da)
                << view_texts(f_->tav_spi_avsz_mastervett_d, f_->tav_spi_avsz_mastervett_dh,
                              f_->tav_spi_avsz_mastervett_db, f_->tav_spi_avsz_mastervett_da)
                << view_texts(f_->tav_spi_avsz_slavevett_d, f_->tav_spi_avsz_slavevett_dh,
                              f_->tav_spi_avsz_slavevett_db, f_->tav_spi_avsz_slavevett_da)
                << f_->tav_spi_avsz_mastervett_eredmeny->toPlainText()
                << f_->tav_spi_avsz_slavevett_eredmeny->toPlainText();
        // The number of steps the exchange step view walks through.
        r.steps = f_->tav_spi_avsz_lepes->step_count();
        return r;
    }

    void check(std::size_t messages_before)
    {
        // A rule broken during the action is already recorded; only that first failure is
        // reported.
        if (!failure_.isEmpty())
            return;
        TForm1& form = *f_.form;

        if (QWidget* modal = QApplication::activeModalWidget())
            return fail(QStringLiteral("a modal window is open: %1").arg(modal->metaObject()->className()));
        if (!form.isVisible() || form.isMinimized())
            return fail(QStringLiteral("the window is gone"));
        // Only the messages this step added are looked at, and only information messages are
        // allowed among them.
        for (std::size_t i = messages_before; i < f_.dialogs.messages.size(); ++i)
            if (f_.dialogs.messages[i].kind != MessageKind::information)
                return fail(QStringLiteral("an unexpected message: %1").arg(f_.dialogs.messages[i].text));

        // The slave's mode must always follow the master's, whatever the step did.
        if (form.tav_spi_avsz_s_uzemmod->item_index() != form.tav_spi_avsz_m_uzemmod->item_index())
            return fail(QStringLiteral("the slave's mode %1 is not the master's %2")
                            .arg(form.tav_spi_avsz_s_uzemmod->item_index())
                            .arg(form.tav_spi_avsz_m_uzemmod->item_index()));

        check_byte_views();
        check_charts();
        check_speed_box();

        // The clock panel must read four-digit year, two-digit month and day separated by dots,
        // then the time, four spaces, a Hungarian weekday and two trailing spaces.
        static const QRegularExpression clock(
            QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}    "
                           "(vasárnap|hétfő|kedd|szerda|csütörtök|péntek|szombat)  $"));
        if (!clock.match(form.status_panels[2]->text()).hasMatch())
            return fail(QStringLiteral("the clock reads \"%1\"").arg(form.status_panels[2]->text()));

        const ExchangeStepView* steps = form.tav_spi_avsz_lepes;
        // The step may range from -1 up to step_count - 1; with no steps at all, max keeps -1 and
        // 0 allowed.
        if (steps->current_step() < -1 || steps->current_step() >= std::max(steps->step_count(), 1))
            return fail(QStringLiteral("the step view stands at %1 of %2")
                            .arg(steps->current_step())
                            .arg(steps->step_count()));

        const Results now = results();
        // After a simulation the results are compared with what the logic computes; otherwise they
        // must be exactly what the previous step left.
        if (simulated_) {
            ++simulations_;
            check_simulation_results();
        } else if (!(now == results_)) {
            return fail(QStringLiteral("the results changed without a simulation"));
        }
        // Whatever changed in a simulation becomes the reference for the next step.
        results_ = now;
    }

    void check_byte_views()
    {
        TForm1& form = *f_.form;
        struct View {
            SpinEdit* dec;
            QLineEdit* hex;
            QLineEdit* bin;
        };
        const ExchangeStepView* steps = form.tav_spi_avsz_lepes;
        // Twelve decimal/hex/binary triples: each byte entry and display of the window, plus the
        // master and slave views inside the step view.
        const View views[] = {
            {form.tav_spi_acssz_uzemmod0_adat, form.tav_spi_acssz_uzemmod0_adath,
             form.tav_spi_acssz_uzemmod0_adatb},
            {form.tav_spi_acssz_uzemmod1_adat, form.tav_spi_acssz_uzemmod1_adath,
             form.tav_spi_acssz_uzemmod1_adatb},
            {form.tav_spi_acssz_uzemmod2_adat, form.tav_spi_acssz_uzemmod2_adath,
             form.tav_spi_acssz_uzemmod2_adatb},
            {form.tav_spi_acssz_uzemmod3_adat, form.tav_spi_acssz_uzemmod3_adath,
             form.tav_spi_acssz_uzemmod3_adatb},
            {form.tav_spi_acssz_d, form.tav_spi_acssz_dh, form.tav_spi_acssz_db},
            {form.tav_spi_acssz_acs_d, form.tav_spi_acssz_acs_dh, form.tav_spi_acssz_acs_db},
            {form.tav_spi_avsz_m_d, form.tav_spi_avsz_m_dh, form.tav_spi_avsz_m_db},
            {form.tav_spi_avsz_s_d, form.tav_spi_avsz_s_dh, form.tav_spi_avsz_s_db},
            {form.tav_spi_avsz_mastervett_d, form.tav_spi_avsz_mastervett_dh,
             form.tav_spi_avsz_mastervett_db},
            {form.tav_spi_avsz_slavevett_d, form.tav_spi_avsz_slavevett_dh, form.tav_spi_avsz_slavevett_db},
            {steps->master_view.dec, steps->master_view.hex, steps->master_view.bin},
            {steps->slave_view.dec, steps->slave_view.hex, steps->slave_view.bin},
        };
        // Two upper-case hex digits and an "h", as in "A5h".
        static const QRegularExpression hex_form(QStringLiteral("^[0-9A-F]{2}h$"));
        // Two groups of four bits split by one space, as in "1010 0101".
        static const QRegularExpression bin_form(QStringLiteral("^[01]{4} [01]{4}$"));
        for (const View& v : views) {
            const QString hex = v.hex->text();
            const QString bin = v.bin->text();
            if (!hex_form.match(hex).hasMatch() || !bin_form.match(bin).hasMatch())
                return fail(
                    QStringLiteral("%1 shows HEX \"%2\" and BIN \"%3\"").arg(name_of(v.dec), hex, bin));
            const int from_hex = hex.left(2).toInt(nullptr, 16);
            QString bits = bin;
            bits.remove(u' ');
            // Both fields must show the same byte: "A5h" is 165, and "1010 0101" with its space
            // removed parses to 165 as well.
            if (bits.toInt(nullptr, 2) != from_hex)
                return fail(QStringLiteral("%1: BIN \"%2\" is not HEX \"%3\"").arg(name_of(v.dec), bin, hex));
            bool number = false;
            const int value = v.dec->text_value().toInt(&number);
            // Only when the decimal text parses as a number: text in the middle of being typed,
            // such as "-", is left alone.
            if (number && QString::fromLatin1(hex_text(value)) != hex)
                return fail(QStringLiteral("%1 reads \"%2\" but HEX shows \"%3\"")
                                .arg(name_of(v.dec), v.dec->text_value(), hex));
        }
        // Each of the three bit-sample series must hold exactly 9 points.
        for (const ChartSeries* s : {form.tav_spi_acssz_ds, form.tav_spi_avsz_m_ds, form.tav_spi_avsz_s_ds})
            if (s->count() != 9)
                return fail(QStringLiteral("a bit-sample series of %1 holds %2 points")
                                .arg(name_of(s->chart()))
                                .arg(s->count()));
    }

    void check_charts()
    {
        // Every chart of the window, the hidden ones too.
        for (WaveformChart* chart : f_->findChildren<WaveformChart*>()) {
            for (const Series& s : chart->model().series) {
                const PointList& points = s.points();
                for (std::size_t i = 0; i < points.size(); ++i) {
                    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
                        return fail(QStringLiteral("%1 holds a point at (%2, %3)")
                                        .arg(name_of(chart))
                                        .arg(points[i].x)
                                        .arg(points[i].y));
                    // x may repeat but never fall; points are compared with their predecessor.
                    if (i > 0 && points[i].x < points[i - 1].x)
                        return fail(QStringLiteral("a series of %1 is out of x order at point %2")
                                        .arg(name_of(chart))
                                        .arg(i));
                }
            }
            const AxisRange t = chart->time_axis();
            if (!std::isfinite(t.min) || !std::isfinite(t.max) || !(t.min < t.max))
                return fail(
                    QStringLiteral("%1 has the time axis %2 … %3").arg(name_of(chart)).arg(t.min).arg(t.max));
            // Painting costs more than the rest: a chart is painted again only
            // when what it would draw has changed.
            const QString fingerprint = chart_fingerprint(*chart);
            // A chart met for the first time has no stored fingerprint yet, so it is always
            // painted once.
            QString& painted = painted_[chart];
            if (painted != fingerprint) {
                // Stored before painting, so the same picture is not painted again in a later
                // step.
                painted = fingerprint;
                if (const QString problem = non_finite_paint(*chart); !problem.isEmpty())
                    return fail(QStringLiteral("%1 paints %2 at a NaN or infinite place")
                                    .arg(name_of(chart), problem));
            }
        }
        ShiftRegisterPicture* registers = f_->tav_spi_avsz_lepes->tav_spi_avsz_lepes_regiszterek;
        // The register picture has no fingerprint and is painted on every step in which it is
        // shown.
        if (registers->isVisible())
            if (const QString problem = non_finite_paint(*registers); !problem.isEmpty())
                return fail(
                    QStringLiteral("the shift registers paint %1 at a NaN or infinite place").arg(problem));
    }

    void check_speed_box()
    {
        SpinEdit* speed = f_->tav_spi_avsz_m_seb;
        // While the box has the focus a typed value may lie outside its limits; the rule holds
        // once the focus has left.
        if (speed->hasFocus())
            return;
        bool number = false;
        // Read as long long, so that a value beyond int range is compared against the limits
        // instead of turning into 0.
        const long long value = speed->text_value().toLongLong(&number);
        if (!number || value < speed->minimum() || value > speed->maximum())
            return fail(QStringLiteral("the speed box reads \"%1\" without the focus, outside %2 … %3")
                            .arg(speed->text_value())
                            .arg(speed->minimum())
                            .arg(speed->maximum()));
    }

    // A simulation shows what the logic assembles from the settings on show.
    void check_simulation_results()
    {
        TForm1& form = *f_.form;
        // The packet simulation recomputed from the decimal value, the binary text and the mode on
        // show.
        const PacketSimulation packet =
            simulate_packet(typed_value(form.tav_spi_acssz_d), form.tav_spi_acssz_db->text().toStdString(),
                            form.tav_spi_acssz_uzemmod->item_index());
        // The packet counts as shown when the chart's traces equal the recomputed chart, series by
        // series.
        const bool packet_shown = traces_of(*form.tav_spi_acsszim) == [&] {
            std::vector<PointList> t;
            for (const Series& s : packet.chart.series)
                t.push_back(s.points());
            return t;
        }();
        // A shown packet must also report the same sent value as the logic.
        if (packet_shown && typed_value(form.tav_spi_acssz_acs_d) != packet.sent)
            return fail(QStringLiteral("the packet page shows %1 as sent, not %2")
                            .arg(form.tav_spi_acssz_acs_d->text_value())
                            .arg(packet.sent));
        // The exchange recomputed from the master's and slave's values and binary texts and the
        // master's mode.
        const ExchangeSimulation exchange = simulate_exchange(
            {typed_value(form.tav_spi_avsz_m_d), form.tav_spi_avsz_m_db->text().toStdString(),
             typed_value(form.tav_spi_avsz_s_d), form.tav_spi_avsz_s_db->text().toStdString(),
             form.tav_spi_avsz_m_uzemmod->item_index(), 1000000});
        // The exchange counts as shown when both received values, the master's message and the
        // step count all match.
        const bool exchange_shown = typed_value(form.tav_spi_avsz_mastervett_d) == exchange.master_received &&
                                    typed_value(form.tav_spi_avsz_slavevett_d) == exchange.slave_received &&
                                    form.tav_spi_avsz_mastervett_eredmeny->toPlainText() ==
                                        QString::fromStdString(exchange.message) &&
                                    form.tav_spi_avsz_lepes->step_count() == int(exchange.steps.size());
        // Each click runs one of the two simulations; the other keeps what it showed.
        if (!packet_shown && !exchange_shown)
            fail(QStringLiteral(
                "a simulation shows neither the packet nor the exchange of the settings on show"));
    }

    void close_stray_popups()
    {
        // At most 5 popups, one after another, such as a submenu and its menu; processEvents lets
        // the next popup become active before it is looked up, and the cap ends the loop if one
        // will not close.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            QApplication::activePopupWidget()->close();
            QCoreApplication::processEvents();
        }
    }

    // A uniform number in 0…n-1; for n of 1 or less it returns 0 without drawing, so such a call
    // uses up no random number.
    int below(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }

    template <typename T> T one_of(const std::vector<T>& items)
    {
        // A uniform pick; the caller passes a list that is not empty.
        return items[std::size_t(below(int(items.size())))];
    }
    QString one_of(const QStringList& items) { return items[below(int(items.size()))]; }

    template <typename T> std::vector<T*> visible() const
    {
        std::vector<T*> found;
        for (T* w : f_->findChildren<T*>())
            if (w->isVisible() && w->isEnabled() && w->window() == f_.form.get())
                found.push_back(w);
        return found;
    }

    QWidget* focus_or(QWidget* fallback) const
    {
        QWidget* focus = QApplication::focusWidget();
        // The widget holding the keyboard focus, or the fallback when none does.
        return focus ? focus : fallback;
    }

    static QString name_of(const QWidget* w)
    {
        // The widget's own name or that of its nearest named ancestor, so nameless inner widgets
        // are reported by the control around them.
        for (; w; w = w->parentWidget())
            if (!w->objectName().isEmpty())
                return w->objectName();
        return QStringLiteral("(nameless)");
    }

    void note(const QString& what)
    {
        recent_.emplace_back(index_, what);
        // Only the last 12 actions are kept for the failure report.
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    void fail(const QString& why)
    {
        // The first broken rule wins; later ones in the same step are ignored.
        if (failure_.isEmpty())
            failure_ = why;
    }

    // For an action that breaks a rule while it runs: it was done all the same.
    bool failed(const QString& why)
    {
        fail(why);
        return true;
    }

    TestForm& f_;
    std::mt19937_64 random_;
    // The temporary folder for exported files and the PDF; it and everything written into it go
    // when the monkey does.
    QTemporaryDir exports_;
    // The results at the end of the previous step.
    Results results_;
    // For each chart, the fingerprint of what it last painted.
    std::map<const WaveformChart*, QString> painted_;
    std::deque<std::pair<int, QString>> recent_;
    std::map<QString, int> counts_;
    QString failure_;
    int index_ = 0;
    int simulations_ = 0;
    // Raised only by the two simulation buttons' click handlers, and cleared at the start of each
    // step.
    bool simulated_ = false;
};

// The handler that was installed before; it is restored at the end and receives every message not
// filtered out.
QtMessageHandler test_handler = nullptr;

// The offscreen platform can neither raise a popup menu nor grab the keyboard
// for it, and says so for every chart menu the monkey opens.
void without_offscreen_menu_notes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only these two warnings, matched by their exact text, are dropped.
    if (type == QtWarningMsg && (text == QLatin1String("This plugin does not support raise()") ||
                                 text == QLatin1String("This plugin does not support grabbing the keyboard")))
        return;
    test_handler(type, context, text);
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test_handler = qInstallMessageHandler(without_offscreen_menu_notes); }
    void cleanupTestCase() { qInstallMessageHandler(test_handler); }

    // The window destroyed while the speed box holds a typed speed beyond its
    // limits: closing the window pulls the speed into range and reports it,
    // which reached the window's handler when the window was half destroyed.
    void closing_with_a_typed_speed_runs_no_handler_of_a_half_destroyed_window()
    {
        // Held by a pointer so that the window can be destroyed mid-test with reset().
        auto f = std::make_unique<TestForm>();
        TForm1& form = *f->form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Opens the page that holds the speed box: outer page 2, then the inner sheet.
        form.tav_spi_pc->setCurrentIndex(2);
        form.PageControl21->setCurrentWidget(form.TabSheet96);
        SpinEdit* speed = form.tav_spi_avsz_m_seb;
        QVERIFY(speed->isVisible());
        speed->setFocus(Qt::MouseFocusReason);
        QVERIFY(speed->hasFocus());
        // Ctrl+A selects the box's text so the typed speed replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "30000000");
        QCOMPARE(speed->text_value(), QString("30000000"));
        // The speed pulled into range is 25 Mbps, a common speed: a handler
        // that ran would choose it in the group.
        int group_changes = 0;
        // Counts clicks of the speed group; any handler that ran during destruction would choose a
        // speed in it.
        connect(form.tav_spi_avsz_m_sebrg, &RadioGroup::clicked, this, [&group_changes] { ++group_changes; });
        // The window goes away here, with the typed speed still in the box and the box still
        // holding the focus.
        f.reset();
        QCOMPARE(group_changes, 0);
    }

    void random_actions_keep_the_window_sound()
    {
        // Without the variables, seed 1 and 2000 actions.
        const std::uint64_t seed = environment_number("TAVRIN_MONKEY_SEED", 1);
        const int actions = int(environment_number("TAVRIN_MONKEY_ACTIONS", 2000));
        // The replay command is printed before the run, so it is known even if the run crashes.
        qInfo("monkey: seed %llu, %d actions (TAVRIN_MONKEY_SEED=%llu TAVRIN_MONKEY_ACTIONS=%d to replay)",
              static_cast<unsigned long long>(seed), actions, static_cast<unsigned long long>(seed), actions);

        TestForm f;
        f->show();
        // The window is shown and made active first: visible() only picks shown widgets, and keys
        // need the active window.
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QApplication::setActiveWindow(f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));

        Monkey monkey(f, seed);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < actions; ++i) {
            // The first failing step ends the test with its seed, its index, the broken rule and
            // the last actions before it.
            if (!monkey.step(i))
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nthe last actions:\n%4")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(monkey.failure(), monkey.recent_actions())));
            // Progress every 10000 actions for long runs.
            if ((i + 1) % 10000 == 0)
                qInfo("monkey: %d actions, %.0f s", i + 1, double(timer.elapsed()) / 1000.0);
        }
        QStringList counts;
        for (const auto& [what, n] : monkey.counts())
            counts << QStringLiteral("%1 %2").arg(what).arg(n);
        // A summary: the time taken, the simulations checked, the peak memory in MiB, and how
        // often each kind of action ran.
        qInfo("monkey: seed %llu, %d actions in %.1f s, %d simulations, peak memory %.0f MiB; %s",
              static_cast<unsigned long long>(seed), actions, double(timer.elapsed()) / 1000.0,
              monkey.simulations(), double(peak_resident_kib()) / 1024.0, qPrintable(counts.join(", ")));
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class sits in this file.
QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
