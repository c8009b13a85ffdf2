// What a screen reader reads for the window's controls: a name for every
// button, field and chart, and a description that says which view or page it
// belongs to where the same name stands on several pages.
#include "app/tform1.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace tavrin {

namespace {

// Always sets the accessible name. The description is set only when it is non-empty, so a call
// without one leaves any description the widget already had in place rather than clearing it.
void name(QWidget* widget, const QString& text, const QString& description = {})
{
    widget->setAccessibleName(text);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

// The four fields of a byte read as the notation each shows, described by the view.
void name_byte_view(SpinEdit* dec, QLineEdit* hex, QLineEdit* bin, QLineEdit* ascii, const QString& view)
{
    // All four fields get the same description, because the names DEC, HEX, BIN and ASCII repeat
    // on every page and only the description tells a listener which page's byte they are on.
    name(dec, QStringLiteral("DEC"), view);
    name(hex, QStringLiteral("HEX"), view);
    name(bin, QStringLiteral("BIN"), view);
    name(ascii, QStringLiteral("ASCII"), view);
}

// A chart by its page, described by its lanes from top to bottom, as the
// labels beside it name them.
void name_chart(WaveformChart* chart, const QString& page)
{
    // Lane labels are read from the chart's model in their stored order and converted from
    // std::string with fromStdString. The chart must already have its model filled when this runs,
    // or the lane list comes out empty.
    QStringList lanes;
    for (const std::string& lane : chart->model().lane_labels)
        lanes << QString::fromStdString(lane);
    // With page "Master" and lanes {"A", "B"} this gives the name "Grafikon: Master" and the
    // description "Sávok: A, B". With no lanes the description is an empty QString, which name()
    // skips, so the chart keeps whatever description it had.
    name(chart, QStringLiteral("Grafikon: %1").arg(page),
         lanes.isEmpty() ? QString() : QStringLiteral("Sávok: %1").arg(lanes.join(QStringLiteral(", "))));
}

// The command buttons of a chart, described by the chart they act on; the zoom
// buttons carry a glyph only, so their name is also their tooltip.
void name_chart_buttons(const WaveformChart* chart, QPushButton* copy, QPushButton* print,
                        QPushButton* zoom_out = nullptr, QPushButton* zoom_in = nullptr)
{
    // The buttons take their description from the chart's current accessible name, so name_chart
    // must run for the same chart first. Called earlier, `of` would be the chart's old name; if
    // that is empty, name() sets no description at all.
    const QString of = chart->accessibleName();
    name(copy, QStringLiteral("Nézet másolása"), of);
    name(print, QStringLiteral("Nézet nyomtatása"), of);
    // The zoom buttons are optional and default to null. The four mode-page charts pass only copy
    // and print, so only their zoom branch is skipped.
    if (zoom_out) {
        const QString text = QStringLiteral("Kicsinyítés: az időtengely kétszeresére");
        name(zoom_out, text, of);
        // Only the zoom buttons get a tooltip here, set to the same text as their accessible name;
        // copy and print keep whatever tooltip they had.
        zoom_out->setToolTip(text);
    }
    if (zoom_in) {
        const QString text = QStringLiteral("Nagyítás: az időtengely felére");
        name(zoom_in, text, of);
        zoom_in->setToolTip(text);
    }
}

} // namespace

// These three frame controls get names only and no description, so any description set elsewhere
// survives.
void TForm1::name_frame_controls()
{
    name(tav_spi_top_re, QStringLiteral("Topológiai leírás"));
    name(tav_spi_infobox, QStringLiteral("Kérem válasszon egyet az alábbiak közül"));
    name(tav_spi_inf_re, QStringLiteral("A kiválasztott elem leírása"));
}

// Order matters in this method: each name_chart call comes before the name_chart_buttons call for
// the same chart, because the buttons copy the chart's accessible name as their description.
void TForm1::name_simulation_controls()
{
    // Single-mode pages.
    const QString mode_page = QStringLiteral("Adatcsomag (üzemmód %1)");
    name_byte_view(tav_spi_acssz_uzemmod0_adat, tav_spi_acssz_uzemmod0_adath, tav_spi_acssz_uzemmod0_adatb,
                   tav_spi_acssz_uzemmod0_adata, QStringLiteral("Küldendő adat, %1").arg(mode_page.arg(0)));
    name_byte_view(tav_spi_acssz_uzemmod1_adat, tav_spi_acssz_uzemmod1_adath, tav_spi_acssz_uzemmod1_adatb,
                   tav_spi_acssz_uzemmod1_adata, QStringLiteral("Küldendő adat, %1").arg(mode_page.arg(1)));
    name_byte_view(tav_spi_acssz_uzemmod2_adat, tav_spi_acssz_uzemmod2_adath, tav_spi_acssz_uzemmod2_adatb,
                   tav_spi_acssz_uzemmod2_adata, QStringLiteral("Küldendő adat, %1").arg(mode_page.arg(2)));
    name_byte_view(tav_spi_acssz_uzemmod3_adat, tav_spi_acssz_uzemmod3_adath, tav_spi_acssz_uzemmod3_adatb,
                   tav_spi_acssz_uzemmod3_adata, QStringLiteral("Küldendő adat, %1").arg(mode_page.arg(3)));
    // The four mode charts are named here, before their buttons below, using the same page text as
    // the byte views above.
    name_chart(tav_spi_acssz_uzemmod0_chart, mode_page.arg(0));
    name_chart(tav_spi_acssz_uzemmod1_chart, mode_page.arg(1));
    name_chart(tav_spi_acssz_uzemmod2_chart, mode_page.arg(2));
    name_chart(tav_spi_acssz_uzemmod3_chart, mode_page.arg(3));
    name_chart_buttons(tav_spi_acssz_uzemmod0_chart, tav_spi_acssz_uzemmod0_nezetmasol,
                       tav_spi_acssz_uzemmod0_nezetnyomtat);
    name_chart_buttons(tav_spi_acssz_uzemmod1_chart, tav_spi_acssz_uzemmod1_nezetmasol,
                       tav_spi_acssz_uzemmod1_nezetnyomtat);
    name_chart_buttons(tav_spi_acssz_uzemmod2_chart, tav_spi_acssz_uzemmod2_nezetmasol,
                       tav_spi_acssz_uzemmod2_nezetnyomtat);
    name_chart_buttons(tav_spi_acssz_uzemmod3_chart, tav_spi_acssz_uzemmod3_nezetmasol,
                       tav_spi_acssz_uzemmod3_nezetnyomtat);

    // Packet pages.
    name_byte_view(tav_spi_acssz_d, tav_spi_acssz_dh, tav_spi_acssz_db, tav_spi_acssz_da,
                   QStringLiteral("Adat, Adatcsomag adatai"));
    // The bit-pattern control puts its page in its name instead of in the description, which holds
    // the bit order instead.
    name(tav_spi_acssz_dc, QStringLiteral("Bitminta: Adatcsomag adatai"),
         QStringLiteral("Az adat bitjei MSB...LSB sorrendben"));
    name_chart(tav_spi_acsszim, QStringLiteral("Összeállított adatcsomag"));
    // The packet chart is the only one on the packet pages that also gets zoom buttons named.
    name_chart_buttons(tav_spi_acsszim, tav_spi_acssz_nezetmasol, tav_spi_acssz_nezetnyomtat,
                       tav_spi_acssz_tengelycsok, tav_spi_acssz_tengelynov);
    name(tav_spi_acssz_csadatok, QStringLiteral("Adatcsomag tartalma"));
    name_byte_view(tav_spi_acssz_acs_d, tav_spi_acssz_acs_dh, tav_spi_acssz_acs_db, tav_spi_acssz_acs_da,
                   QStringLiteral("Adat, Összeállított adatcsomag"));
    name(tav_spi_acssz_szim, QStringLiteral("Szimuláció"), QStringLiteral("Adatcsomag szimuláció"));

    // Master and slave settings.
    name_byte_view(tav_spi_avsz_m_d, tav_spi_avsz_m_dh, tav_spi_avsz_m_db, tav_spi_avsz_m_da,
                   QStringLiteral("Küldendő adat, Master beállításai"));
    name(tav_spi_avsz_m_dc, QStringLiteral("Bitminta: Master beállításai"),
         QStringLiteral("A küldendő adat bitjei MSB...LSB sorrendben"));
    name(tav_spi_avsz_m_seb, QStringLiteral("Adatátviteli sebesség"), QStringLiteral("Master beállításai"));
    name_byte_view(tav_spi_avsz_s_d, tav_spi_avsz_s_dh, tav_spi_avsz_s_db, tav_spi_avsz_s_da,
                   QStringLiteral("Küldendő adat, Slave beállításai"));
    name(tav_spi_avsz_s_dc, QStringLiteral("Bitminta: Slave beállításai"),
         QStringLiteral("A küldendő adat bitjei MSB...LSB sorrendben"));

    // Exchange simulation and its results.
    name_chart(tav_spi_avsz_master_chart, QStringLiteral("Master"));
    name_chart(tav_spi_avsz_slave_chart, QStringLiteral("Slave"));
    // All three exchange charts are named before the three name_chart_buttons calls that follow,
    // which read these names.
    name_chart(tav_spi_avsz_chart, QStringLiteral("Adatkommunikáció összefoglalása"));
    name_chart_buttons(tav_spi_avsz_master_chart, tav_spi_avsz_master_nezetmasol,
                       tav_spi_avsz_master_nezetnyomtat, tav_spi_avsz_master_tengelycsok,
                       tav_spi_avsz_master_tengelynov);
    name_chart_buttons(tav_spi_avsz_slave_chart, tav_spi_avsz_slave_nezetmasol,
                       tav_spi_avsz_slave_nezetnyomtat, tav_spi_avsz_slave_tengelycsok,
                       tav_spi_avsz_slave_tengelynov);
    name_chart_buttons(tav_spi_avsz_chart, tav_spi_avsz_nezetmasol, tav_spi_avsz_nezetnyomtat,
                       tav_spi_avsz_tengelycsok, tav_spi_avsz_tengelynov);
    name(tav_spi_avsz_szim, QStringLiteral("Szimuláció"), QStringLiteral("Adásvétel szimuláció"));
    // The master and slave result tables share one name and differ only by their description.
    name(tav_spi_avsz_mastervett_eredmenytabla, QStringLiteral("Érkezett adatok"), QStringLiteral("Master"));
    name(tav_spi_avsz_slavevett_eredmenytabla, QStringLiteral("Érkezett adatok"), QStringLiteral("Slave"));
    name_byte_view(tav_spi_avsz_mastervett_d, tav_spi_avsz_mastervett_dh, tav_spi_avsz_mastervett_db,
                   tav_spi_avsz_mastervett_da, QStringLiteral("Érkezett adat, Master"));
    name_byte_view(tav_spi_avsz_slavevett_d, tav_spi_avsz_slavevett_dh, tav_spi_avsz_slavevett_db,
                   tav_spi_avsz_slavevett_da, QStringLiteral("Érkezett adat, Slave"));
    name(tav_spi_avsz_mastervett_eredmeny, QStringLiteral("Adatkommunikáció eredménye"),
         QStringLiteral("Master"));
    name(tav_spi_avsz_slavevett_eredmeny, QStringLiteral("Adatkommunikáció eredménye"),
         QStringLiteral("Slave"));

    // Named without a description, so any existing description stays as it is.
    name(tav_spi_avsz_szimleir, QStringLiteral("Szimuláció leírása"));
}

} // namespace tavrin
