// The copy, print and zoom buttons beside the waveform charts.
#include "app/tform1.h"
#include "views/chart_commands.h"
#include "views/chart_files.h"
#include "views/waveform_chart.h"

#include <QMenu>
#include <QPushButton>
#include <stdexcept>

namespace tavrin {

// Any std::exception thrown by the command is caught and shown as an error message, with what()
// read as UTF-8. Exceptions not derived from std::exception are not caught here.
void TForm1::run_command(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        dialogs_->message(this, MessageKind::error, QString::fromUtf8(e.what()));
    }
}

void TForm1::copy_chart(WaveformChart* chart)
{
    // The lambda is run at once by run_command, so capturing the chart pointer needs no lifetime
    // care.
    run_command([chart] { copy_view(*chart); });
}

void TForm1::print_chart(WaveformChart* chart)
{
    // The print goes through the form's printer(), the shared dialogs object and this window as
    // parent; any std::exception it throws ends up in the error message from run_command.
    run_command([this, chart] { print_view(*chart, printer(), *dialogs_, this); });
}

QMenu* TForm1::chart_menu(WaveformChart* chart)
{
    // A new menu is built for each request. It is parented to the form and marked
    // WA_DeleteOnClose, so it deletes itself when closed and the caller need not keep the pointer.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The copy and print items reuse the same copy_chart and print_chart paths as the buttons, so
    // menu and button give the same error handling.
    menu->addAction(QStringLiteral("Nézet másolása"), this, [this, chart] { copy_chart(chart); });
    menu->addAction(QStringLiteral("Nézet nyomtatása"), this, [this, chart] { print_chart(chart); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Mentés képként…"), this, [this, chart] { save_chart_image(chart); });
    menu->addAction(QStringLiteral("Exportálás VCD fájlba…"), this,
                    [this, chart] { export_chart_vcd(chart); });
    return menu;
}

void TForm1::save_chart_image(WaveformChart* chart)
{
    // The dialog fills `filter` with the filter the user chose; format detection below uses it
    // together with the path.
    QString filter;
    // The model's name is the suggested file name. For example, a model named "Master" suggests
    // "Master.png".
    const QString name = QString::fromStdString(chart->model().name);
    // The dialog adds the ending of the chosen format to a name typed without
    // one, and asks before it lets an existing file be replaced.
    const QString path =
        dialogs_->save_file_name(this, QStringLiteral("Mentés képként"), name + ".png",
                                 QStringLiteral("PNG kép (*.png);;SVG rajz (*.svg)"), &filter);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // The image format is decided by image_format_for from both the chosen path and the selected
    // filter.
    const ChartImageFormat format = image_format_for(path, filter);
    // The path and format are captured by value. Failures either in building the image bytes or in
    // writing the file reach the user as a message through run_command.
    run_command([chart, path, format] { write_file_atomically(path, chart_image_bytes(*chart, format)); });
}

void TForm1::export_chart_vcd(WaveformChart* chart)
{
    QString filter;
    const QString name = QString::fromStdString(chart->model().name);
    // The same dialog flow as for the image, with a single VCD filter and the model name plus
    // ".vcd" as the suggested name.
    const QString path = dialogs_->save_file_name(this, QStringLiteral("Exportálás VCD fájlba"),
                                                  name + ".vcd", QStringLiteral("VCD fájl (*.vcd)"), &filter);
    if (path.isEmpty())
        return;
    // As with the image, building the VCD bytes and writing them both run inside run_command.
    run_command([chart, path] { write_file_atomically(path, chart_vcd_bytes(*chart)); });
}

// clang-format off
void TForm1::tav_spi_acssz_uzemmod0_nezetmasolClick() { copy_chart(tav_spi_acssz_uzemmod0_chart); }
void TForm1::tav_spi_acssz_uzemmod0_nezetnyomtatClick() { print_chart(tav_spi_acssz_uzemmod0_chart); }
void TForm1::tav_spi_acssz_uzemmod1_nezetmasolClick() { copy_chart(tav_spi_acssz_uzemmod1_chart); }
void TForm1::tav_spi_acssz_uzemmod1_nezetnyomtatClick() { print_chart(tav_spi_acssz_uzemmod1_chart); }
void TForm1::tav_spi_acssz_uzemmod2_nezetmasolClick() { copy_chart(tav_spi_acssz_uzemmod2_chart); }
void TForm1::tav_spi_acssz_uzemmod2_nezetnyomtatClick() { print_chart(tav_spi_acssz_uzemmod2_chart); }
void TForm1::tav_spi_acssz_uzemmod3_nezetmasolClick() { copy_chart(tav_spi_acssz_uzemmod3_chart); }
void TForm1::tav_spi_acssz_uzemmod3_nezetnyomtatClick() { print_chart(tav_spi_acssz_uzemmod3_chart); }
// The copy and print handlers all route through copy_chart and print_chart, so their errors are
// shown as messages.
void TForm1::tav_spi_acssz_nezetmasolClick() { copy_chart(tav_spi_acsszim); }
void TForm1::tav_spi_acssz_nezetnyomtatClick() { print_chart(tav_spi_acsszim); }
// The zoom handlers call zoom_out_view and zoom_in_view directly, without run_command, and exist
// only for the packet chart and the three exchange charts.
void TForm1::tav_spi_acssz_tengelycsokClick() { zoom_out_view(*tav_spi_acsszim); }
void TForm1::tav_spi_acssz_tengelynovClick() { zoom_in_view(*tav_spi_acsszim); }
void TForm1::tav_spi_avsz_master_nezetmasolClick() { copy_chart(tav_spi_avsz_master_chart); }
void TForm1::tav_spi_avsz_master_nezetnyomtatClick() { print_chart(tav_spi_avsz_master_chart); }
void TForm1::tav_spi_avsz_master_tengelycsokClick() { zoom_out_view(*tav_spi_avsz_master_chart); }
void TForm1::tav_spi_avsz_master_tengelynovClick() { zoom_in_view(*tav_spi_avsz_master_chart); }
void TForm1::tav_spi_avsz_slave_nezetmasolClick() { copy_chart(tav_spi_avsz_slave_chart); }
void TForm1::tav_spi_avsz_slave_nezetnyomtatClick() { print_chart(tav_spi_avsz_slave_chart); }
void TForm1::tav_spi_avsz_slave_tengelycsokClick() { zoom_out_view(*tav_spi_avsz_slave_chart); }
void TForm1::tav_spi_avsz_slave_tengelynovClick() { zoom_in_view(*tav_spi_avsz_slave_chart); }
void TForm1::tav_spi_avsz_nezetmasolClick() { copy_chart(tav_spi_avsz_chart); }
void TForm1::tav_spi_avsz_nezetnyomtatClick() { print_chart(tav_spi_avsz_chart); }
void TForm1::tav_spi_avsz_tengelycsokClick() { zoom_out_view(*tav_spi_avsz_chart); }
void TForm1::tav_spi_avsz_tengelynovClick() { zoom_in_view(*tav_spi_avsz_chart); }
// clang-format on

void TForm1::connect_chart_commands()
{
    // Each chart from waveform_charts() gets keyboard access to its context menu. The requested
    // point is passed straight to QMenu::popup, which takes screen coordinates.
    for (WaveformChart* chart : waveform_charts()) {
        chart->set_keyboard_menu(true);
        connect(chart, &WaveformChart::context_menu_requested, this,
                [this, chart](QPoint at) { chart_menu(chart)->popup(at); });
    }
    // The 24 command buttons are connected to their handlers one by one. Like connect_byte_views,
    // this should run once, or each click would act twice.
    connect(tav_spi_acssz_uzemmod0_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod0_nezetmasolClick);
    connect(tav_spi_acssz_uzemmod0_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod0_nezetnyomtatClick);
    connect(tav_spi_acssz_uzemmod1_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod1_nezetmasolClick);
    connect(tav_spi_acssz_uzemmod1_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod1_nezetnyomtatClick);
    connect(tav_spi_acssz_uzemmod2_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod2_nezetmasolClick);
    connect(tav_spi_acssz_uzemmod2_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod2_nezetnyomtatClick);
    connect(tav_spi_acssz_uzemmod3_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod3_nezetmasolClick);
    connect(tav_spi_acssz_uzemmod3_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_uzemmod3_nezetnyomtatClick);
    connect(tav_spi_acssz_nezetmasol, &QPushButton::clicked, this, &TForm1::tav_spi_acssz_nezetmasolClick);
    connect(tav_spi_acssz_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_acssz_nezetnyomtatClick);
    connect(tav_spi_acssz_tengelycsok, &QPushButton::clicked, this, &TForm1::tav_spi_acssz_tengelycsokClick);
    connect(tav_spi_acssz_tengelynov, &QPushButton::clicked, this, &TForm1::tav_spi_acssz_tengelynovClick);
    connect(tav_spi_avsz_master_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_master_nezetmasolClick);
    connect(tav_spi_avsz_master_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_master_nezetnyomtatClick);
    connect(tav_spi_avsz_master_tengelycsok, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_master_tengelycsokClick);
    connect(tav_spi_avsz_master_tengelynov, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_master_tengelynovClick);
    connect(tav_spi_avsz_slave_nezetmasol, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_slave_nezetmasolClick);
    connect(tav_spi_avsz_slave_nezetnyomtat, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_slave_nezetnyomtatClick);
    connect(tav_spi_avsz_slave_tengelycsok, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_slave_tengelycsokClick);
    connect(tav_spi_avsz_slave_tengelynov, &QPushButton::clicked, this,
            &TForm1::tav_spi_avsz_slave_tengelynovClick);
    connect(tav_spi_avsz_nezetmasol, &QPushButton::clicked, this, &TForm1::tav_spi_avsz_nezetmasolClick);
    connect(tav_spi_avsz_nezetnyomtat, &QPushButton::clicked, this, &TForm1::tav_spi_avsz_nezetnyomtatClick);
    connect(tav_spi_avsz_tengelycsok, &QPushButton::clicked, this, &TForm1::tav_spi_avsz_tengelycsokClick);
    connect(tav_spi_avsz_tengelynov, &QPushButton::clicked, this, &TForm1::tav_spi_avsz_tengelynovClick);
}

} // namespace tavrin
