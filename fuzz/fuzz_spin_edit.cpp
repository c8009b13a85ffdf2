// The spin edit reading whatever text it is given, under any limits. The input
// is: the minimum and the maximum (32-bit, little-endian), a byte of choices,
// then the text as UTF-8. The spin edit is the real widget on the offscreen
// platform, losing the focus as it does when the learner tabs away.
#include "fuzz/fuzz_check.h"
#include "views/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

using tavrin::SpinEdit;

namespace {

// What a learner would call a whole number: an optional sign, ASCII digits,
// and a value a signed 32-bit number holds. Written apart from the widget's own
// reading so that the two check each other.
std::optional<int> whole_number(const QString& text)
{
    std::string ascii;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // from_chars takes a minus but no plus; after a plus a digit must follow.
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first < '0' || *first > '9')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::int32_t read_int32(const std::uint8_t* data)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | data[i];
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The edit after it pulled `before` into its limits: an in-range number stays as
// it was typed, one out of range becomes the nearest limit, anything else the minimum.
void check_pulled(SpinEdit& spin, const QString& before)
{
    const int lo = spin.minimum();
    const int hi = spin.maximum();
    FUZZ_REQUIRE(lo <= hi, "the maximum is never below the minimum");
    const QString after = spin.text_value();
    const std::optional<int> typed = whole_number(before);
    if (!typed) {
        FUZZ_REQUIRE(after == QString::number(lo), "a text that is no number becomes the minimum");
    } else if (*typed >= lo && *typed <= hi) {
        FUZZ_REQUIRE(after == before, "a number within the limits stays as it was typed");
    } else {
        FUZZ_REQUIRE(after == QString::number(std::clamp(*typed, lo, hi)),
                     "a number out of range becomes the nearest limit");
    }
    const int value = spin.value();
    FUZZ_REQUIRE(value >= lo && value <= hi, "the value is within the limits");
    FUZZ_REQUIRE(spin.text_value() == after, "reading the value changes nothing once it is in range");
    FUZZ_REQUIRE(whole_number(after) == value, "the text is the numeral of the value");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_spin_edit";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process, like the program's own
    SpinEdit warm_up;             // the style and fonts are loaded on the first widget
    warm_up.set_text_value(QStringLiteral("1"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t header[9] = {};
    std::memcpy(header, data, std::min(size, sizeof header));
    const int minimum = read_int32(header);
    const int maximum = read_int32(header + 4);
    const bool range_after_text = header[8] & 1;
    const bool read_before_focus_loss = header[8] & 2;
    const bool popup_first = header[8] & 4;
    const QString text = size > sizeof header
                             ? QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof header,
                                                 qsizetype(size - sizeof header))
                             : QString();

    SpinEdit spin;
    // What the edit reported last, and how often.
    QString reported;
    int reports = 0;
    QObject::connect(&spin, &SpinEdit::changed, [&] {
        reported = spin.text_value();
        ++reports;
    });

    if (range_after_text) {
        spin.set_text_value(text);
        const QString before = spin.text_value();
        spin.set_range(minimum, maximum);
        check_pulled(spin, before);
    } else {
        spin.set_range(minimum, maximum);
        spin.set_text_value(text);
    }
    FUZZ_REQUIRE(spin.minimum() == minimum && spin.maximum() == std::max(minimum, maximum),
                 "the limits are the ones set, a maximum below the minimum taken as the minimum");

    QString before = spin.text_value();
    if (read_before_focus_loss) {
        const std::optional<int> typed = whole_number(before);
        const int value = spin.value();
        if (typed) {
            FUZZ_REQUIRE(value == *typed, "a number reads as itself while the edit has the focus");
            FUZZ_REQUIRE(spin.text_value() == before, "reading a number leaves the text alone");
        } else {
            FUZZ_REQUIRE(value == minimum, "a text that is no number reads as the minimum");
            FUZZ_REQUIRE(spin.text_value() == QString::number(minimum),
                         "and the edit then shows the minimum");
        }
        before = spin.text_value();
    }
    if (popup_first) {
        // A context menu takes the focus while the learner is still typing.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(&spin, &popup);
        FUZZ_REQUIRE(spin.text_value() == before, "a context menu leaves the text being typed alone");
    }

    reports = 0;
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&spin, &away);
    const QString after = spin.text_value();
    check_pulled(spin, before);
    if (after == before) {
        FUZZ_REQUIRE(reports == 0, "no change event when the text stays");
    } else {
        FUZZ_REQUIRE(reports > 0, "a change of the text raises the change event");
        FUZZ_REQUIRE(reported == after, "the last change event saw the final text");
    }
    return 0;
}
