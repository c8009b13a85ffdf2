#pragma once

#include "exchange/exchange_steps.h"

#include <QWidget>

#include <optional>

namespace tavrin {

// The two shift registers of an exchange at one instant: "Master" above and
// "Slave" below, eight cells each with bit 7 on the left, and the ring they
// form with the data lines. MOSI runs from the master's bit 7 to the slave's
// bit 0, MISO from the slave's bit 7 to the master's bit 0; a bit read from a
// wire waits in a small cell beside bit 0 until the register shifts. SCLK and
// /SS, both driven by the master, stand on the right.
class ShiftRegisterPicture : public QWidget {
    Q_OBJECT
public:
    explicit ShiftRegisterPicture(QWidget* parent = nullptr);

    // The state after `step`; `before` is the step ahead of it, for what
    // changed. Without a step the cells stand empty.
    void show_step(const std::optional<ExchangeStep>& step, const std::optional<ExchangeStep>& before);

    // What a cell shows, for bit 7 to bit 0 of one side.
    enum class CellLook {
        empty,    // no exchange yet
        own,      // a bit of the side's own byte, still to be sent
        on_wire,  // bit 7 while it drives the output wire
        received, // a bit read from the other side
    };
    struct Cell {
        QString text; // "0", "1", or empty
        CellLook look = CellLook::empty;
        bool changed = false; // came in at this instant
    };
    Cell cell(bool master, int bit) const;
    // The bit waiting beside bit 0 after a sampling edge, if any.
    std::optional<int> captured(bool master) const;

    QSize sizeHint() const override { return {570, 222}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ExchangeStep> step_;
    std::optional<ExchangeStep> before_;
};

} // namespace tavrin
