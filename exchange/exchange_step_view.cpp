/*
 * Shows an exchange one step at a time. The view holds a cursor chart with the summary traces, the
 * step's text, a picture of both shift registers with each register's value in four notations, and
 * the buttons, pace slider and counter. show_exchange loads a simulation's steps, and every move
 * goes through go_to, which clamps the index. show_current is the single place that redraws the
 * cursor, text, picture, values and control states from index_ and the timer. Playing is a QTimer
 * whose ticks step forward; it stops at the last step, on pause, on a new exchange and when the
 * view is hidden.
 */
#include "exchange/exchange_step_view.h"

#include "app/fonts.h"
#include "exchange/exchange_charts.h"
#include "exchange/exchange_simulation.h"
#include "exchange/shift_register_picture.h"
#include "views/byte_text.h"
#include "views/cursor_chart.h"
#include "views/deferred_icon.h"
#include "views/spin_edit.h"
#include "views/windows1250.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>

namespace tavrin {

namespace {

// The view fills its tab page; everything stands at fixed places, like the
// rest of the window.
constexpr int view_width = 812;
constexpr int view_height = 604;
// The chart begins at chart_left and leaves room for the lane names on its left. The step text
// sits under the chart at text_top, the register picture at picture_top with the value columns
// from values_left, and the buttons along controls_top.
constexpr int chart_left = 72;
constexpr int chart_top = 6;
constexpr int chart_height = 250;
constexpr int lane_label_width = 62;
constexpr int text_top = 262;
constexpr int picture_top = 308;
constexpr int values_left = 590;
constexpr int controls_top = 548;

QString hint_text()
{
    return QStringLiteral("Indítsa el a szimulációt a „Szimuláció” gombbal: utána itt lépésenként követheti, "
                          "hogyan cserél helyet a Master és a Slave bájtja.");
}

// With 'g' and three significant digits, 0.5 gives "0,5 lépés/s" and 10 gives "10 lépés/s".
QString pace_text(double steps_per_second)
{
    // Hungarian writes a decimal comma.
    return QString::number(steps_per_second, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" lépés/s");
}

// The byte of a register in the four notations, as every display view of the window shows it.
void show_value(const ByteView& view)
{
    // The DEC spin box holds the value; HEX, BIN and ASCII are derived from it each time this
    // runs.
    const int v = view.dec->value();
    view.hex->setText(QString::fromLatin1(hex_text(v)));
    view.bin->setText(QString::fromLatin1(bin_text(v)));
    const std::uint8_t code = ascii_code(v);
    // An ascii_code of 0 leaves the ASCII field empty; any other code is shown as its Windows-1250
    // character.
    view.ascii->setText(code == 0 ? QString() : QString(windows1250_char(code)));
}

// The style looks its media icons up in the icon theme, which is slow the
// first time; the buttons stand on a page that is hidden at start-up, so the
// icon is fetched when a button is first drawn.
QIcon media_icon(QWidget* owner, QStyle::StandardPixmap glyph)
{
    // The QPointer lets the icon fall back to the application's style when the view is gone before
    // the icon is first drawn.
    const QPointer<QWidget> guarded(owner);
    return deferred_icon([guarded, glyph] {
        return (guarded ? guarded->style() : QApplication::style())->standardIcon(glyph);
    });
}

QPushButton* button_at(QWidget* parent, const QString& name, const QString& caption, const QIcon& icon, int x,
                       int width, const QString& tip, const QString& accessible)
{
    auto* b = new QPushButton(icon, caption, parent);
    b->setObjectName(name);
    // Every button is 34 pixels high on the controls row; only x and width differ between them.
    b->setGeometry(x, controls_top, width, 34);
    b->setToolTip(tip);
    b->setAccessibleName(accessible);
    // A click leaves the focus with the view, so that the keys go on working;
    // Tab still reaches every button.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

ExchangeStepView::ExchangeStepView(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets a click or Tab give the keyboard to the view, where the arrows, Home, End
    // and Space step through the exchange.
    setObjectName(QStringLiteral("tav_spi_avsz_lepes"));
    setAccessibleName(QStringLiteral("Lépésenkénti nézet"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, view_width, view_height);

    build_chart();

    tav_spi_avsz_lepes_leiras = new QLabel(hint_text(), this);
    tav_spi_avsz_lepes_leiras->setObjectName(QStringLiteral("tav_spi_avsz_lepes_leiras"));
    tav_spi_avsz_lepes_leiras->setWordWrap(true);
    tav_spi_avsz_lepes_leiras->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    tav_spi_avsz_lepes_leiras->setMargin(4);
    tav_spi_avsz_lepes_leiras->setAutoFillBackground(true);
    QPalette pal = tav_spi_avsz_lepes_leiras->palette();
    pal.setColor(QPalette::Window, to_qcolor(colour::display_field));
    tav_spi_avsz_lepes_leiras->setPalette(pal);
    tav_spi_avsz_lepes_leiras->setGeometry(8, text_top, view_width - 8, 40);

    tav_spi_avsz_lepes_regiszterek = new ShiftRegisterPicture(this);
    tav_spi_avsz_lepes_regiszterek->setObjectName(QStringLiteral("tav_spi_avsz_lepes_regiszterek"));
    // The picture takes its own preferred size at its fixed place.
    tav_spi_avsz_lepes_regiszterek->setGeometry(
        QRect(QPoint(8, picture_top), tav_spi_avsz_lepes_regiszterek->sizeHint()));

    // Beside each register's row, its value in the four notations.
    label_at(this, QStringLiteral("Master regisztere"), values_left, picture_top + 4, LabelStyle::bold);
    // The slave's row repeats the master's layout 120 pixels lower: label, spin and text rows all
    // move by the same amount.
    master_view = byte_view_row_at(this, QStringLiteral("tav_spi_avsz_lepes_m_d"), values_left,
                                   picture_top + 42, picture_top + 26);
    label_at(this, QStringLiteral("Slave regisztere"), values_left, picture_top + 124, LabelStyle::bold);
    slave_view = byte_view_row_at(this, QStringLiteral("tav_spi_avsz_lepes_s_d"), values_left,
                                  picture_top + 162, picture_top + 146);
    for (const auto& [v, owner] : {std::pair{master_view, QStringLiteral("Master regisztere")},
                                   std::pair{slave_view, QStringLiteral("Slave regisztere")}}) {
        // Each DEC field becomes a display whose changed signal refreshes the other three
        // notations through show_value.
        make_display_spin(v.dec);
        connect(v.dec, &SpinEdit::changed, this, [view = v] { show_value(view); });
        v.dec->setAccessibleName(owner + QStringLiteral(", DEC"));
        v.hex->setAccessibleName(owner + QStringLiteral(", HEX"));
        v.bin->setAccessibleName(owner + QStringLiteral(", BIN"));
        v.ascii->setAccessibleName(owner + QStringLiteral(", ASCII"));
    }

    build_controls();
    // Draws the starting state, so the counter, text and buttons are right before any exchange is
    // loaded.
    show_current();
}

void ExchangeStepView::build_chart()
{
    // The summary chart's recipe at the height that leaves room for the rest.
    ChartModel model = exchange_summary_chart();
    // The copy gets its own name and a lower height; with panning and zoom off, the chart stays
    // still under the step cursor.
    model.name = "tav_spi_avsz_lepes_chart";
    model.height = chart_height;
    model.panning = false;
    model.zoomable = false;
    tav_spi_avsz_lepes_chart = new CursorChart(std::move(model), this);
    tav_spi_avsz_lepes_chart->setObjectName(QStringLiteral("tav_spi_avsz_lepes_chart"));
    tav_spi_avsz_lepes_chart->move(chart_left, chart_top);
    tav_spi_avsz_lepes_chart->setAccessibleName(
        QStringLiteral("Adatkommunikáció összefoglalása, lépésenként"));

    // Each lane's name beside the middle of its lane.
    const ChartModel& m = tav_spi_avsz_lepes_chart->model();
    const PlotMapping plot = tav_spi_avsz_lepes_chart->plot_mapping();
    for (std::size_t i = 0; i < m.lane_labels.size(); ++i) {
        // Lane 0 is drawn at the bottom, so the first label goes to the top lane: with five
        // labels, label 0 sits in lane 4 and label 4 in lane 0.
        const int lane = static_cast<int>(m.lane_labels.size() - 1 - i);
        QLabel* label =
            wrapped_label_at(this, QString::fromStdString(m.lane_labels[i]), 8, 0, lane_label_width);
        // lane + 0.5 is the lane's middle in plot units; it is mapped to pixels, offset by the
        // chart's top, and the label is centred on it.
        const double middle = chart_top + plot.y_to_pixel(lane + 0.5);
        label->move(8, static_cast<int>(middle - label->height() / 2.0));
    }
}

void ExchangeStepView::build_controls()
{
    // The play button swaps between these two icons in show_current as playing starts and stops.
    play_icon_ = media_icon(this, QStyle::SP_MediaPlay);
    pause_icon_ = media_icon(this, QStyle::SP_MediaPause);
    tav_spi_avsz_lepes_elso =
        button_at(this, QStringLiteral("tav_spi_avsz_lepes_elso"), QStringLiteral("Első"),
                  media_icon(this, QStyle::SP_MediaSkipBackward), 8, 84,
                  QStringLiteral("Az első lépés: /SS lefut (Home)"), QStringLiteral("Első lépés"));
    tav_spi_avsz_lepes_vissza =
        button_at(this, QStringLiteral("tav_spi_avsz_lepes_vissza"), QStringLiteral("Vissza"),
                  media_icon(this, QStyle::SP_MediaSeekBackward), 96, 84,
                  QStringLiteral("Egy lépés vissza (Bal nyíl)"), QStringLiteral("Előző lépés"));
    tav_spi_avsz_lepes_elore =
        button_at(this, QStringLiteral("tav_spi_avsz_lepes_elore"), QStringLiteral("Előre"),
                  media_icon(this, QStyle::SP_MediaSeekForward), 184, 84,
                  QStringLiteral("Egy lépés előre (Jobb nyíl)"), QStringLiteral("Következő lépés"));
    tav_spi_avsz_lepes_utolso =
        button_at(this, QStringLiteral("tav_spi_avsz_lepes_utolso"), QStringLiteral("Utolsó"),
                  media_icon(this, QStyle::SP_MediaSkipForward), 272, 84,
                  QStringLiteral("Az utolsó lépés: /SS felfut (End)"), QStringLiteral("Utolsó lépés"));
    // The play button's caption, tip and accessible name are left empty here; show_current fills
    // them according to playing().
    tav_spi_avsz_lepes_lejatszas = button_at(this, QStringLiteral("tav_spi_avsz_lepes_lejatszas"), QString(),
                                             play_icon_, 368, 104, QString(), QString());
    // The filter lets the arrow keys, Home and End step the view even while one of these buttons
    // has the focus.
    for (QPushButton* b : {tav_spi_avsz_lepes_elso, tav_spi_avsz_lepes_vissza, tav_spi_avsz_lepes_elore,
                           tav_spi_avsz_lepes_utolso, tav_spi_avsz_lepes_lejatszas})
        b->installEventFilter(this);
    connect(tav_spi_avsz_lepes_elso, &QPushButton::clicked, this, &ExchangeStepView::go_first);
    connect(tav_spi_avsz_lepes_vissza, &QPushButton::clicked, this, &ExchangeStepView::go_back);
    connect(tav_spi_avsz_lepes_elore, &QPushButton::clicked, this, &ExchangeStepView::go_forward);
    connect(tav_spi_avsz_lepes_utolso, &QPushButton::clicked, this, &ExchangeStepView::go_last);
    connect(tav_spi_avsz_lepes_lejatszas, &QPushButton::clicked, this, &ExchangeStepView::play_or_pause);

    label_at(this, QStringLiteral("Tempó:"), 486, controls_top + 10);
    tav_spi_avsz_lepes_tempo = new QSlider(Qt::Horizontal, this);
    tav_spi_avsz_lepes_tempo->setObjectName(QStringLiteral("tav_spi_avsz_lepes_tempo"));
    // Slider positions index paces(): 0 … 4 for the five paces, and value 1 starts at one step per
    // second.
    tav_spi_avsz_lepes_tempo->setRange(0, static_cast<int>(paces().size()) - 1);
    // A page step moves by one pace, like an arrow key.
    tav_spi_avsz_lepes_tempo->setPageStep(1);
    tav_spi_avsz_lepes_tempo->setValue(1);
    tav_spi_avsz_lepes_tempo->setTickPosition(QSlider::TicksBelow);
    tav_spi_avsz_lepes_tempo->setFocusPolicy(Qt::TabFocus);
    tav_spi_avsz_lepes_tempo->setToolTip(
        QStringLiteral("A lejátszás tempója: lassútól (balra) a gyorsig (jobbra)"));
    tav_spi_avsz_lepes_tempo->setAccessibleName(QStringLiteral("Lejátszás tempója"));
    tav_spi_avsz_lepes_tempo->setGeometry(528, controls_top + 6, 110, 24);
    tav_spi_avsz_lepes_tempoertek = label_at(this, QString(), 644, controls_top + 10);
    tav_spi_avsz_lepes_tempoertek->setObjectName(QStringLiteral("tav_spi_avsz_lepes_tempoertek"));
    tav_spi_avsz_lepes_tempoertek->setFixedWidth(64);
    connect(tav_spi_avsz_lepes_tempo, &QSlider::valueChanged, this, &ExchangeStepView::pace_changed);

    label_at(this, QStringLiteral("Lépés:"), 716, controls_top + 10);
    tav_spi_avsz_lepes_szamlalo = label_at(this, QString(), 752, controls_top + 10, LabelStyle::bold);
    tav_spi_avsz_lepes_szamlalo->setObjectName(QStringLiteral("tav_spi_avsz_lepes_szamlalo"));
    tav_spi_avsz_lepes_szamlalo->setFixedWidth(56);
    tav_spi_avsz_lepes_szamlalo->setAccessibleName(QStringLiteral("Lépésszámláló"));

    play_timer = new QTimer(this);
    play_timer->setObjectName(QStringLiteral("tav_spi_avsz_lepes_idozito"));
    connect(play_timer, &QTimer::timeout, this, &ExchangeStepView::play_tick);
    // Sets the timer's interval and the pace label for the slider's starting value; the timer must
    // exist by now, because pace_changed uses it.
    pace_changed();
}

// A function-local static, built once, so the returned reference stays valid for the slider and
// pace_changed.
const std::vector<double>& ExchangeStepView::paces()
{
    // From slow enough to read a step's text to a quick run through the exchange.
    static const std::vector<double> steps_per_second = {0.5, 1, 2, 5, 10};
    return steps_per_second;
}

bool ExchangeStepView::playing() const
{
    // The playing state lives only in the timer, so no separate flag has to be kept in step with
    // it.
    return play_timer->isActive();
}

void ExchangeStepView::show_exchange(const ExchangeSimulation& simulation)
{
    // Pausing first keeps the timer of an earlier run from stepping through the new list.
    pause();
    tav_spi_avsz_lepes_chart->show_traces(simulation.summary);
    steps_ = simulation.steps;
    // -1 marks that there is no step when the list is empty; show_current then shows the hint.
    index_ = steps_.empty() ? -1 : 0;
    show_current();
}

void ExchangeStepView::go_first()
{
    go_to(0);
}

void ExchangeStepView::go_back()
{
    go_to(index_ - 1);
}

void ExchangeStepView::go_forward()
{
    go_to(index_ + 1);
}

void ExchangeStepView::go_last()
{
    // For an empty list this asks for -1, which go_to ignores.
    go_to(step_count() - 1);
}

void ExchangeStepView::go_to(int index)
{
    // With no steps, std::clamp would get 0 as its low bound and -1 as its high bound, so the call
    // returns first.
    if (steps_.empty())
        return;
    // Requests past either end stop at that end: going back from step 0 stays at 0.
    index_ = std::clamp(index, 0, step_count() - 1);
    // Reaching the last step ends playing; pause redraws if it stopped the timer, and show_current
    // below then redraws again.
    if (index_ == step_count() - 1)
        pause();
    else if (playing())
        play_timer->start(); // the next step a whole interval after this one
    show_current();
}

void ExchangeStepView::play_or_pause()
{
    if (playing()) {
        pause();
        return;
    }
    if (steps_.empty())
        return;
    // Playing from the end starts the exchange over.
    if (index_ == step_count() - 1)
        index_ = 0;
    // The timer uses the interval set by pace_changed, so the first tick comes one whole interval
    // after the current step is shown.
    play_timer->start();
    show_current();
}

void ExchangeStepView::play_tick()
{
    // Each tick steps forward through go_to, which stops the timer on arriving at the last step.
    go_to(index_ + 1);
}

void ExchangeStepView::pause()
{
    if (!playing())
        return;
    // show_current runs again so that the play button goes back to "Lejátszás".
    play_timer->stop();
    show_current();
}

void ExchangeStepView::pace_changed()
{
    const double pace = paces().at(static_cast<std::size_t>(tav_spi_avsz_lepes_tempo->value()));
    // Steps per second become milliseconds between ticks: 0.5 gives 2000 ms, 2 gives 500 ms and 10
    // gives 100 ms.
    play_timer->setInterval(static_cast<int>(1000 / pace));
    tav_spi_avsz_lepes_tempoertek->setText(pace_text(pace));
}

void ExchangeStepView::show_current()
{
    // any is false when no exchange is loaded or index_ is out of range; the fields then fall back
    // to the hint, zeros and "– / –".
    const bool any = index_ >= 0 && index_ < step_count();
    const std::optional<ExchangeStep> step =
        any ? std::optional<ExchangeStep>(steps_[static_cast<std::size_t>(index_)]) : std::nullopt;
    // The picture receives the step before the current one as well; at the first step there is
    // none.
    const std::optional<ExchangeStep> before =
        any && index_ > 0 ? std::optional<ExchangeStep>(steps_[static_cast<std::size_t>(index_ - 1)])
                          : std::nullopt;

    tav_spi_avsz_lepes_chart->set_cursor(step ? std::optional<double>(step->t_us) : std::nullopt);
    tav_spi_avsz_lepes_leiras->setText(step ? QString::fromStdString(step->text) : hint_text());
    tav_spi_avsz_lepes_regiszterek->show_step(step, before);
    master_view.dec->set_value(step ? step->master : 0);
    slave_view.dec->set_value(step ? step->slave : 0);
    // The counter counts from 1: index 0 of 20 steps shows "1 / 20".
    tav_spi_avsz_lepes_szamlalo->setText(any ? QStringLiteral("%1 / %2").arg(index_ + 1).arg(step_count())
                                             : QStringLiteral("– / –"));

    // First and Back are off at the first step, and Forward and Last at the last step; with a
    // single step all four are off.
    tav_spi_avsz_lepes_elso->setEnabled(any && index_ > 0);
    tav_spi_avsz_lepes_vissza->setEnabled(any && index_ > 0);
    tav_spi_avsz_lepes_elore->setEnabled(any && index_ < step_count() - 1);
    tav_spi_avsz_lepes_utolso->setEnabled(any && index_ < step_count() - 1);
    tav_spi_avsz_lepes_lejatszas->setEnabled(any);
    // Caption, icon, accessible name and tip all follow whether the timer runs, which is why pause
    // and play_or_pause call show_current.
    const bool on = playing();
    tav_spi_avsz_lepes_lejatszas->setText(on ? QStringLiteral("Szünet") : QStringLiteral("Lejátszás"));
    tav_spi_avsz_lepes_lejatszas->setIcon(on ? pause_icon_ : play_icon_);
    tav_spi_avsz_lepes_lejatszas->setAccessibleName(on ? QStringLiteral("Szünet")
                                                       : QStringLiteral("Lejátszás"));
    tav_spi_avsz_lepes_lejatszas->setToolTip(
        on ? QStringLiteral("A lejátszás megállítása (Szóköz)")
           : QStringLiteral("Lejátszás: lépésről lépésre a választott tempóban, az utolsó lépésig (Szóköz)"));
}

bool ExchangeStepView::handle_key(int key)
{
    // Shared by keyPressEvent and the buttons' filter; it returns whether the key was a stepping
    // key, so that any other key passes on.
    switch (key) {
    case Qt::Key_Left:
        go_back();
        return true;
    case Qt::Key_Right:
        go_forward();
        return true;
    case Qt::Key_Home:
        go_first();
        return true;
    case Qt::Key_End:
        go_last();
        return true;
    default:
        return false;
    }
}

void ExchangeStepView::keyPressEvent(QKeyEvent* event)
{
    // Only plain keys or keypad keys step; with Ctrl, Alt or Shift the key goes to the base class,
    // so shortcuts keep working.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        // Space is handled here but not in handle_key, so on a focused button Space presses that
        // button instead.
        if (event->key() == Qt::Key_Space) {
            play_or_pause();
            return;
        }
        if (handle_key(event->key()))
            return;
    }
    QWidget::keyPressEvent(event);
}

bool ExchangeStepView::eventFilter(QObject* watched, QEvent* event)
{
    // A button reached with Tab would move the focus on an arrow key; in this
    // view the arrows step. Space stays with the button, which it presses.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only NoModifier is accepted here, unlike keyPressEvent, so a keypad arrow pressed on a
        // button is left to the button.
        if (key->modifiers() == Qt::NoModifier && handle_key(key->key()))
            return true;
    }
    // Every other event goes on to the button unchanged.
    return QWidget::eventFilter(watched, event);
}

void ExchangeStepView::hideEvent(QHideEvent* event)
{
    // Nobody watches a hidden view play: the timer stops with it.
    pause();
    QWidget::hideEvent(event);
}

void ExchangeStepView::focusInEvent(QFocusEvent* event)
{
    // The focus frame in paintEvent depends on hasFocus, so gaining the focus or losing it (below)
    // asks for a repaint.
    update();
    QWidget::focusInEvent(event);
}

void ExchangeStepView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ExchangeStepView::paintEvent(QPaintEvent*)
{
    // A dotted frame in the highlight colour shows where the keys go.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // Shrinking by one pixel keeps the one-pixel pen's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tavrin
