/*
 * Builds the SPI exchange section under TabSheet50: a description tab, master and slave settings
 * tabs, and a simulation tab with master, slave and summary chart pages, a two-part result page
 * and a step view. Two local builders lay out the parts the pages share and hand back the widgets
 * they make, either in a UnitSettings value or through a ChartButtons out-parameter. The TForm1
 * methods then copy those widgets into the form's named member pointers. build_exchange_pages
 * makes all four tab pages before it calls the page builders, because each builder reads its
 * TabSheet member as the parent. Each page control is set back to its first tab once its pages
 * exist.
 */
#include "app/placement.h"
#include "app/tform1.h"
#include "exchange/exchange_charts.h"
#include "exchange/exchange_step_view.h"
#include "views/bit_sample_chart.h"
#include "views/image_box.h"
#include "views/panel.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace tavrin {

namespace {

// Captions of the four mode radio buttons on both settings pages; because they are listed in
// order, the index of each item equals the number in its caption.
const QStringList mode_items = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("3")};

// The lane names stand in the 64 pixels left of the chart; the longer ones
// break into lines there instead of running under the chart.
constexpr int lane_label_width = 62;

// The chart buttons of one exchange chart page.
struct ChartButtons {
    // Each pointer is null until exchange_chart_page fills it; a single instance may be filled
    // again by a later call.
    QPushButton* copy = nullptr;
    QPushButton* print = nullptr;
    QPushButton* zoom_out = nullptr;
    QPushButton* zoom_in = nullptr;
};

// One exchange chart page: caption, chart, lane names from top to bottom and
// the command buttons; the buttons are named after the chart's prefix.
WaveformChart* exchange_chart_page(QWidget* page, ChartModel model, const QList<int>& lane_tops,
                                   const QString& prefix, ChartButtons& buttons)
{
    // The chart starts at x 72, so the lane names placed at x 8 with width 62 end at x 70, just
    // short of the chart.
    label_at(page, QStringLiteral("Grafikon"), 3, 3, LabelStyle::section);
    auto* chart = chart_at(page, std::move(model), 72, 9);
    // The lane names come from the chart's own model, so the caller passes only their vertical
    // positions.
    const auto& lanes = chart->model().lane_labels;
    // The loop stops at the shorter of the two lists, so extra tops or extra lane names produce no
    // label; for example, five tops with four lanes leave the fifth top unused.
    for (int i = 0; i < lane_tops.size() && i < static_cast<int>(lanes.size()); ++i)
        wrapped_label_at(page, QString::fromStdString(lanes[static_cast<std::size_t>(i)]), 8, lane_tops[i],
                         lane_label_width);
    // Each object name is the prefix plus a fixed suffix; with the prefix "tav_spi_avsz_master_"
    // this gives "tav_spi_avsz_master_nezetmasol", the same as the member the caller later stores
    // it in.
    buttons.copy = glyph_button_at(page, prefix + "nezetmasol", copy_view_caption(),
                                   QStringLiteral(":/pictures/glyph_camera.svg"), 35, 511, 178, 51);
    buttons.print = glyph_button_at(page, prefix + "nezetnyomtat", print_view_caption(),
                                    QStringLiteral(":/pictures/glyph_printer.svg"), 219, 511, 178, 51);
    // The zoom buttons carry no caption, only a glyph, so they are 62 wide instead of 178; all
    // four buttons share the row at y 511.
    buttons.zoom_out = glyph_button_at(page, prefix + "tengelycsok", QString(),
                                       QStringLiteral(":/pictures/glyph_zoom_out.svg"), 663, 511, 62, 51);
    buttons.zoom_in = glyph_button_at(page, prefix + "tengelynov", QString(),
                                      QStringLiteral(":/pictures/glyph_zoom_in.svg"), 739, 511, 62, 51);
    // The caller reads the chart's series from this pointer.
    return chart;
}

// What the master's and the slave's settings pages have in common.
struct UnitSettings {
    // The layout that the master and slave settings pages share; unit_settings_page fills every
    // field.
    RadioGroup* mode = nullptr;
    ImageBox* mode_table = nullptr;
    QWidget* separator = nullptr;
    // Holds the dec, hex, bin and ascii fields that the caller copies into its members.
    ByteView data;
    // The caller takes series(0) of this chart as the unit's bit series.
    WaveformChart* bits = nullptr;
};

// unit is a single letter that forms the object-name prefix; for example, "m" gives
// "tav_spi_avsz_m_" and hence "tav_spi_avsz_m_uzemmod". The table image and the separator get
// their names from the caller, because those names do not follow the prefix.
UnitSettings unit_settings_page(QWidget* page, const QString& headline, const QString& unit,
                                const QString& table_name, const QString& separator_name)
{
    const QString prefix = QStringLiteral("tav_spi_avsz_%1_").arg(unit);
    UnitSettings s;
    label_at(page, headline, 16, 17, LabelStyle::headline);
    label_at(page, QStringLiteral("Üzemmód beállítások:"), 48, 73, LabelStyle::section);
    s.mode = radio_group_at(page, prefix + "uzemmod", QStringLiteral("SPI üzemmód"), mode_items, 1, 192, 72,
                            89, 129, 0);
    // This is the same picture that the packet settings page shows as Image53.
    s.mode_table = image_at(page, table_name, QStringLiteral(":/pictures/mode_table.svg"), 307, 88, 498, 93);
    wrapped_label_at(page,
                     QStringLiteral("Az adatkommunikáció működőképességéhez szükséges, hogy a "
                                    "Master és a Slave egység azonos SPI üzemmódra legyen "
                                    "beállítva."),
                     384, 208, 319);

    // Separator takes no object name, so the name is set after construction; at y 275 it divides
    // the mode block from the data block.
    s.separator = new Separator(page, 3, 275, 808);
    s.separator->setObjectName(separator_name);
    label_at(page, QStringLiteral("Küldendő adatok:"), 48, 291, LabelStyle::section);
    label_at(page, QStringLiteral("Adat"), 80, 390, LabelStyle::bold);
    s.data = byte_view_row_at(page, prefix + "d", 120, 387, 371);
    // bit_sample_chart takes std::string names, so the QString prefix is converted first; the unit
    // "s" gives "tav_spi_avsz_s_dc" and "tav_spi_avsz_s_ds".
    const std::string chart_name = (prefix + "dc").toStdString();
    const std::string series_name = (prefix + "ds").toStdString();
    s.bits = chart_at(page, bit_sample_chart(chart_name, series_name), 451, 380);
    // MSB sits above the chart's left edge at x 451 and LSB above x 724, both at y 361, just over
    // the chart's top at y 380.
    label_at(page, QStringLiteral("MSB"), 451, 361);
    label_at(page, QStringLiteral("LSB"), 724, 361);
    wrapped_label_at(page, msb_first_note(), 451, 419, 294);
    return s;
}

} // namespace

// All four tabs are added before any page builder runs, because each builder reads one of
// TabSheet94 to TabSheet100 as its parent.
void TForm1::build_exchange_pages()
{
    PageControl21 = page_control_at(TabSheet50, QStringLiteral("PageControl21"), 3, 3, 856, 742);
    TabSheet94 = add_page(PageControl21, QStringLiteral("TabSheet94"), QStringLiteral("Szimuláció leírása"));
    TabSheet96 = add_page(PageControl21, QStringLiteral("TabSheet96"), QStringLiteral("Master beállításai"));
    TabSheet98 = add_page(PageControl21, QStringLiteral("TabSheet98"), QStringLiteral("Slave beállításai"));
    TabSheet100 = add_page(PageControl21, QStringLiteral("TabSheet100"), QStringLiteral("Szimuláció"));
    build_exchange_description_page();
    build_master_settings_page();
    build_slave_settings_page();
    build_exchange_simulation_page();
    // Set last so that the description tab is the one shown first.
    PageControl21->setCurrentIndex(0);
}

void TForm1::build_exchange_description_page()
{
    QWidget* page = TabSheet94;
    Image41 =
        image_at(page, QStringLiteral("Image41"), QStringLiteral(":/pictures/chip.svg"), 202, 62, 103, 79);
    Image42 =
        image_at(page, QStringLiteral("Image42"), QStringLiteral(":/pictures/chip.svg"), 478, 62, 103, 79);
    Image43 =
        image_at(page, QStringLiteral("Image43"), QStringLiteral(":/pictures/arrows.svg"), 311, 71, 159, 61);
    label_at(page, QStringLiteral("Master"), 237, 52, LabelStyle::bold);
    label_at(page, QStringLiteral("Slave"), 510, 52, LabelStyle::bold);
    tav_spi_avsz_szimleir = rich_edit_at(page, QStringLiteral("tav_spi_avsz_szimleir"), 16, 160, 817, 537,
                                         colour::window, QStringLiteral("SPI szimuláció leírás"));
}

// Fills the master tab with the shared unit layout, then adds the data-rate block that the slave
// page lacks.
void TForm1::build_master_settings_page()
{
    PageControl30 =
        page_control_at(TabSheet96, QStringLiteral("PageControl30"), 3, 3, 842, 702, QTabWidget::West);
    TabSheet92 = add_page(PageControl30, QStringLiteral("TabSheet92"), QStringLiteral("1. lap"));
    QWidget* page = TabSheet92;

    // Passing "m" gives the "tav_spi_avsz_m_" names; Image54 and Panel29 are passed in because
    // their names do not follow that prefix.
    const UnitSettings s =
        unit_settings_page(page, QStringLiteral("Master egység beállításai"), QStringLiteral("m"),
                           QStringLiteral("Image54"), QStringLiteral("Panel29"));
    tav_spi_avsz_m_uzemmod = s.mode;
    Image54 = s.mode_table;
    Panel29 = s.separator;
    tav_spi_avsz_m_d = s.data.dec;
    tav_spi_avsz_m_dh = s.data.hex;
    tav_spi_avsz_m_db = s.data.bin;
    tav_spi_avsz_m_da = s.data.ascii;
    tav_spi_avsz_m_dc = s.bits;
    // The bit chart's first series is kept so that it can be reached directly.
    tav_spi_avsz_m_ds = s.bits->series(0);

    // A second separator at y 483 divides the shared data block from the data-rate block below it.
    Panel52 = new Separator(page, 3, 483, 808);
    Panel52->setObjectName(QStringLiteral("Panel52"));
    label_at(page, QStringLiteral("Adatátviteli beállítások:"), 48, 504, LabelStyle::section);
    label_at(page, QStringLiteral("Adatátviteli sebesség:"), 80, 579, LabelStyle::bold);
    // Read the same way as the byte spin box on the packet pages (0, 255, 0): minimum 100 000,
    // maximum 25 000 000 and start value 1 000 000. The start and the maximum match the first and
    // last entries of the rate list below.
    tav_spi_avsz_m_seb =
        spin_at(page, QStringLiteral("tav_spi_avsz_m_seb"), 80, 598, 81, 22, 100000, 25000000, 1000000);
    // label_at takes a caption, not a name, so the object name is set in a separate step.
    tav_spi_avsz_m_sebegyseg = label_at(page, QStringLiteral("bps"), 167, 633);
    tav_spi_avsz_m_sebegyseg->setObjectName(QStringLiteral("tav_spi_avsz_m_sebegyseg"));
    RadioGroup4 = radio_group_at(page, QStringLiteral("RadioGroup4"), QStringLiteral("mértékegység"),
                                 {QStringLiteral("bps"), QStringLiteral("kbps")}, 1, 225, 566, 81, 80, 0);
    tav_spi_avsz_m_sebrg =
        radio_group_at(page, QStringLiteral("tav_spi_avsz_m_sebrg"),
                       QStringLiteral("Leggyakrabban használt adatátviteli sebességek"),
                       {QStringLiteral("1 000 000 bps"), QStringLiteral("5 000 000 bps"),
                        QStringLiteral("10 000 000 bps"), QStringLiteral("15 000 000 bps"),
                        QStringLiteral("20 000 000 bps"), QStringLiteral("25 000 000 bps")},
                       2, 468, 525, 277, 140, 0);
    PageControl30->setCurrentIndex(0);
}

// Mirrors the master page with the prefix "tav_spi_avsz_s_", but without the data-rate block.
void TForm1::build_slave_settings_page()
{
    PageControl31 =
        page_control_at(TabSheet98, QStringLiteral("PageControl31"), 3, 3, 842, 702, QTabWidget::West);
    TabSheet93 = add_page(PageControl31, QStringLiteral("TabSheet93"), QStringLiteral("1. lap"));

    const UnitSettings s =
        unit_settings_page(TabSheet93, QStringLiteral("Slave egység beállításai"), QStringLiteral("s"),
                           QStringLiteral("Image59"), QStringLiteral("Panel48"));
    tav_spi_avsz_s_uzemmod = s.mode;
    Image59 = s.mode_table;
    Panel48 = s.separator;
    tav_spi_avsz_s_d = s.data.dec;
    tav_spi_avsz_s_dh = s.data.hex;
    tav_spi_avsz_s_db = s.data.bin;
    tav_spi_avsz_s_da = s.data.ascii;
    tav_spi_avsz_s_dc = s.bits;
    // The slave bit chart's first series, kept like the master's.
    tav_spi_avsz_s_ds = s.bits->series(0);
    PageControl31->setCurrentIndex(0);
}

// The page control is 614 high starting at y 3, so it ends at y 617, above the two panels placed
// at y 631.
void TForm1::build_exchange_simulation_page()
{
    QWidget* page = TabSheet100;
    PageControl17 = page_control_at(page, QStringLiteral("PageControl17"), 3, 3, 842, 614, QTabWidget::West);
    TabSheet102 = add_page(PageControl17, QStringLiteral("TabSheet102"), QStringLiteral("Master"));
    TabSheet103 = add_page(PageControl17, QStringLiteral("TabSheet103"), QStringLiteral("Slave"));
    TabSheet80 = add_page(PageControl17, QStringLiteral("TabSheet80"),
                          QStringLiteral("Adatkommunikáció összefoglalása"));
    TabSheet81 =
        add_page(PageControl17, QStringLiteral("TabSheet81"), QStringLiteral("Adatkommunikáció eredménye"));

    // A single ChartButtons instance serves all three chart pages; each exchange_chart_page call
    // overwrites all four pointers, so they must be copied to members before the next call.
    ChartButtons b;
    // The master and slave pages use the same four lane positions.
    tav_spi_avsz_master_chart = exchange_chart_page(TabSheet102, exchange_master_chart(), {65, 172, 284, 396},
                                                    QStringLiteral("tav_spi_avsz_master_"), b);
    // The series are stored by index, 0 to 3, in the same order for the master and slave charts.
    tav_spi_avsz_master_svett = tav_spi_avsz_master_chart->series(0);
    tav_spi_avsz_master_sorajel = tav_spi_avsz_master_chart->series(1);
    tav_spi_avsz_master_sadatvalt = tav_spi_avsz_master_chart->series(2);
    tav_spi_avsz_master_sm = tav_spi_avsz_master_chart->series(3);
    tav_spi_avsz_master_nezetmasol = b.copy;
    tav_spi_avsz_master_nezetnyomtat = b.print;
    tav_spi_avsz_master_tengelycsok = b.zoom_out;
    tav_spi_avsz_master_tengelynov = b.zoom_in;

    tav_spi_avsz_slave_chart = exchange_chart_page(TabSheet103, exchange_slave_chart(), {65, 172, 284, 396},
                                                   QStringLiteral("tav_spi_avsz_slave_"), b);
    tav_spi_avsz_slave_svett = tav_spi_avsz_slave_chart->series(0);
    tav_spi_avsz_slave_sorajel = tav_spi_avsz_slave_chart->series(1);
    tav_spi_avsz_slave_sadatvalt = tav_spi_avsz_slave_chart->series(2);
    tav_spi_avsz_slave_sm = tav_spi_avsz_slave_chart->series(3);
    tav_spi_avsz_slave_nezetmasol = b.copy;
    tav_spi_avsz_slave_nezetnyomtat = b.print;
    tav_spi_avsz_slave_tengelycsok = b.zoom_out;
    tav_spi_avsz_slave_tengelynov = b.zoom_in;

    // The summary chart has five lanes and therefore five tops; the prefix "tav_spi_avsz_" gives
    // names such as "tav_spi_avsz_nezetmasol".
    tav_spi_avsz_chart = exchange_chart_page(TabSheet80, exchange_summary_chart(), {48, 142, 234, 322, 420},
                                             QStringLiteral("tav_spi_avsz_"), b);
    tav_spi_avsz_smastervett = tav_spi_avsz_chart->series(0);
    tav_spi_avsz_sslavevett = tav_spi_avsz_chart->series(1);
    tav_spi_avsz_sorajel = tav_spi_avsz_chart->series(2);
    tav_spi_avsz_sslavekivalaszt = tav_spi_avsz_chart->series(3);
    tav_spi_avsz_sm = tav_spi_avsz_chart->series(4);
    tav_spi_avsz_nezetmasol = b.copy;
    tav_spi_avsz_nezetnyomtat = b.print;
    tav_spi_avsz_tengelycsok = b.zoom_out;
    tav_spi_avsz_tengelynov = b.zoom_in;

    // The result page is built as two halves with fixed offsets: the master half at the top, then
    // the separator at y 296, then the slave half, whose headline is at y 304.
    build_exchange_result_half(true, TabSheet81);
    auto* separator = new Separator(TabSheet81, 3, 296, 808);
    separator->setObjectName(QStringLiteral("Panel71"));
    build_exchange_result_half(false, TabSheet81);

    // Added after the other four tabs, so the step view is the fifth tab; ExchangeStepView fills
    // the page through its parent.
    TabSheet104 = add_page(PageControl17, QStringLiteral("TabSheet104"), QStringLiteral("Lépésenként"));
    tav_spi_avsz_lepes = new ExchangeStepView(TabSheet104);
    // Reset after the fifth tab exists, so the Master chart page is shown first.
    PageControl17->setCurrentIndex(0);

    // The colour-key panel takes the left part of the strip below the page control; the start
    // panel starts at x 424.
    Panel72 = panel_at(page, QStringLiteral("Panel72"), QString(), 3, 631, 406, 70);
    label_at(Panel72, QStringLiteral("Színmagyarázat"), 8, 4, LabelStyle::bold);
    tav_spi_avsz_szmagy_adat =
        panel_at(Panel72, QStringLiteral("tav_spi_avsz_szmagy_adat"), QStringLiteral("adat"), 77, 38, 77, 17);
    tav_spi_avsz_szmagy_var = panel_at(Panel72, QStringLiteral("tav_spi_avsz_szmagy_var"),
                                       QStringLiteral("busz tétlen/vár"), 191, 38, 77, 17);
    // Only the caption colour of this swatch is changed here.
    tav_spi_avsz_szmagy_var->set_caption_colour(Qt::white);

    Panel81 = panel_at(page, QStringLiteral("Panel81"), QString(), 424, 631, 421, 70);
    label_at(Panel81, QStringLiteral("Szimulációs folyamat elindítása"), 16, 32, LabelStyle::bold);
    tav_spi_avsz_szim = glyph_button_at(Panel81, QStringLiteral("tav_spi_avsz_szim"),
                                        QStringLiteral("     Szimuláció            "),
                                        QStringLiteral(":/pictures/glyph_magnifier.svg"), 232, 11, 178, 51);
}

// master selects the names and the vertical offsets; the widgets are built into locals and copied
// into the matching set of members at the end, so both halves share one body.
void TForm1::build_exchange_result_half(bool master, QWidget* page)
{
    // The slave's half repeats the master's some 300 pixels lower.
    const QString side = master ? QStringLiteral("mastervett") : QStringLiteral("slavevett");
    const QString prefix = QStringLiteral("tav_spi_avsz_%1_").arg(side);
    // The offsets are not uniform: the headline moves from 3 to 304 (+301), the table from 66 to
    // 366 (+300) and the block from 18 to 323 (+305).
    const int headline_top = master ? 3 : 304;
    const int table_top = master ? 66 : 366;
    const int block_top = master ? 18 : 323;

    label_at(page, master ? QStringLiteral("Master") : QStringLiteral("Slave"), 18, headline_top,
             LabelStyle::headline);
    // The caption sits 19 pixels above the table, at y 47 for the master and at y 347 for the
    // slave.
    label_at(page, QStringLiteral("Érkezett adatok"), 18, table_top - 19, LabelStyle::bold);
    StringGrid* table = bit_table_at(page, prefix + "eredmenytabla", 18, table_top);

    // 401 wide from x 183, so the control ends at x 584, before the result panel at x 600; both
    // are 267 high and share block_top.
    QTabWidget* pages =
        page_control_at(page, master ? QStringLiteral("PageControl18") : QStringLiteral("PageControl19"), 183,
                        block_top, 401, 267);
    // This tab gets an empty object name, unlike the other add_page calls in this document.
    QWidget* data_page = add_page(pages, QString(), QStringLiteral("adat"));
    // display_byte_view fills this through the pointer with the sample panel, named Panel73 or
    // Panel77.
    Panel* sample = nullptr;
    const ByteView view = display_byte_view(data_page, prefix + "d", &sample,
                                            master ? QStringLiteral("Panel73") : QStringLiteral("Panel77"));
    pages->setCurrentIndex(0);

    Panel* result = panel_at(page, master ? QStringLiteral("Panel53") : QStringLiteral("Panel80"), QString(),
                             600, block_top, 204, 267);
    label_at(result, QStringLiteral("Adatkommunikáció eredménye"), 11, 7, LabelStyle::bold);
    // The memo spans x 9 to 162, which leaves room for the 28-wide images at x 168; these end at x
    // 196, inside the 204-wide panel.
    QPlainTextEdit* memo = result_memo_at(result, prefix + "eredmeny", 9, 26, 153, 231);
    // The tick is made after the cross so that it is drawn over it.
    ImageBox* cross = image_at(result, master ? QStringLiteral("Image39") : QStringLiteral("Image44"),
                               QStringLiteral(":/pictures/cross.svg"), 168, 26, 28, 28);
    // The tick uses the same position and size as the cross, so the two overlap exactly.
    ImageBox* tick = image_at(result, master ? QStringLiteral("Image40") : QStringLiteral("Image45"),
                              QStringLiteral(":/pictures/tick.svg"), 168, 26, 28, 28);

    // Each half stores its widgets into its own set of members, chosen by the same flag that chose
    // the names.
    if (master) {
        tav_spi_avsz_mastervett_eredmenytabla = table;
        PageControl18 = pages;
        tav_spi_avsz_mastervett_d = view.dec;
        tav_spi_avsz_mastervett_dh = view.hex;
        tav_spi_avsz_mastervett_db = view.bin;
        tav_spi_avsz_mastervett_da = view.ascii;
        Panel73 = sample;
        Panel53 = result;
        tav_spi_avsz_mastervett_eredmeny = memo;
        Image39 = cross;
        Image40 = tick;
    } else {
        tav_spi_avsz_slavevett_eredmenytabla = table;
        PageControl19 = pages;
        tav_spi_avsz_slavevett_d = view.dec;
        tav_spi_avsz_slavevett_dh = view.hex;
        tav_spi_avsz_slavevett_db = view.bin;
        tav_spi_avsz_slavevett_da = view.ascii;
        Panel77 = sample;
        Panel80 = result;
        tav_spi_avsz_slavevett_eredmeny = memo;
        Image44 = cross;
        Image45 = tick;
    }
}

} // namespace tavrin
