// The two simulation pages, "Adatcsomag szimuláció" and "Adásvétel
// szimuláció", hold most of the window's controls, and both are hidden when
// the window opens on the topology page. The program builds them just after
// the window's first frame, so the learner sees the window sooner; tests and
// tools build them in the constructor.
//
// Nothing can find them missing: they are built at the first of
// - the turn of the event loop after the first frame (a posted event of low
//   priority, so it comes after whatever that frame's paint posted itself),
// - any input to a widget of the program (a click, a key, the wheel, a
//   shortcut, a context menu, a drop), before the widget sees it,
// - a change of the main page, whoever makes it,
// - the start-up's own completion by anyone who asks (complete_simulation_pages).
// The pages come with the controls, names, start values and handlers the
// constructor would have given them, in the same order of creation, and the
// simulation page's description read by the start-up's description step.
#include "app/rtf_document.h"
#include "app/tform1.h"
#include "views/panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <vector>

namespace tavrin {

namespace {

bool is_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

const QEvent::Type build_pages_event = static_cast<QEvent::Type>(QEvent::registerEventType());

// Watches the application's events while the pages are still to come.
class SimulationPagesTrigger : public QObject {
public:
    explicit SimulationPagesTrigger(TForm1& form) : QObject(&form), form_(form)
    {
        // On the window itself, for its first paint event; on the application,
        // for input to any widget before that widget sees it.
        form.installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~SimulationPagesTrigger() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
        form_.removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (is_input(event->type()) && watched->isWidgetType()) {
            form_.complete_simulation_pages();
        } else if (watched == &form_ && event->type() == QEvent::Paint && !posted_) {
            // The whole frame is painted and flushed within this backing-store
            // sync; the posted event is handled after it.
            posted_ = true;
            QCoreApplication::postEvent(this, new QEvent(build_pages_event), Qt::LowEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != build_pages_event)
            return QObject::event(event);
        form_.complete_simulation_pages();
        return true;
    }

private:
    TForm1& form_;
    bool posted_ = false;
};

} // namespace

void TForm1::build_simulation_pages()
{
    build_packet_pages();
    build_exchange_pages();
}

void TForm1::connect_simulation_handlers()
{
    connect_byte_views();
    connect_packet_handlers();
    connect_exchange_handlers();
    connect_chart_commands();
}

void TForm1::build_simulation_pages_after_first_frame()
{
    auto* trigger = new SimulationPagesTrigger(*this);
    simulation_pages_trigger_ = trigger;
    connect(tav_spi_pc, &QTabWidget::currentChanged, trigger, [this] { complete_simulation_pages(); });
}

void TForm1::complete_simulation_pages()
{
    if (simulation_pages_built_)
        return;
    // First, so that the events sent while the pages are built cannot come back here.
    simulation_pages_built_ = true;
    if (simulation_pages_trigger_) {
        // It may be inside its own event filter now.
        simulation_pages_trigger_->deleteLater();
        QCoreApplication::instance()->removeEventFilter(simulation_pages_trigger_);
        removeEventFilter(simulation_pages_trigger_);
        tav_spi_pc->disconnect(simulation_pages_trigger_);
        simulation_pages_trigger_ = nullptr;
    }

    // A page already on show would not show the controls that come into it
    // afterwards; it steps aside while they come.
    QWidget* page_on_show = nullptr;
    for (QWidget* page : {tav_spi_pc_szim, TabSheet50})
        if (page->isVisible())
            page_on_show = page;
    if (page_on_show)
        page_on_show->hide();

    build_simulation_pages();
    name_simulation_controls();
    if (simulation_description_) {
        set_rich_text(*tav_spi_avsz_szimleir->document(), *simulation_description_);
        // A text is read from its beginning.
        tav_spi_avsz_szimleir->moveCursor(QTextCursor::Start);
        simulation_description_.reset();
    }
    init_views();
    connect_simulation_handlers();
    put_information_panel_last_in_tab_order();

    if (page_on_show)
        page_on_show->show();
}

void TForm1::put_information_panel_last_in_tab_order()
{
    // The information panel's controls were made before the pages' controls;
    // in the Tab order they stand after them, as when the constructor builds
    // every page (the main tab bar leads to the page on show, then the panel).
    std::vector<QWidget*> panel_stops;
    QWidget* last_page_stop = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (Panel11->isAncestorOf(w))
            panel_stops.push_back(w);
        else if (tav_spi_pc_szim->isAncestorOf(w) || TabSheet50->isAncestorOf(w))
            last_page_stop = w;
    }
    for (QWidget* stop : panel_stops) {
        if (last_page_stop)
            setTabOrder(last_page_stop, stop);
        last_page_stop = stop;
    }
}

} // namespace tavrin
