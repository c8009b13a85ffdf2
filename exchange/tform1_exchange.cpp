// Master and slave settings, the exchange simulation and its result display.
#include "app/tform1.h"
#include "exchange/exchange_simulation.h"
#include "exchange/exchange_step_view.h"
#include "exchange/speed_settings.h"
#include "views/radio_group.h"
#include "views/spin_edit.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace tavrin {

namespace {
SpeedUnit unit_of(bool kbps)
{
    return kbps ? SpeedUnit::kbps : SpeedUnit::bps;
}
} // namespace

long long TForm1::speed_bps()
{
    if (kept_speed_ && kept_speed_->text == tav_spi_avsz_m_seb->text_value())
        return kept_speed_->bps;
    return to_bps(tav_spi_avsz_m_seb->value(), unit_of(speed_in_kbps_));
}

void TForm1::tav_spi_avsz_m_sebChange()
{
    // Typing, stepping or a common speed replaces the speed a unit switch kept.
    if (kept_speed_ && kept_speed_->text != tav_spi_avsz_m_seb->text_value())
        kept_speed_.reset();
    // While the learner types, the value may lie outside the limits; only a
    // value equal to a common speed moves the group.
    if (const auto index = common_speed_index(speed_bps()))
        tav_spi_avsz_m_sebrg->set_item_index(*index);
}

void TForm1::tav_spi_avsz_m_sebrgClick()
{
    const int index = tav_spi_avsz_m_sebrg->item_index();
    if (index < 0 || index >= static_cast<int>(common_speeds_bps.size()))
        return;
    tav_spi_avsz_m_seb->set_value(
        shown_value(common_speeds_bps[static_cast<std::size_t>(index)], unit_of(speed_in_kbps_)));
}

void TForm1::RadioGroup4Click()
{
    const bool kbps = RadioGroup4->item_index() == 1;
    if (kbps == speed_in_kbps_)
        return;
    // A typed speed beyond the limits counts as pulled into them, as on leaving the box.
    const long long bps = std::clamp<long long>(speed_bps(), minimum_speed_bps, maximum_speed_bps);
    const SpeedUnit unit = unit_of(kbps);
    kept_speed_ = KeptSpeed{bps, QString::number(shown_value(bps, unit))};
    speed_in_kbps_ = kbps;
    // The text before the limits: new limits first would pull the old unit's
    // text into them and report a speed nobody chose to the change handler.
    tav_spi_avsz_m_seb->set_text_value(kept_speed_->text);
    tav_spi_avsz_m_seb->set_range(speed_minimum(unit), speed_maximum(unit));
    tav_spi_avsz_m_sebegyseg->setText(kbps ? QStringLiteral("kbps") : QStringLiteral("bps"));
    tav_spi_avsz_m_sebegyseg->adjustSize();
}

void TForm1::tav_spi_avsz_m_uzemmodClick()
{
    tav_spi_avsz_s_uzemmod->set_item_index(tav_spi_avsz_m_uzemmod->item_index());
}

void TForm1::tav_spi_avsz_s_uzemmodClick()
{
    if (tav_spi_avsz_s_uzemmod->item_index() == tav_spi_avsz_m_uzemmod->item_index())
        return;
    // The slave's group shows the master's mode again before the message appears.
    tav_spi_avsz_s_uzemmod->set_item_index(tav_spi_avsz_m_uzemmod->item_index());
    dialogs_->message(this, MessageKind::information,
                      QStringLiteral("A Slave egység SPI módjának meg kell egyeznie a Master egység SPI "
                                     "módjával. Amennyiben ez nem teljesül, az adott hardveres "
                                     "felépítéstől függően adatátviteli hiba fog fellépni. Az SPI mód a "
                                     "Master egység lapján állítható!"));
}

void TForm1::tav_spi_avsz_szimClick()
{
    const ExchangeSimulation result = simulate_exchange(
        {tav_spi_avsz_m_d->value(), tav_spi_avsz_m_db->text().toStdString(), tav_spi_avsz_s_d->value(),
         tav_spi_avsz_s_db->text().toStdString(), tav_spi_avsz_m_uzemmod->item_index(), speed_bps()});
    tav_spi_avsz_chart->show_traces(result.summary);
    tav_spi_avsz_master_chart->show_traces(result.master);
    tav_spi_avsz_slave_chart->show_traces(result.slave);
    tav_spi_avsz_lepes->show_exchange(result);
    exchange_result_stage(result);
}

void TForm1::exchange_result_stage(const ExchangeSimulation& result)
{
    // The received views rewrite themselves through their change events.
    tav_spi_avsz_slavevett_d->set_value(result.slave_received);
    tav_spi_avsz_mastervett_d->set_value(result.master_received);
    fill_bit_table(tav_spi_avsz_mastervett_eredmenytabla, result.master_table);
    fill_bit_table(tav_spi_avsz_slavevett_eredmenytabla, result.slave_table);
    const QString message = QString::fromStdString(result.message);
    for (QPlainTextEdit* memo : {tav_spi_avsz_mastervett_eredmeny, tav_spi_avsz_slavevett_eredmeny}) {
        memo->clear();
        memo->appendPlainText(message);
    }
}

void TForm1::connect_exchange_handlers()
{
    connect(tav_spi_avsz_m_seb, &SpinEdit::changed, this, &TForm1::tav_spi_avsz_m_sebChange);
    connect(tav_spi_avsz_m_sebrg, &RadioGroup::clicked, this, &TForm1::tav_spi_avsz_m_sebrgClick);
    connect(tav_spi_avsz_m_uzemmod, &RadioGroup::clicked, this, &TForm1::tav_spi_avsz_m_uzemmodClick);
    connect(tav_spi_avsz_s_uzemmod, &RadioGroup::clicked, this, &TForm1::tav_spi_avsz_s_uzemmodClick);
    connect(RadioGroup4, &RadioGroup::clicked, this, &TForm1::RadioGroup4Click);
    connect(tav_spi_avsz_szim, &QPushButton::clicked, this, &TForm1::tav_spi_avsz_szimClick);
}

} // namespace tavrin
