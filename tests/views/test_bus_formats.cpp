// The bus lines of a chart as a logic analyser's CSV table and as WaveJSON,
// each checked against the points the JSON document of the same simulation holds.
#include "exchange/exchange_charts.h"
#include "exchange/exchange_simulation.h"
#include "packet/packet_simulation.h"
#include "views/csv_export.h"
#include "views/wavedrom_export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using namespace tavrin;

namespace {

// A bus line of a chart as the JSON document has it.
struct JsonLine {
    QString wire;
    int lane = 0;
    QList<QPair<double, double>> points; // x, y
};

// The level by the stair rule: that of the first point past t.
bool level_at(const JsonLine& line, double t)
{
    for (const auto& [x, y] : line.points)
        if (x > t)
            return y > line.lane + 0.5;
    return line.points.last().second > line.lane + 0.5;
}

struct JsonChart {
    QString title;
    QList<JsonLine> lines;                  // in series order
    QList<double> xs;                       // every x of the bus lines, ascending, each once
    QList<QPair<double, double>> bit_cells; // stretches ending at data-colour points of the first data line
};

JsonChart first_chart(const std::string& json)
{
    const QJsonObject chart =
        QJsonDocument::fromJson(QByteArray::fromStdString(json))["charts"][0].toObject();
    JsonChart c;
    c.title = chart["title"].toString();
    for (const QJsonValue s : chart["series"].toArray()) {
        if (s["wire"].isNull())
            continue;
        JsonLine line{s["wire"].toString(), s["lane"].toInt(-1), {}};
        const QJsonArray points = s["points"].toArray();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double x = points[i][0].toDouble();
            line.points.append({x, points[i][1].toDouble()});
            if (!c.xs.contains(x))
                c.xs.append(x);
            if (c.bit_cells.size() < 8 && i > 0 && points[i][2].toString() == "#81a3a3")
                c.bit_cells.append({points[i - 1][0].toDouble(), x});
        }
        c.lines.append(line);
    }
    std::sort(c.xs.begin(), c.xs.end());
    return c;
}

// The middles of the stretches between successive points: where every line
// has one level. Stretches shorter than a picosecond are the rounding of
// sums of bit times, one instant in the files.
QList<double> stretch_middles(const JsonChart& c)
{
    QList<double> middles;
    for (qsizetype i = 1; i < c.xs.size(); ++i)
        if (c.xs[i] - c.xs[i - 1] > 1e-6)
            middles << (c.xs[i - 1] + c.xs[i]) / 2;
    return middles;
}

// The documents of one simulation of a row of add_examples.
struct Example {
    int mode = 0;
    QStringList wires; // the chart's bus lines, top lane first
    double bit_time = 1;
    JsonChart chart; // the first chart of the JSON document
    std::string csv;
    std::string wavejson;
};

Example fetched_example()
{
    QFETCH(QString, command);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, mode);
    QFETCH(int, speed);
    QFETCH(QStringList, wires);
    if (command == "packet") {
        const PacketSimulation p = simulate_packet(std::uint8_t(a), mode);
        return {mode, wires, 1, first_chart(packet_json(p)), packet_csv(p), packet_wavedrom(p)};
    }
    const ExchangeSimulation e = simulate_exchange(std::uint8_t(a), std::uint8_t(b), mode, speed);
    return {mode, wires, e.bit_time_us, first_chart(exchange_json(e)), exchange_csv(e), exchange_wavedrom(e)};
}

void add_examples()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QStringList>("wires"); // in the chart's order, top lane first
    const QStringList exchange = {"MISO", "MOSI", "SCLK", "SS_n"};
    QTest::newRow("packet 3Ch, mode 2") << "packet" << 0x3C << 0 << 2 << 0 << QStringList{"DATA", "SCLK"};
    QTest::newRow("packet 81h, mode 1") << "packet" << 0x81 << 0 << 1 << 0 << QStringList{"DATA", "SCLK"};
    QTest::newRow("exchange A5h/3Ch, mode 0, 1 Mbit/s")
        << "exchange" << 0xA5 << 0x3C << 0 << 1000000 << exchange;
    // A third of a microsecond: clock edges summed from half bit times and
    // data changes at multiples of the bit time differ in their last digit.
    QTest::newRow("exchange 5Ah/C3h, mode 3, 3 Mbit/s")
        << "exchange" << 0x5A << 0xC3 << 3 << 3000000 << exchange;
    QTest::newRow("exchange 00h/FFh, mode 1, 25 Mbit/s")
        << "exchange" << 0x00 << 0xFF << 1 << 25000000 << exchange;
}

} // namespace

class TestBusFormats : public QObject {
    Q_OBJECT
private slots:
    void csv_follows_the_points_data() { add_examples(); }
    void csv_follows_the_points()
    {
        const Example e = fetched_example();
        const JsonChart& chart = e.chart;
        const QStringList& wires = e.wires;
        QCOMPARE(chart.lines.size(), wires.size());

        QStringList rows = QString::fromStdString(e.csv).split('\n');
        QCOMPARE(rows.takeLast(), QString()); // the file ends with a line end
        QStringList header = rows.takeFirst().split(QChar(','));
        QCOMPARE(header.takeFirst(), QString("time_us"));
        // The order of the value change dump: SCLK, MOSI, MISO, SS_n, DATA.
        QStringList vcd_order = wires;
        std::sort(vcd_order.begin(), vcd_order.end(), [](const QString& x, const QString& y) {
            const QStringList order = {"SCLK", "MOSI", "MISO", "SS_n", "DATA"};
            return order.indexOf(x) < order.indexOf(y);
        });
        QCOMPARE(header, vcd_order);

        QList<double> times;
        QList<QStringList> levels;
        for (const QString& row : rows) {
            QStringList fields = row.split(',');
            QCOMPARE(fields.size(), header.size() + 1);
            bool ok = false;
            times << fields.takeFirst().toDouble(&ok);
            QVERIFY2(ok, qPrintable(row));
            // Written in the shortest form that reads back as the very x of a point.
            QVERIFY2(chart.xs.contains(times.last()), qPrintable(row));
            levels << fields;
        }
        QCOMPARE(times.first(), chart.xs.first());
        QCOMPARE(times.last(), chart.xs.last());
        for (qsizetype i = 1; i < times.size(); ++i) {
            // Instants less than a picosecond apart are one row.
            QVERIFY2(times[i] - times[i - 1] > 1e-6, qPrintable(rows[i]));
            // One row per change; only the closing row repeats the levels.
            if (i + 1 < times.size())
                QVERIFY2(levels[i] != levels[i - 1], qPrintable(rows[i]));
        }
        QCOMPARE(levels.last(), levels[levels.size() - 2]);

        for (const double t : stretch_middles(chart)) {
            qsizetype row = 0;
            while (row + 1 < times.size() && times[row + 1] <= t)
                ++row;
            for (const JsonLine& line : chart.lines)
                QVERIFY2(levels[row][header.indexOf(line.wire)] == (level_at(line, t) ? "1" : "0"),
                         qPrintable(QString("%1 at %2").arg(line.wire).arg(t)));
        }
    }

    void wavejson_follows_the_points_data() { add_examples(); }
    void wavejson_follows_the_points()
    {
        const Example e = fetched_example();
        const JsonChart& chart = e.chart;
        const QStringList& wires = e.wires;
        QJsonParseError error;
        const QJsonObject doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(e.wavejson), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc["head"]["text"].toString(), chart.title);
        QVERIFY(chart.title.contains(QString("SPI mód %1").arg(e.mode)));

        const QJsonArray signal = doc["signal"].toArray();
        QCOMPARE(signal.size(), wires.size() + 1);
        const double column = e.bit_time / 2;
        const qsizetype columns = std::lround((chart.xs.last() - chart.xs.first()) / column);
        QCOMPARE(columns, 20); // a bit cell of idle bus, eight bits, another of idle bus

        // The row of bit names: a cell of "=" and "." over each bit, "x" beside them.
        const QJsonObject bits = signal[0].toObject();
        QCOMPARE(bits["name"].toString(), QString("bit"));
        const QString bit_wave = bits["wave"].toString();
        QCOMPARE(bit_wave.size(), columns);
        QCOMPARE(bits["data"].toVariant().toStringList(),
                 (QStringList{"D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"}));
        QCOMPARE(chart.bit_cells.size(), 8);
        QString expected_bits = "x" + QString(columns - 1, '.');
        for (const auto& [from, to] : chart.bit_cells) {
            const qsizetype first = std::lround((from - chart.xs.first()) / column);
            const qsizetype last = std::lround((to - chart.xs.first()) / column);
            expected_bits[first] = '=';
            if (last < columns)
                expected_bits[last] = 'x';
        }
        QCOMPARE(bit_wave, expected_bits);

        for (qsizetype w = 0; w < wires.size(); ++w) {
            const QJsonObject row = signal[w + 1].toObject();
            QCOMPARE(row["name"].toString(), wires[w]);
            const JsonLine& line = chart.lines[w];
            QCOMPARE(line.wire, wires[w]);
            const QString wave = row["wave"].toString();
            QCOMPARE(wave.size(), columns);
            QChar level;
            for (qsizetype c = 0; c < columns; ++c) {
                QVERIFY2(c > 0 || wave[c] != '.', qPrintable(wave));
                if (wave[c] != '.') {
                    QVERIFY2(wave[c] != level, qPrintable(wave)); // a level written again would hide nothing
                    level = wave[c];
                }
                const double middle = chart.xs.first() + (c + 0.5) * column;
                QVERIFY2(level == (level_at(line, middle) ? '1' : '0'),
                         qPrintable(QString("%1 column %2: %3").arg(wires[w]).arg(c).arg(wave)));
            }
        }
    }

    void a_chart_without_points()
    {
        const ChartModel chart = exchange_summary_chart();
        QCOMPARE(chart_csv(chart, 1), std::string("time_us,SCLK,MOSI,MISO,SS_n\n"));
        const QJsonObject doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(chart_wavedrom(chart, 1))).object();
        const QJsonArray signal = doc["signal"].toArray();
        QCOMPARE(signal.size(), 5);
        for (const QJsonValue row : signal)
            QCOMPARE(row["wave"].toString(), QString());
        QCOMPARE(doc["head"]["text"].toString(),
                 QString("Adásvétel szimuláció – Adatkommunikáció összefoglalása"));
    }
};

QTEST_GUILESS_MAIN(TestBusFormats)
#include "test_bus_formats.moc"
