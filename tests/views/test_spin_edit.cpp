/*
 * Drives SpinEdit, an integer spin box whose text may stay partial or out of range while typing,
 * through a shown window with real key, mouse, wheel and focus events. Reading value() makes
 * unparsable text fall back to the minimum and be rewritten, emitting changed. set_value,
 * set_range, stepping and a non-popup focus loss clamp into the range, and read-only mode refuses
 * every change. Each test makes its QSignalSpy after setup, so only the step under test is
 * counted. ProbedSpinEdit exposes protected members, Form supplies the window and a second edit to
 * take focus, and Action lets a data row carry the input to apply.
 */
#include "views/spin_edit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <climits>
#include <functional>

using tavrin::SpinEdit;

namespace {

// The range of a speed field, used to check a minimum above zero and values far longer than a
// byte.
constexpr int speed_minimum = 100000;
constexpr int speed_maximum = 25000000;

// Lets a test aim at the arrow buttons and read the step state.
class ProbedSpinEdit : public SpinEdit {
public:
    using SpinEdit::lineEdit;
    using SpinEdit::SpinEdit;
    using SpinEdit::stepEnabled;

    // Asks the current style where it puts the given arrow, from the same style option used for
    // painting, so a click lands on the button under any platform style.
    QRect button_rect(QStyle::SubControl control) const
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, control, this);
    }
};

// A shown window holding the spin edit at the size the byte views give it,
// and a plain edit to take the focus away.
struct Form {
    // window is declared first so it exists before the two children are given it as parent. It
    // then owns and deletes them, so they need no delete.
    QWidget window;
    ProbedSpinEdit* spin = new ProbedSpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    // The defaults match SpinEdit's own 0 to 255 range.
    explicit Form(int minimum = 0, int maximum = 255)
    {
        spin->set_range(minimum, maximum);
        // The small geometry is what buttons_fit_the_small_size checks; the window is shown so
        // clicks and focus changes reach the widgets.
        spin->setGeometry(10, 10, 49, 22);
        other->setGeometry(10, 40, 100, 22);
        window.resize(200, 80);
        window.show();
    }

    // Focus only sticks in an active window, so the window is activated and waited for. A false
    // result lets the caller fail the test instead of typing into an unfocused widget.
    bool focus_spin()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        spin->setFocus(Qt::OtherFocusReason);
        return spin->hasFocus();
    }
};

using Action = std::function<void(ProbedSpinEdit*)>;

void click_button(ProbedSpinEdit* spin, QStyle::SubControl control)
{
    // The click point is in the spin edit's own coordinates, at the centre of the rectangle the
    // style gives for that arrow.
    QTest::mouseClick(spin, Qt::LeftButton, {}, spin->button_rect(control).center());
}

// press, step and click each capture their argument by value and return an Action. A data row can
// then carry the input to apply once its start text is set.
Action press(Qt::Key key)
{
    return [key](ProbedSpinEdit* spin) { QTest::keyClick(spin, key); };
}
Action step(int steps)
{
    return [steps](ProbedSpinEdit* spin) { spin->stepBy(steps); };
}
Action click(QStyle::SubControl control)
{
    return [control](ProbedSpinEdit* spin) { click_button(spin, control); };
}

} // namespace

// Registers Action with the meta-type system so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Action)

class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void starts_as_left_aligned_minimum();
    void typed_text_reads_as_value_data();
    void typed_text_reads_as_value();
    void same_text_again_is_no_change();
    void set_value_clamps_data();
    void set_value_clamps();
    void set_range_pulls_text_into_range_data();
    void set_range_pulls_text_into_range();
    void stepping_stays_within_limits_data();
    void stepping_stays_within_limits();
    void step_buttons_follow_limits_data();
    void step_buttons_follow_limits();
    void buttons_fit_the_small_size();
    void focus_loss_pulls_into_range_data();
    void focus_loss_pulls_into_range();
    void context_menu_focus_loss_keeps_unfinished_text();
    void read_only_refuses_every_change_data();
    void read_only_refuses_every_change();
    void read_only_leaves_wheel_to_parent();
    void handler_reading_value_on_empty_text();
};

void TestSpinEdit::starts_as_left_aligned_minimum()
{
    // A default SpinEdit shows 0, covers 0 to 255, aligns left and has keyboard tracking on.
    SpinEdit spin;
    QCOMPARE(spin.text_value(), QStringLiteral("0"));
    QCOMPARE(spin.minimum(), 0);
    QCOMPARE(spin.maximum(), 255);
    QVERIFY(spin.alignment() & Qt::AlignLeft);
    QVERIFY(spin.keyboardTracking());
}

void TestSpinEdit::typed_text_reads_as_value_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("start"); // set before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // text after typing
    QTest::addColumn<int>("typing_changes");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("after_read"); // text after value()
    QTest::addColumn<int>("read_changes");

    // Each row types into a fresh form, then reads value(). Typing accepts digits and one leading
    // sign, and each accepted character emits changed once; refused characters neither change the
    // text nor emit. Reading never clamps, so 300 reads as 300. Empty text, a lone sign or text
    // beyond 32 bits reads as the minimum and is rewritten to it, with one more changed.
    QTest::newRow("zero") << 0 << 255 << ""
                          << "0"
                          << "0" << 1 << 0 << "0" << 0;
    QTest::newRow("maximum") << 0 << 255 << ""
                             << "255"
                             << "255" << 3 << 255 << "255" << 0;
    QTest::newRow("above range is kept while typing") << 0 << 255 << ""
                                                      << "300"
                                                      << "300" << 3 << 300 << "300" << 0;
    QTest::newRow("negative") << 0 << 255 << ""
                              << "-5"
                              << "-5" << 2 << -5 << "-5" << 0;
    QTest::newRow("plus sign") << 0 << 255 << ""
                               << "+5"
                               << "+5" << 2 << 5 << "+5" << 0;
    QTest::newRow("leading zeros") << 0 << 255 << ""
                                   << "007"
                                   << "007" << 3 << 7 << "007" << 0;
    QTest::newRow("empty resets to minimum") << 0 << 255 << ""
                                             << ""
                                             << "" << 0 << 0 << "0" << 1;
    QTest::newRow("lone minus") << 0 << 255 << ""
                                << "-"
                                << "-" << 1 << 0 << "0" << 1;
    QTest::newRow("lone plus") << 0 << 255 << ""
                               << "+"
                               << "+" << 1 << 0 << "0" << 1;
    QTest::newRow("beyond 32 bits") << 0 << 255 << ""
                                    << "99999999999"
                                    << "99999999999" << 11 << 0 << "0" << 1;
    QTest::newRow("largest 32-bit") << 0 << 255 << ""
                                    << "2147483647"
                                    << "2147483647" << 10 << INT_MAX << "2147483647" << 0;
    QTest::newRow("smallest 32-bit") << 0 << 255 << ""
                                     << "-2147483648"
                                     << "-2147483648" << 11 << INT_MIN << "-2147483648" << 0;
    // 2147483648 is one more than INT_MAX, so parsing fails and the read gives the minimum, not a
    // wrapped value.
    QTest::newRow("one past largest 32-bit") << 0 << 255 << ""
                                             << "2147483648"
                                             << "2147483648" << 10 << 0 << "0" << 1;
    QTest::newRow("one past smallest 32-bit") << 0 << 255 << ""
                                              << "-2147483649"
                                              << "-2147483649" << 11 << 0 << "0" << 1;
    QTest::newRow("letters refused") << 0 << 255 << "12"
                                     << "abc"
                                     << "12" << 0 << 12 << "12" << 0;
    QTest::newRow("letters among digits refused") << 0 << 255 << ""
                                                  << "1a2"
                                                  << "12" << 2 << 12 << "12" << 0;
    QTest::newRow("sign after digits refused") << 0 << 255 << ""
                                               << "5-+"
                                               << "5" << 1 << 5 << "5" << 0;
    QTest::newRow("blank refused") << 0 << 255 << ""
                                   << " 7 "
                                   << "7" << 1 << 7 << "7" << 0;
    QTest::newRow("speed above range kept") << speed_minimum << speed_maximum << ""
                                            << "30000000"
                                            << "30000000" << 8 << 30000000 << "30000000" << 0;
    QTest::newRow("speed empty resets to minimum") << speed_minimum << speed_maximum << ""
                                                   << ""
                                                   << "" << 0 << speed_minimum << "100000" << 1;
    // set_text_value puts text in without the typing check, so abc appears; the read then resets
    // it to the speed minimum.
    QTest::newRow("speed text put in unchecked") << speed_minimum << speed_maximum << "abc"
                                                 << ""
                                                 << "abc" << 0 << speed_minimum << "100000" << 1;
}

void TestSpinEdit::typed_text_reads_as_value()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, typing_changes);
    QFETCH(int, value);
    QFETCH(QString, after_read);
    QFETCH(int, read_changes);

    Form form(minimum, maximum);
    // start is set before the spy exists, so any changed it raises is not counted.
    form.spin->set_text_value(start);
    QSignalSpy changes(form.spin, &SpinEdit::changed);
    QTest::keyClicks(form.spin, typed);
    QCOMPARE(form.spin->text_value(), shown);
    QCOMPARE(changes.count(), typing_changes);

    // Clearing the spy separates the changes made by typing from those made by reading.
    changes.clear();
    QCOMPARE(form.spin->value(), value);
    QCOMPARE(form.spin->text_value(), after_read);
    QCOMPARE(changes.count(), read_changes);
}

void TestSpinEdit::same_text_again_is_no_change()
{
    Form form;
    // Neither setting the same text again nor setting the value it already shows emits changed.
    form.spin->set_text_value(QStringLiteral("5"));
    QSignalSpy changes(form.spin, &SpinEdit::changed);
    form.spin->set_text_value(QStringLiteral("5"));
    form.spin->set_value(5);
    // Overtyping the selection with the same digit swaps the text for itself.
    form.spin->selectAll();
    QTest::keyClick(form.spin, Qt::Key_5);
    QCOMPARE(form.spin->text_value(), QStringLiteral("5"));
    QCOMPARE(changes.count(), 0);
}

void TestSpinEdit::set_value_clamps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("inside range") << "0" << 17 << "17" << 1;
    QTest::newRow("same value") << "17" << 17 << "17" << 0;
    QTest::newRow("above maximum") << "0" << 1000 << "255" << 1;
    QTest::newRow("maximum again when above") << "255" << 1000 << "255" << 0;
    QTest::newRow("below minimum") << "9" << -3 << "0" << 1;
    // INT_MIN clamps to the minimum, 0.
    QTest::newRow("smallest 32-bit") << "9" << INT_MIN << "0" << 1;
    // The value is equal, but the text is rewritten from +5 to 5, and that counts as a change.
    QTest::newRow("same value written differently") << "+5" << 5 << "5" << 1;
    // Setting a value replaces out-of-range text outright.
    QTest::newRow("replaces out-of-range text") << "300" << 200 << "200" << 1;
}

void TestSpinEdit::set_value_clamps()
{
    QFETCH(QString, start);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, changes);

    // A bare SpinEdit is enough here, since set_value needs no focus or events.
    SpinEdit spin;
    spin.set_text_value(start);
    QSignalSpy spy(&spin, &SpinEdit::changed);
    spin.set_value(value);
    QCOMPARE(spin.text_value(), text);
    QCOMPARE(spy.count(), changes);
}

void TestSpinEdit::set_range_pulls_text_into_range_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("kept_maximum");

    QTest::newRow("zero into speed range")
        << "0" << speed_minimum << speed_maximum << "100000" << 1 << speed_maximum;
    QTest::newRow("inside new range kept") << "500" << 0 << 1000 << "500" << 0 << 1000;
    QTest::newRow("above new maximum") << "300" << 0 << 100 << "100" << 1 << 100;
    // Text that is not a number becomes the new minimum.
    QTest::newRow("not a number") << "abc" << 5 << 10 << "5" << 1 << 10;
    // A maximum below the minimum is raised to the minimum, so 10..5 becomes 10..10, and the text
    // 50 is pulled down to 10.
    QTest::newRow("maximum below minimum") << "50" << 10 << 5 << "10" << 1 << 10;
}

void TestSpinEdit::set_range_pulls_text_into_range()
{
    QFETCH(QString, start);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(int, kept_maximum);

    SpinEdit spin;
    spin.set_text_value(start);
    QSignalSpy spy(&spin, &SpinEdit::changed);
    spin.set_range(minimum, maximum);
    QCOMPARE(spin.text_value(), text);
    QCOMPARE(spy.count(), changes);
    QCOMPARE(spin.minimum(), minimum);
    QCOMPARE(spin.maximum(), kept_maximum);
}

void TestSpinEdit::stepping_stays_within_limits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("step down at minimum") << "0" << step(-1) << "0" << 0;
    QTest::newRow("step up at maximum") << "255" << step(1) << "255" << 0;
    QTest::newRow("step up to maximum") << "254" << step(1) << "255" << 1;
    QTest::newRow("step down") << "7" << step(-1) << "6" << 1;
    QTest::newRow("large step clamps") << "10" << step(1000) << "255" << 1;
    // Stepping by INT_MIN from 10 must clamp at 0 without the sum overflowing.
    QTest::newRow("largest step clamps") << "10" << step(INT_MIN) << "0" << 1;
    // Text outside the range is clamped first and stepped from there. 300 becomes 255, so up stays
    // at 255 (still one change from the text 300) while down gives 254; -5 becomes 0, so up gives
    // 1.
    QTest::newRow("above range steps up to maximum") << "300" << step(1) << "255" << 1;
    QTest::newRow("above range clamps before stepping down") << "300" << step(-1) << "254" << 1;
    QTest::newRow("below range clamps before stepping up") << "-5" << step(1) << "1" << 1;
    // Empty text steps from the minimum. Stepping down gives 0, which still differs from the empty
    // text and so emits.
    QTest::newRow("empty steps from minimum") << "" << step(1) << "1" << 1;
    QTest::newRow("empty steps down to minimum") << "" << step(-1) << "0" << 1;
    // Text beyond 32 bits counts as the minimum before stepping.
    QTest::newRow("beyond 32 bits steps from minimum") << "99999999999" << step(1) << "1" << 1;
    QTest::newRow("up key") << "7" << press(Qt::Key_Up) << "8" << 1;
    QTest::newRow("down key") << "7" << press(Qt::Key_Down) << "6" << 1;
    QTest::newRow("up key at maximum") << "255" << press(Qt::Key_Up) << "255" << 0;
    QTest::newRow("down key at minimum") << "0" << press(Qt::Key_Down) << "0" << 0;
    // Page Up asks for ten steps, so 250 would reach 260 and is clamped to 255.
    QTest::newRow("page up clamps at maximum") << "250" << press(Qt::Key_PageUp) << "255" << 1;
    QTest::newRow("up button") << "7" << click(QStyle::SC_SpinBoxUp) << "8" << 1;
    QTest::newRow("down button") << "7" << click(QStyle::SC_SpinBoxDown) << "6" << 1;
    QTest::newRow("up button at maximum") << "255" << click(QStyle::SC_SpinBoxUp) << "255" << 0;
    QTest::newRow("down button at minimum") << "0" << click(QStyle::SC_SpinBoxDown) << "0" << 0;
}

void TestSpinEdit::stepping_stays_within_limits()
{
    QFETCH(QString, start);
    QFETCH(Action, action);
    QFETCH(QString, text);
    QFETCH(int, changes);

    // A fresh shown form per row gives real focus and real button geometry for the key and click
    // actions.
    Form form;
    form.spin->set_text_value(start);
    QSignalSpy spy(form.spin, &SpinEdit::changed);
    action(form.spin);
    QCOMPARE(form.spin->text_value(), text);
    QCOMPARE(spy.count(), changes);
}

void TestSpinEdit::step_buttons_follow_limits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("read_only");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    QTest::newRow("minimum") << "0" << false << true << false;
    QTest::newRow("maximum") << "255" << false << false << true;
    QTest::newRow("inside") << "128" << false << true << true;
    QTest::newRow("above range") << "300" << false << true << true;
    QTest::newRow("below range") << "-5" << false << true << true;
    QTest::newRow("empty") << "" << false << true << true;
    // The buttons keep their look when read-only; pressing them beeps.
    QTest::newRow("read-only inside") << "128" << true << true << true;
}

// stepEnabled turns off only the arrow that would go past a limit: down at 0 and up at 255.
// Out-of-range or empty text leaves both on, matching stepping, where such text is first pulled
// into range.
void TestSpinEdit::step_buttons_follow_limits()
{
    QFETCH(QString, start);
    QFETCH(bool, read_only);
    QFETCH(bool, up);
    QFETCH(bool, down);

    // No window is needed; stepEnabled is read directly through the exposed member.
    ProbedSpinEdit spin;
    spin.set_text_value(start);
    spin.setReadOnly(read_only);
    QCOMPARE(bool(spin.stepEnabled() & QAbstractSpinBox::StepUpEnabled), up);
    QCOMPARE(bool(spin.stepEnabled() & QAbstractSpinBox::StepDownEnabled), down);
}

void TestSpinEdit::buttons_fit_the_small_size()
{
    Form form;
    ProbedSpinEdit* spin = form.spin;
    // In the 49 by 22 form, both arrows must lie inside the widget, and the up arrow must not
    // overlap the text field.
    const QRect up = spin->button_rect(QStyle::SC_SpinBoxUp);
    const QRect down = spin->button_rect(QStyle::SC_SpinBoxDown);
    QVERIFY(!up.isEmpty());
    QVERIFY(!down.isEmpty());
    QVERIFY(spin->rect().contains(up));
    QVERIFY(spin->rect().contains(down));
    QVERIFY(!up.intersects(spin->lineEdit()->geometry()));
    // The widest byte still shows beside the buttons.
    QVERIFY(spin->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("255")) <
            spin->lineEdit()->width());
}

void TestSpinEdit::focus_loss_pulls_into_range_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("above maximum") << 0 << 255 << "300"
                                   << "255" << 1;
    QTest::newRow("below minimum") << 0 << 255 << "-5"
                                   << "0" << 1;
    QTest::newRow("inside kept") << 0 << 255 << "17"
                                 << "17" << 0;
    // Empty text, a lone minus and text beyond 32 bits all become the minimum on focus loss, each
    // with one change.
    QTest::newRow("empty") << 0 << 255 << ""
                           << "0" << 1;
    QTest::newRow("lone minus") << 0 << 255 << "-"
                                << "0" << 1;
    QTest::newRow("beyond 32 bits") << 0 << 255 << "99999999999"
                                    << "0" << 1;
    QTest::newRow("speed above maximum") << speed_minimum << speed_maximum << "30000000"
                                         << "25000000" << 1;
    QTest::newRow("speed below minimum") << speed_minimum << speed_maximum << "50000"
                                         << "100000" << 1;
    QTest::newRow("speed empty") << speed_minimum << speed_maximum << ""
                                 << "100000" << 1;
    QTest::newRow("speed inside kept") << speed_minimum << speed_maximum << "1000000"
                                       << "1000000" << 0;
}

void TestSpinEdit::focus_loss_pulls_into_range()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, changes);

    Form form(minimum, maximum);
    // Focus has to be on the spin edit first, or moving it to the other edit sends no focus-out.
    QVERIFY(form.focus_spin());
    // The text is cleared so keyClicks types the row's whole text instead of adding to the 0.
    form.spin->set_text_value(QString());
    QTest::keyClicks(form.spin, typed);
    // Until focus leaves, the typed text is kept as typed, in range or not.
    QCOMPARE(form.spin->text_value(), typed);

    QSignalSpy spy(form.spin, &SpinEdit::changed);
    // A tab moves focus in the ordinary way, which pulls the text into range.
    form.other->setFocus(Qt::TabFocusReason);
    QVERIFY(!form.spin->hasFocus());
    QCOMPARE(form.spin->text_value(), text);
    QCOMPARE(spy.count(), changes);
}

void TestSpinEdit::context_menu_focus_loss_keeps_unfinished_text()
{
    Form form;
    form.spin->set_text_value(QStringLiteral("300"));
    // Focus-out events are sent directly, so the widget needs no real focus. A popup reason, as
    // when a context menu opens, leaves 300 in place.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.spin, &popup);
    QCOMPARE(form.spin->text_value(), QStringLiteral("300"));

    // A later ordinary focus loss still clamps 300 to 255.
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.spin, &away);
    QCOMPARE(form.spin->text_value(), QStringLiteral("255"));
}

void TestSpinEdit::read_only_refuses_every_change_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Action>("action");

    // Typing and erasing are written out here because press covers only a single key.
    const Action type_digits = [](ProbedSpinEdit* spin) { QTest::keyClicks(spin, QStringLiteral("12")); };
    const Action erase = [](ProbedSpinEdit* spin) {
        QTest::keyClick(spin, Qt::Key_End);
        QTest::keyClick(spin, Qt::Key_Backspace);
    };
    QTest::newRow("typing") << "7" << type_digits;
    QTest::newRow("backspace") << "7" << erase;
    QTest::newRow("up key") << "7" << press(Qt::Key_Up);
    QTest::newRow("down key") << "7" << press(Qt::Key_Down);
    QTest::newRow("page up") << "7" << press(Qt::Key_PageUp);
    QTest::newRow("step up") << "7" << step(1);
    QTest::newRow("step down") << "7" << step(-1);
    QTest::newRow("up button") << "7" << click(QStyle::SC_SpinBoxUp);
    QTest::newRow("down button") << "7" << click(QStyle::SC_SpinBoxDown);
    // While read-only, even text above the range is not clamped by a step.
    QTest::newRow("step up above range") << "300" << step(1);
}

void TestSpinEdit::read_only_refuses_every_change()
{
    QFETCH(QString, start);
    QFETCH(Action, action);

    Form form;
    form.spin->set_text_value(start);
    form.spin->setReadOnly(true);
    // The spy starts after setReadOnly so only the action's effect is counted.
    QSignalSpy spy(form.spin, &SpinEdit::changed);
    action(form.spin);
    // The text must be exactly the start text, not merely an equal value.
    QCOMPARE(form.spin->text_value(), start);
    QCOMPARE(spy.count(), 0);
}

void TestSpinEdit::read_only_leaves_wheel_to_parent()
{
    Form form;
    form.spin->set_text_value(QStringLiteral("7"));
    const QPointF centre = form.spin->rect().center();
    auto turn = [&] {
        // An angle delta of 120 is one notch of a standard wheel, which steps the value by one.
        // The event is sent directly so its accepted flag can be read afterwards.
        QWheelEvent wheel(centre, form.spin->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.spin, &wheel);
        return wheel.isAccepted();
    };

    // An editable spin edit accepts the wheel and steps from 7 to 8.
    QVERIFY(turn());
    QCOMPARE(form.spin->text_value(), QStringLiteral("8"));

    form.spin->setReadOnly(true);
    // Read-only, the event is left unaccepted so Qt passes it on to the parent, and the text is
    // untouched.
    QVERIFY(!turn());
    QCOMPARE(form.spin->text_value(), QStringLiteral("8"));
}

void TestSpinEdit::handler_reading_value_on_empty_text()
{
    Form form;
    form.spin->set_text_value(QStringLiteral("5"));
    QList<int> read;
    int depth = 0;
    int deepest = 0;
    // The slot runs directly inside the emission, so a changed raised from within value()
    // re-enters it; depth counts that nesting.
    QObject::connect(form.spin, &SpinEdit::changed, form.spin, [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // A runaway loop would otherwise end in a stack overflow.
        if (depth < 5)
            read.append(form.spin->value());
        --depth;
    });

    // End and Backspace delete the 5, leaving empty text, which emits changed.
    QTest::keyClick(form.spin, Qt::Key_End);
    QTest::keyClick(form.spin, Qt::Key_Backspace);

    // Clearing raised the event, the read reset the text and raised it once more.
    QCOMPARE(deepest, 2);
    // Both reads give 0. The inner one runs on the 0 the outer read wrote and appends first; then
    // the outer read returns the minimum, 0.
    QCOMPARE(read, (QList<int>{0, 0}));
    QCOMPARE(form.spin->text_value(), QStringLiteral("0"));
}

QTEST_MAIN(TestSpinEdit)
#include "test_spin_edit.moc"
