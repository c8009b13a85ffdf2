/*
 * Draws the master and slave shift registers of one exchange step, the MOSI and MISO wires that
 * join them into a ring, the SCLK and /SS lines and a legend, all at fixed pixel positions.
 * show_step stores the step and the step before it, refreshes the accessible description and asks
 * for a repaint. paintEvent then reads each register cell through cell() and each waiting bit
 * through captured(). It outlines whatever differs between the two stored steps. Without a step
 * every cell and level box is drawn empty.
 */
#include "exchange/shift_register_picture.h"

#include "app/fonts.h"
#include "views/colours.h"
#include "views/waveform_chart.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// The picture in pixels. The rows are far enough apart for the two data
// lines to run between them; the ring they form crosses itself once, on the
// right, because both registers shift the same way.
constexpr int cell_width = 34;
constexpr int cell_height = 28;
constexpr int cells_left = 110;
// Eight cells of 34 px from x 110 end at 382, so the latch spans 396 to 420.
constexpr int cells_right = cells_left + 8 * cell_width;
constexpr int latch_left = cells_right + 14;
constexpr int latch_width = 24;
constexpr int latch_right = latch_left + latch_width;
constexpr int master_top = 30;
constexpr int slave_top = 150;
// Both runs lie between the master row (y 30 to 58) and the slave row (y 150 to 178).
constexpr int mosi_run = 88; // where MOSI crosses from the master's row to the slave's
constexpr int miso_run = 118;
// Both drops lie left of the cells at x 110, with MISO further out so the two wires never meet on
// the left.
constexpr int mosi_left = 94;
constexpr int miso_left = 78;
// Both right-hand drops lie past the latch's right edge at 420. MISO's horizontal run at y 118
// crosses MOSI's drop at x 444, which is the one crossing the gap is drawn for.
constexpr int mosi_right = latch_right + 24;
constexpr int miso_right = latch_right + 42;
// Right of miso_right at 462, so the vertical lines clear both wires.
constexpr int clock_x = 512;
constexpr int select_x = 548;
// Below the slave row's bit numbers, which end near y 191.
constexpr int legend_top = 200;
constexpr int box_width = 22;
constexpr int box_height = 18;

int row_top(bool master)
{
    return master ? master_top : slave_top;
}

// The wires attach here: y 44 for the master and y 164 for the slave.
int row_middle(bool master)
{
    return row_top(master) + cell_height / 2;
}

QColor qt(Rgb c)
{
    return to_qcolor(c);
}

// Received bits in a pale shade of the data colour: they came over a data line.
QColor received_colour()
{
    return QColor(214, 226, 226);
}

// own and empty share the field colour; they differ only in whether the cell has text.
QColor cell_colour(ShiftRegisterPicture::CellLook look)
{
    switch (look) {
    case ShiftRegisterPicture::CellLook::on_wire:
        return qt(colour::data);
    case ShiftRegisterPicture::CellLook::received:
        return received_colour();
    case ShiftRegisterPicture::CellLook::own:
    case ShiftRegisterPicture::CellLook::empty:
        break;
    }
    return qt(colour::display_field);
}

// The border is inset half a pixel so a 1 px line falls on whole pixels. A changed box gets a
// second, 2 px border one pixel further in. The text comes last so no border covers it.
void draw_box(QPainter& p, const QRectF& r, const QColor& fill, const QString& text, bool changed,
              Qt::PenStyle border = Qt::SolidLine)
{
    p.fillRect(r, fill);
    p.setPen(QPen(QColor(96, 96, 96), 1, border));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    if (changed) {
        p.setPen(QPen(qt(colour::current_step), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text);
}

// direction should have length 1. The base is 7 px behind the tip and 4 px to each side. For tip
// (383, 44) and direction (-1, 0) the corners are (390, 40) and (390, 48).
void arrow_head(QPainter& p, QPointF tip, QPointF direction, const QColor& colour)
{
    const QPointF back = tip - direction * 7;
    const QPointF side(-direction.y() * 4, direction.x() * 4);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    p.fillPath(head, colour);
}

QString level_text(bool high)
{
    return high ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ShiftRegisterPicture::ShiftRegisterPicture(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Léptetőregiszterek"));
}

void ShiftRegisterPicture::show_step(const std::optional<ExchangeStep>& step,
                                     const std::optional<ExchangeStep>& before)
{
    // update() only schedules a repaint; paintEvent reads step_ and before_ then.
    step_ = step;
    before_ = before;
    if (step_) {
        setAccessibleDescription(QStringLiteral("Master: %1, Slave: %2, MOSI: %3, MISO: %4")
                                     .arg(QString::fromStdString(register_text(step_->master)),
                                          QString::fromStdString(register_text(step_->slave)),
                                          level_text(step_->lines.mosi), level_text(step_->lines.miso)));
    } else {
        setAccessibleDescription(QString());
    }
    update();
}

ShiftRegisterPicture::Cell ShiftRegisterPicture::cell(bool master, int bit) const
{
    Cell c;
    // A missing step or a bit outside 0..7 gives an empty cell with no text.
    if (!step_ || bit < 0 || bit > 7)
        return c;
    const int value = master ? step_->master : step_->slave;
    // With a value of 5, bit 2 gives (5 >> 2) & 1 = 1.
    c.text = level_text((value >> bit) & 1);
    // The register fills from bit 0 up with what it read, while its own bits
    // leave from bit 7.
    if (bit < step_->received)
        c.look = CellLook::received;
    else if (bit == 7 && step_->bits_on_wires)
        c.look = CellLook::on_wire;
    else
        c.look = CellLook::own;
    // Only bit 0 is outlined after a shift. The other bits move too, but bit 0 holds the one that
    // entered.
    c.changed = bit == 0 && step_->shifted;
    return c;
}

// With a step, the result is whatever the step recorded for that side, which may itself be empty.
std::optional<int> ShiftRegisterPicture::captured(bool master) const
{
    if (!step_)
        return std::nullopt;
    return master ? step_->master_captured : step_->slave_captured;
}

void ShiftRegisterPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFont plain = font();
    const QFont bold = bold_font();
    QFont small = plain;
    // Only the bit numbers use this 9 px font.
    small.setPixelSize(9);

    // Rows: name, bit numbers, cells, and the cell that holds a bit just read.
    for (const bool master : {true, false}) {
        const int top = row_top(master);
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(QRectF(4, top, 70, cell_height), Qt::AlignLeft | Qt::AlignVCenter,
                   master ? QStringLiteral("Master") : QStringLiteral("Slave"));
        p.setFont(small);
        p.setPen(QColor(96, 96, 96));
        // The master's numbers sit above its row and the slave's below, keeping the space between
        // the rows free for the wires.
        const int numbers_top = master ? top - 13 : top + cell_height + 1;
        // Bit 7 sits at x 110 and bit 0 at 110 + 7 × 34 = 348.
        for (int bit = 7; bit >= 0; --bit)
            p.drawText(QRectF(cells_left + (7 - bit) * cell_width, numbers_top, cell_width, 12),
                       Qt::AlignCenter, QString::number(bit));
        p.setFont(bold);
        for (int bit = 7; bit >= 0; --bit) {
            const Cell c = cell(master, bit);
            draw_box(p, QRectF(cells_left + (7 - bit) * cell_width, top, cell_width, cell_height),
                     cell_colour(c.look), c.text, c.changed);
        }
        const std::optional<int> read = captured(master);
        const QRectF latch(latch_left, top + 3, latch_width, cell_height - 6);
        // Any captured bit is outlined as changed, because it is read at this instant.
        draw_box(p, latch, read ? received_colour() : qt(colour::display_field),
                 read ? level_text(*read == 1) : QString(), read.has_value(), Qt::DashLine);
        // The read bit enters bit 0 when the register shifts.
        p.setPen(QPen(QColor(96, 96, 96), 1));
        p.drawLine(QPointF(latch_left, row_middle(master)), QPointF(cells_right + 3, row_middle(master)));
        // The tip stops at 383, just right of bit 0's cell edge at 382.
        arrow_head(p, QPointF(cells_right + 1, row_middle(master)), QPointF(-1, 0), QColor(96, 96, 96));
    }

    // The data lines: a bit in flight in the data colour, the idle bus thin and black.
    struct Wire {
        const char* name;
        bool master_drives;
        int run, left, right;
        bool level;
        bool changed;
    };
    // One flag colours both wires, so MOSI and MISO are always drawn in flight together.
    const bool in_flight = step_ && step_->bits_on_wires;
    // This is true when the wire's level or the in-flight state differs from the step before. With
    // no earlier step it is false, so the first step outlines neither wire.
    auto wire_changed = [&](bool mosi) {
        if (!step_ || !before_)
            return false;
        const bool now = mosi ? step_->lines.mosi : step_->lines.miso;
        const bool then = mosi ? before_->lines.mosi : before_->lines.miso;
        return now != then || step_->bits_on_wires != before_->bits_on_wires;
    };
    const Wire wires[] = {
        {"MOSI", true, mosi_run, mosi_left, mosi_right, step_ && step_->lines.mosi, wire_changed(true)},
        {"MISO", false, miso_run, miso_left, miso_right, step_ && step_->lines.miso, wire_changed(false)},
    };
    for (const Wire& w : wires) {
        const QColor colour = in_flight ? qt(colour::data) : QColor(Qt::black);
        const int from_y = row_middle(w.master_drives);
        const int to_y = row_middle(!w.master_drives);
        QPolygonF path;
        // For MOSI the path runs (110, 44) → (94, 44) → (94, 88) → (444, 88) → (444, 164) → (428,
        // 164), ending just right of the slave's latch.
        path << QPointF(cells_left, from_y) << QPointF(w.left, from_y) << QPointF(w.left, w.run)
             << QPointF(w.right, w.run) << QPointF(w.right, to_y) << QPointF(latch_right + 8, to_y);
        // This works only because MOSI comes first in wires. The wider window-coloured stroke
        // erases MOSI around (444, 118) before MISO is drawn through the gap.
        if (!w.master_drives) {
            // MISO passes over MOSI; a gap in the window colour shows which is on top.
            p.setPen(QPen(palette().window().color(), in_flight ? 9 : 7, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(mosi_right - 6, w.run), QPointF(mosi_right + 6, w.run));
        }
        p.setPen(QPen(colour, in_flight ? 3 : 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(path);
        arrow_head(p, QPointF(latch_right + 1, to_y), QPointF(-1, 0), colour);

        // The middle is (110 + 382) / 2 = 246. Each level box is centred there on its wire's run,
        // with the name right-aligned in the 58 px to its left.
        const double middle = (cells_left + cells_right) / 2.0;
        const QRectF box(middle - box_width / 2.0, w.run - box_height / 2.0, box_width, box_height);
        p.setFont(plain);
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() - 64, box.top() - 1, 58, box_height), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(w.name));
        p.setFont(bold);
        draw_box(p, box, in_flight ? qt(colour::data) : qt(colour::display_field),
                 step_ ? level_text(w.level) : QString(), w.changed);
    }

    // SCLK and /SS run from the master to the slave; their boxes show the level.
    struct Line {
        const char* name;
        int x;
        Rgb colour;
        bool level;
        bool changed;
    };
    // SCLK is outlined by step kind, not by comparing levels with the step before.
    const bool clock_edge = step_ && (step_->kind == StepKind::sample || step_->kind == StepKind::shift);
    const bool select_edge = step_ && (step_->kind == StepKind::ss_fall || step_->kind == StepKind::ss_rise);
    const Line lines[] = {
        {"SCLK", clock_x, colour::clock_series, step_ && step_->lines.sclk, clock_edge},
        {"/SS", select_x, colour::slave_select_series, step_ && step_->lines.ss, select_edge},
    };
    for (const Line& l : lines) {
        const QColor colour = qt(l.colour);
        p.setFont(plain);
        p.setPen(colour);
        p.drawText(QRectF(l.x - 24, master_top - 14, 48, 13), Qt::AlignCenter, QString::fromLatin1(l.name));
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
        // The line runs from the master's top at y 30 to y 144. The arrow tip at 150 touches the
        // slave row, and the label sits just above the master row.
        p.drawLine(QPointF(l.x, master_top), QPointF(l.x, slave_top - 6));
        arrow_head(p, QPointF(l.x, slave_top), QPointF(0, 1), colour);
        // The box is centred at y (88 + 118) / 2 = 103, between the two wire runs.
        const QRectF box(l.x - box_width / 2.0, (mosi_run + miso_run) / 2.0 - box_height / 2.0, box_width,
                         box_height);
        p.setFont(bold);
        draw_box(p, box, qt(colour::display_field), step_ ? level_text(l.level) : QString(), l.changed);
    }

    // What the looks mean.
    struct Key {
        QColor fill;
        bool changed;
        Qt::PenStyle border;
        const char* text;
    };
    const Key keys[] = {
        {qt(colour::data), false, Qt::SolidLine, "a vonalon lévő bit"},
        {received_colour(), false, Qt::SolidLine, "beolvasott bit"},
        {qt(colour::display_field), false, Qt::DashLine, "léptetésre váró bit"},
        {qt(colour::display_field), true, Qt::SolidLine, "most változott"},
    };
    p.setFont(plain);
    const QFontMetrics metrics(plain);
    double x = 4;
    for (const Key& k : keys) {
        draw_box(p, QRectF(x, legend_top + 2, 14, 14), k.fill, QString(), k.changed, k.border);
        const QString text = QString::fromUtf8(k.text);
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 19, legend_top, metrics.horizontalAdvance(text) + 2, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        // Each key takes 14 px of box, a 5 px gap, its text and an 18 px gap. The keys run left to
        // right on one row from x 4 and never wrap.
        x += 19 + metrics.horizontalAdvance(text) + 18;
    }
}

} // namespace tavrin
