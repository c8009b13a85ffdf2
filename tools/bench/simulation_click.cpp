// Times a click on a simulation button until the chart on show has been
// repainted, as a learner clicks it: the window up, the page with the button
// and its chart open, a new byte entered before each click.
//
//   tavrin-bench-simulation-click [clicks]
//
// Prints the median and the slowest click in milliseconds for the packet
// simulation ("Összállított adatcsomag") and the exchange ("Szimuláció", tab
// "Master"). Entering the byte repaints its own views; that is waited for
// before the click, so the time is the click's alone.
#include "app/program.h"
#include "app/tform1.h"
#include "views/console_dialogs.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Milliseconds from the click until the chart has been painted anew.
double click_until_repainted(QPushButton* button, const PaintCounter& counter)
{
    const int before = counter.paints;
    QElapsedTimer timer;
    timer.start();
    button->click();
    while (counter.paints == before)
        QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.2f ms, slowest %.2f ms over %zu clicks\n", what, ms[ms.size() / 2], ms.back(),
                ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int clicks = std::max(1, argc > 1 ? std::atoi(argv[1]) : 50);
    use_window_look(app);

    ConsoleDialogs dialogs;
    TForm1 form(StartupEnvironment::of_program(&dialogs));
    form.show();
    while (!form.windowHandle() || !form.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();

    form.tav_spi_pc->setCurrentIndex(1);
    form.PageControl4->setCurrentIndex(1);
    form.PageControl16->setCurrentIndex(1);
    settle();
    std::vector<double> packet;
    const PaintCounter packet_paints(form.tav_spi_acsszim);
    for (int i = 0; i < clicks; ++i) {
        form.tav_spi_acssz_d->set_value((i * 37 + 1) % 256);
        settle();
        packet.push_back(click_until_repainted(form.tav_spi_acssz_szim, packet_paints));
    }

    form.tav_spi_pc->setCurrentIndex(2);
    form.PageControl21->setCurrentIndex(3);
    form.PageControl17->setCurrentIndex(0);
    settle();
    std::vector<double> exchange;
    const PaintCounter exchange_paints(form.tav_spi_avsz_master_chart);
    for (int i = 0; i < clicks; ++i) {
        form.tav_spi_avsz_m_d->set_value((i * 37 + 1) % 256);
        form.tav_spi_avsz_s_d->set_value((i * 91 + 7) % 256);
        settle();
        exchange.push_back(click_until_repainted(form.tav_spi_avsz_szim, exchange_paints));
    }

    report("packet simulation click until its chart is repainted", packet);
    report("exchange simulation click until the master chart is repainted", exchange);
    return 0;
}
