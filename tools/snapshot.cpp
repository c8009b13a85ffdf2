// Renders the main window and each of its pages to PNG files, for looking at
// the layout without a desktop and for the README's pictures.
//
//   tavrin-spi-snapshot <folder> [--simulate]
//
// --simulate sets the byte 0xA5 on the four single-mode pages and presses
// both "Szimuláció" buttons first (packet 0x3C in mode 2; exchange 0xA5 / 0x3C
// in mode 0 at 1 000 000 bps): the examples of the user's guide. It also adds
// the tab "Lépésenként" at its first, a middle and its last step in each SPI
// mode (4<m>_lepesenkent_mode<m>_<first|middle|last>.png).
#include "app/program.h"
#include "app/tform1.h"
#include "exchange/exchange_step_view.h"
#include "views/console_dialogs.h"
#include "views/dialogs.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

namespace {

using namespace tavrin;

struct Shot {
    const char* file;
    std::vector<std::pair<QTabWidget * TForm1::*, int>> path;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavrin-spi-snapshot <folder> [--simulate]\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.absolutePath()));
        return 1;
    }
    use_window_look(app);

    ConsoleDialogs dialogs;
    TForm1 form(StartupEnvironment::of_program(&dialogs));
    form.show();

    if (args.contains(QStringLiteral("--simulate"))) {
        for (SpinEdit* byte : {form.tav_spi_acssz_uzemmod0_adat, form.tav_spi_acssz_uzemmod1_adat,
                               form.tav_spi_acssz_uzemmod2_adat, form.tav_spi_acssz_uzemmod3_adat})
            byte->set_value(0xA5);
        form.tav_spi_acssz_d->set_value(0x3C);
        form.tav_spi_acssz_uzemmod->set_item_index(2);
        form.tav_spi_acssz_szim->click();
        form.tav_spi_avsz_m_d->set_value(0xA5);
        form.tav_spi_avsz_s_d->set_value(0x3C);
        form.tav_spi_avsz_szim->click();
    }

    const std::vector<Shot> shots = {
        {"00_topologia.png", {{&TForm1::tav_spi_pc, 0}}},
        {"10_uzemmod0.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 0}, {&TForm1::PageControl32, 0}}},
        {"11_uzemmod1.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 0}, {&TForm1::PageControl32, 1}}},
        {"12_uzemmod2.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 0}, {&TForm1::PageControl32, 2}}},
        {"13_uzemmod3.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 0}, {&TForm1::PageControl32, 3}}},
        {"14_adatcsomag_adatai.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 1}, {&TForm1::PageControl16, 0}}},
        {"15_osszallitott_adatcsomag.png",
         {{&TForm1::tav_spi_pc, 1}, {&TForm1::PageControl4, 1}, {&TForm1::PageControl16, 1}}},
        {"20_szimulacio_leirasa.png", {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 0}}},
        {"21_master_beallitasai.png", {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 1}}},
        {"22_slave_beallitasai.png", {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 2}}},
        {"23_szimulacio_master.png",
         {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 3}, {&TForm1::PageControl17, 0}}},
        {"24_szimulacio_slave.png",
         {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 3}, {&TForm1::PageControl17, 1}}},
        {"25_szimulacio_osszefoglalas.png",
         {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 3}, {&TForm1::PageControl17, 2}}},
        {"26_szimulacio_eredmeny.png",
         {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 3}, {&TForm1::PageControl17, 3}}},
        {"27_szimulacio_lepesenkent.png",
         {{&TForm1::tav_spi_pc, 2}, {&TForm1::PageControl21, 3}, {&TForm1::PageControl17, 4}}},
    };

    int failures = 0;
    const auto save = [&](const QString& name) {
        app.processEvents();
        const QString file = out.filePath(name);
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
    };
    for (const Shot& shot : shots) {
        for (const auto& [control, index] : shot.path)
            if (QTabWidget* tabs = form.*control)
                tabs->setCurrentIndex(index);
        save(QString::fromLatin1(shot.file));
    }

    // The step-by-step view of the same exchange in every mode, the tab still open.
    if (args.contains(QStringLiteral("--simulate"))) {
        ExchangeStepView* steps = form.tav_spi_avsz_lepes;
        for (int mode = 0; mode < 4; ++mode) {
            form.tav_spi_avsz_m_uzemmod->set_item_index(mode);
            form.tav_spi_avsz_szim->click();
            const QString name = QStringLiteral("4%1_lepesenkent_mode%1_%2.png").arg(mode);
            save(name.arg(QStringLiteral("first")));
            for (int i = 0; i < steps->step_count() / 2; ++i)
                steps->tav_spi_avsz_lepes_elore->click();
            save(name.arg(QStringLiteral("middle")));
            steps->tav_spi_avsz_lepes_utolso->click();
            save(name.arg(QStringLiteral("last")));
        }
    }
    return failures == 0 ? 0 : 1;
}
