#pragma once

#include "app/placement.h"
#include "exchange/exchange_steps.h"

#include <QIcon>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace tavrin {

class CursorChart;
class ShiftRegisterPicture;
struct ExchangeSimulation;

// The last exchange walked through one instant at a time: the summary chart
// with a cursor at the instant, the two shift registers with the data lines
// between them, a line of text on what happens, and each register's value in
// the four notations. The buttons, or the keys Left, Right, Home, End and
// Space when the view has the focus, move through the steps or play them at
// the chosen pace.
class ExchangeStepView : public QWidget {
    Q_OBJECT
public:
    explicit ExchangeStepView(QWidget* parent = nullptr);

    // Shows a new exchange from its first step; playing stops.
    void show_exchange(const ExchangeSimulation& simulation);

    int step_count() const { return static_cast<int>(steps_.size()); }
    // The step shown, counted from 0; -1 before the first exchange.
    int current_step() const { return index_; }
    bool playing() const;
    // Steps a second at each place of the pace slider.
    static const std::vector<double>& paces();

    CursorChart* tav_spi_avsz_lepes_chart = nullptr;
    QLabel* tav_spi_avsz_lepes_leiras = nullptr; // what happens at the instant
    ShiftRegisterPicture* tav_spi_avsz_lepes_regiszterek = nullptr;
    ByteView master_view; // tav_spi_avsz_lepes_m_d …
    ByteView slave_view;  // tav_spi_avsz_lepes_s_d …
    QPushButton* tav_spi_avsz_lepes_elso = nullptr;
    QPushButton* tav_spi_avsz_lepes_vissza = nullptr;
    QPushButton* tav_spi_avsz_lepes_elore = nullptr;
    QPushButton* tav_spi_avsz_lepes_utolso = nullptr;
    QPushButton* tav_spi_avsz_lepes_lejatszas = nullptr;
    QSlider* tav_spi_avsz_lepes_tempo = nullptr;
    QLabel* tav_spi_avsz_lepes_tempoertek = nullptr;
    QLabel* tav_spi_avsz_lepes_szamlalo = nullptr; // "5 / 19"
    QTimer* play_timer = nullptr;                  // runs only while playing

public slots:
    void go_first();
    void go_back();
    void go_forward();
    void go_last();
    void play_or_pause();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_chart();
    void build_controls();
    void go_to(int index);
    void play_tick();
    void pause();
    void pace_changed();
    void show_current();
    bool handle_key(int key);

    std::vector<ExchangeStep> steps_;
    int index_ = -1;
    QIcon play_icon_;
    QIcon pause_icon_;
};

} // namespace tavrin
