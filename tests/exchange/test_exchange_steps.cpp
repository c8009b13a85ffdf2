// The exchange instant by instant: times, kinds, line levels and both shift
// registers, against the charts the simulation draws.
#include "exchange/exchange_simulation.h"
#include "exchange/exchange_steps.h"

#include <QtTest>

using namespace tavrin;

namespace {

int bit_of(int byte, int b)
{
    return (byte >> b) & 1;
}

// Where a chart series changes level, read from its points by the stair rule.
std::vector<double> level_changes(const Series& series, int lane)
{
    std::vector<double> xs;
    const PointList& p = series.points();
    for (std::size_t i = 1; i < p.size(); ++i)
        if (is_high(p[i], lane) != is_high(p[i - 1], lane))
            xs.push_back(p[i - 1].x);
    return xs;
}

int count_kind(const std::vector<ExchangeStep>& steps, StepKind kind)
{
    return static_cast<int>(
        std::count_if(steps.begin(), steps.end(), [kind](const ExchangeStep& s) { return s.kind == kind; }));
}

} // namespace

class TestExchangeSteps : public QObject {
    Q_OBJECT
    // Byte pairs in every mode at the slowest, the default, the fastest and an
    // uneven speed, whose bit time has no exact binary form.
    void exchanges_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        const int pairs[][2] = {{0x00, 0xFF}, {0xA5, 0x3C}, {0x80, 0x01}, {0x5A, 0xC3}, {0xFF, 0xFF}};
        for (const auto& p : pairs)
            for (int mode = 0; mode < 4; ++mode)
                for (int speed : {100000, 1000000, 25000000, 3000000})
                    QTest::addRow("%02X/%02X mode %d %d bit/s", p[0], p[1], mode, speed)
                        << p[0] << p[1] << mode << speed;
    }

private slots:

    // Every edge of SCLK and /SS the summary chart draws is a step at exactly
    // its x, and nothing else is, apart from the set-up of the first bit.
    void steps_stand_at_the_chart_edges_data() { exchanges_data(); }
    void steps_stand_at_the_chart_edges()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(int, mode);
        QFETCH(int, speed);
        const ExchangeSimulation sim = simulate_exchange(master, slave, mode, speed);
        const std::vector<ExchangeStep>& steps = sim.steps;

        std::vector<double> expected = level_changes(sim.summary.series[2], 2); // SCLK
        const std::vector<double> ss = level_changes(sim.summary.series[3], 1);
        QCOMPARE(ss.size(), std::size_t(2));
        expected.insert(expected.begin(), ss.front());
        expected.push_back(ss.back());
        // Modes that sample on their first edge set the first bit up at the
        // start of the first bit cell, where the bit-change markers begin.
        const bool sets_up = mode == 0 || mode == 2;
        if (sets_up)
            expected.insert(expected.begin() + 1, 0.0);

        std::vector<double> times;
        for (const ExchangeStep& s : steps)
            times.push_back(s.t_us);
        QCOMPARE(times, expected); // bit for bit
        QCOMPARE(int(steps.size()), sets_up ? 19 : 18);
        QCOMPARE(count_kind(steps, StepKind::sample), 8);
        QCOMPARE(count_kind(steps, StepKind::shift), 8);
        QCOMPARE(count_kind(steps, StepKind::setup), sets_up ? 1 : 0);
        QCOMPARE(steps.front().kind, StepKind::ss_fall);
        QCOMPARE(steps.back().kind, StepKind::ss_rise);
        if (sets_up)
            QCOMPARE(steps[1].kind, StepKind::setup);

        // The mode table: modes 0 and 3 sample on the rising edge, 1 and 2 on the falling one.
        const bool samples_rising = mode == 0 || mode == 3;
        int pulse = 0;
        for (const ExchangeStep& s : steps) {
            if (s.kind != StepKind::sample && s.kind != StepKind::shift) {
                QCOMPARE(s.clock, 0);
                continue;
            }
            QCOMPARE(s.kind == StepKind::sample, s.rising == samples_rising);
            QCOMPARE(s.lines.sclk, s.rising);
            QVERIFY(!s.lines.ss);
            // Each pulse has two edges and is counted from its first.
            const bool leaves_idle = s.rising == (mode < 2);
            if (leaves_idle)
                ++pulse;
            QCOMPARE(s.clock, pulse);
        }
        QCOMPARE(pulse, 8);
    }

    // The registers shift in the bits they read, and after the last step the
    // two bytes have changed places, as the result page shows.
    void registers_exchange_the_bytes_data() { exchanges_data(); }
    void registers_exchange_the_bytes()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(int, mode);
        QFETCH(int, speed);
        const ExchangeSimulation sim = simulate_exchange(master, slave, mode, speed);
        const std::vector<ExchangeStep>& steps = sim.steps;

        int samples = 0;
        int master_reg = master;
        int slave_reg = slave;
        int received = 0;
        for (const ExchangeStep& s : steps) {
            if (s.kind == StepKind::sample) {
                ++samples;
                // Each side reads the bit the other side's register drives
                // from its bit 7: D7 first, D0 last.
                QCOMPARE(s.master_captured, std::optional<int>(bit_of(slave_reg, 7)));
                QCOMPARE(s.slave_captured, std::optional<int>(bit_of(master_reg, 7)));
                QCOMPARE(*s.master_captured, bit_of(slave, 8 - samples));
                QCOMPARE(*s.slave_captured, bit_of(master, 8 - samples));
                QCOMPARE(int(s.lines.miso), bit_of(slave, 8 - samples));
                QCOMPARE(int(s.lines.mosi), bit_of(master, 8 - samples));
            } else {
                QVERIFY(!s.master_captured && !s.slave_captured);
            }
            if (s.shifted) {
                ++received;
                master_reg = ((master_reg << 1) | bit_of(slave, 8 - received)) & 0xFF;
                slave_reg = ((slave_reg << 1) | bit_of(master, 8 - received)) & 0xFF;
            }
            QCOMPARE(int(s.master), master_reg);
            QCOMPARE(int(s.slave), slave_reg);
            QCOMPARE(s.received, received);
            // After a change the next bit to send is on the wire.
            if (s.bits_on_wires && s.kind != StepKind::sample) {
                QCOMPARE(int(s.lines.mosi), bit_of(master_reg, 7));
                QCOMPARE(int(s.lines.miso), bit_of(slave_reg, 7));
            }
        }
        QCOMPARE(received, 8);
        QCOMPARE(int(steps.back().master), sim.master_received);
        QCOMPARE(int(steps.back().slave), sim.slave_received);
        QCOMPARE(int(steps.back().master), slave);
        QCOMPARE(int(steps.back().slave), master);
        // The bus idles at both ends: /SS high only at the end, data lines low.
        QCOMPARE(steps.front().lines, (BusLevels{mode >= 2, false, false, false}));
        QCOMPARE(steps.back().lines, (BusLevels{mode >= 2, false, false, true}));
        QVERIFY(!steps.front().bits_on_wires && !steps.back().bits_on_wires);
    }

    // Nothing of a register is taken from the BIN text past the lines: what
    // the chart draws is what is sent, read and shifted.
    void registers_follow_the_lines_as_drawn()
    {
        ExchangeSettings in = ExchangeSettings::of_bytes(0, 0, 1, 1000000);
        in.master_bin = "1010 01x1"; // the odd cell takes the level of the next bit
        in.slave_bin = "";           // no bit points: a low line
        const std::vector<ExchangeStep> steps = exchange_steps(in);
        QCOMPARE(register_text(steps.front().master), std::string("10100111"));
        QCOMPARE(register_text(steps.front().slave), std::string("00000000"));
        QCOMPARE(register_text(steps.back().slave), std::string("10100111"));
        QCOMPARE(register_text(steps.back().master), std::string("00000000"));
    }

    // The words of the mode table for the worked example 0xA5 / 0x3C.
    void step_texts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("text");
        QTest::newRow("/SS falls") << 0 << 0 << "/SS lefut: a Master kiválasztja a Slave-et.";
        QTest::newRow("set-up in mode 0")
            << 0 << 1
            << "Adatbit beállítása, még az első órajelél előtt: a Master a MOSI vonalra (1), a Slave a MISO "
               "vonalra (0) teszi a 7. bitjét.";
        QTest::newRow("mode 0, third sampling edge") << 0 << 6
                                                     << "3. órajel, felfutó él: mintavétel – a Slave "
                                                        "beolvassa a MOSI vonal bitjét (1), a Master a MISO "
                                                        "vonalét (1).";
        QTest::newRow("mode 0, fourth change edge")
            << 0 << 9
            << "4. órajel, lefutó él: adatbit váltása – mindkét egység eggyel lépteti a regiszterét: a "
               "beolvasott bit a 0. bit helyére lép, a vonalra a 3. bit kerül (MOSI: 0, MISO: 1).";
        QTest::newRow("mode 0, a change edge that puts bit 5 out")
            << 0 << 5
            << "2. órajel, lefutó él: adatbit váltása – mindkét egység eggyel lépteti a regiszterét: a "
               "beolvasott bit a 0. bit helyére lép, a vonalra az 5. bit kerül (MOSI: 1, MISO: 1).";
        QTest::newRow("mode 0, last change edge")
            << 0 << 17
            << "8. órajel, lefutó él: adatbit váltása – mindkét egység eggyel lépteti a regiszterét: a "
               "beolvasott bit a 0. bit helyére lép; a két bájt helyet cserélt, az adatvonalak nyugalmi "
               "szintre térnek.";
        QTest::newRow("/SS rises")
            << 0 << 18 << "/SS felfut: vége az átvitelnek; a Master a 3Ch, a Slave az A5h bájtot kapta.";
        QTest::newRow("mode 3, first edge puts the first bit out")
            << 3 << 1
            << "1. órajel, lefutó él: adatbit váltása – a Master a MOSI vonalra (1), a Slave a MISO vonalra "
               "(0) "
               "teszi a 7. bitjét.";
        QTest::newRow("mode 2, first sampling edge falls")
            << 2 << 2
            << "1. órajel, lefutó él: mintavétel – a Slave beolvassa a MOSI vonal bitjét (1), a Master a "
               "MISO "
               "vonalét (0).";
        QTest::newRow("mode 1, last edge samples and completes")
            << 1 << 16
            << "8. órajel, lefutó él: mintavétel – a Slave beolvassa a MOSI vonal bitjét (1), a Master a "
               "MISO "
               "vonalét (0); ez az utolsó órajelél, ezért mindkettő rögtön belépteti: a két bájt helyet "
               "cserélt.";
    }
    void step_texts()
    {
        QFETCH(int, mode);
        QFETCH(int, step);
        QFETCH(QString, text);
        const std::vector<ExchangeStep> steps =
            exchange_steps(ExchangeSettings::of_bytes(0xA5, 0x3C, mode, 1000000));
        QCOMPARE(QString::fromStdString(steps.at(std::size_t(step)).text), text);
    }

    // "a" or "az" as the byte is read aloud.
    void articles_of_the_received_bytes_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("slave");
        QTest::addColumn<QString>("tail");
        QTest::newRow("egy, öt") << 0x5A << 0x1F << "a Master az 1Fh, a Slave az 5Ah bájtot kapta.";
        QTest::newRow("e, ef") << 0xF0 << 0xE7 << "a Master az E7h, a Slave az F0h bájtot kapta.";
        QTest::newRow("nulla, bé") << 0xB2 << 0x00 << "a Master a 00h, a Slave a B2h bájtot kapta.";
    }
    void articles_of_the_received_bytes()
    {
        QFETCH(int, master);
        QFETCH(int, slave);
        QFETCH(QString, tail);
        const std::vector<ExchangeStep> steps =
            exchange_steps(ExchangeSettings::of_bytes(master, slave, 0, 1000000));
        QVERIFY2(QString::fromStdString(steps.back().text).endsWith(tail), steps.back().text.c_str());
    }
};

QTEST_GUILESS_MAIN(TestExchangeSteps)
#include "test_exchange_steps.moc"
