// The single-mode charts and the packet simulation of the main window.
#include "app/tform1.h"
#include "packet/packet_simulation.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QLineEdit>
#include <QPushButton>

namespace tavrin {

void TForm1::draw_mode_chart(int mode)
{
    struct Page {
        SpinEdit* value;
        QLineEdit* bin;
        WaveformChart* chart;
    };
    const std::array<Page, 4> pages = {{
        {tav_spi_acssz_uzemmod0_adat, tav_spi_acssz_uzemmod0_adatb, tav_spi_acssz_uzemmod0_chart},
        {tav_spi_acssz_uzemmod1_adat, tav_spi_acssz_uzemmod1_adatb, tav_spi_acssz_uzemmod1_chart},
        {tav_spi_acssz_uzemmod2_adat, tav_spi_acssz_uzemmod2_adatb, tav_spi_acssz_uzemmod2_chart},
        {tav_spi_acssz_uzemmod3_adat, tav_spi_acssz_uzemmod3_adatb, tav_spi_acssz_uzemmod3_chart},
    }};
    if (mode < 0 || mode > 3)
        return;
    const Page& page = pages[static_cast<std::size_t>(mode)];
    // The bits come from the BIN text the page shows, never from the number.
    page.chart->show_traces(
        single_mode_simulation(page.value->value(), page.bin->text().toStdString(), mode));
}

void TForm1::fill_bit_table(StringGrid* table, const std::array<BitRow, 8>& rows)
{
    table->set_row_count(9);
    for (int r = 1; r <= 8; ++r) {
        const BitRow& row = rows[static_cast<std::size_t>(r - 1)];
        table->set_cell(0, r, QString::fromStdString(row.number));
        table->set_cell(1, r, QString::fromStdString(row.type));
        // A character that is not a bit leaves the cell as it was.
        if (!row.value.empty())
            table->set_cell(2, r, QString::fromStdString(row.value));
    }
}

void TForm1::tav_spi_acssz_szimClick()
{
    const PacketSimulation result =
        simulate_packet(tav_spi_acssz_d->value(), tav_spi_acssz_db->text().toStdString(),
                        tav_spi_acssz_uzemmod->item_index());
    tav_spi_acsszim->show_traces(result.chart);
    // The display view rewrites itself through its change event before the table is filled.
    tav_spi_acssz_acs_d->set_value(result.sent);
    fill_bit_table(tav_spi_acssz_csadatok, result.table);
}

void TForm1::connect_packet_handlers()
{
    connect(tav_spi_acssz_szim, &QPushButton::clicked, this, &TForm1::tav_spi_acssz_szimClick);
}

} // namespace tavrin
