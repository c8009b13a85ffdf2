// The description files are the program's untrusted input: any teacher may
// replace them. Whatever a file holds, the program loads it or refuses it
// within a second and a bounded amount of memory, and the window stays
// responsive: the clock ticks on while the largest text the program accepts
// is scrolled from top to bottom and chosen again.
#include "app/description_files.h"
#include "app/rtf_reader.h"
#include "support/process_measures.h"
#include "support/test_form.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QProcess>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavrin;

namespace {

const QString not_found = QStringLiteral("Az adott fájl nem található!");

// Every case loads or is refused within a second of the processor's time
// (sanitizers widen it) and 100 MiB above the window's normal size.
const double time_bound_ms = 1000 * sanitizer_slowdown;
constexpr long long memory_bound_kib = 100 * 1024;

enum class Make { content, random_bytes, sparse, fifo, link_to_dev_zero, folder, unreadable };

std::string to_std(const QByteArray& b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}

void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Writes what the row asks for under path; false when the system will not.
bool make_file(Make make, const QByteArray& content, qint64 size, const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (make) {
    case Make::content:
    case Make::unreadable: {
        std::ofstream out(path, std::ios::binary);
        out.write(content.constData(), content.size());
        out.close();
        if (make == Make::unreadable)
            std::filesystem::permissions(path, std::filesystem::perms::none, ec);
        return bool(out) && !ec;
    }
    case Make::random_bytes: {
        std::mt19937_64 random(20250611u);
        std::string bytes(std::size_t(size), '\0');
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const std::uint64_t r = random();
            std::memcpy(bytes.data() + i, &r, 8);
        }
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return bool(out);
    }
    case Make::sparse: {
        {
            std::ofstream out(path, std::ios::binary);
            out.write(content.constData(), content.size());
        }
        std::filesystem::resize_file(path, std::uintmax_t(size), ec);
        return !ec;
    }
    case Make::fifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case Make::link_to_dev_zero:
        std::filesystem::create_symlink("/dev/zero", path, ec);
        return !ec;
    case Make::folder:
        return std::filesystem::create_directory(path, ec);
    }
    return false;
}

// The real descriptions, so that the window starts at its normal size.
std::unique_ptr<DescriptionFolder> real_descriptions()
{
    auto folder = std::make_unique<DescriptionFolder>();
    for (const char* name : {adatcsomag_file, topologia_file, szimulacio_file, adatatvitelbeall_file})
        std::filesystem::copy_file(source_root() / "inf" / name, folder->path() / "inf" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return folder;
}

QByteArray repeated_to(const QByteArray& unit, qsizetype length)
{
    QByteArray out = unit.repeated(length / unit.size() + 1);
    out.truncate(length);
    return out;
}

// The text of the largest file the program reads: a picture of hex digits,
// which the reader skips, fills the file up to size bytes.
QByteArray file_with_picture(qsizetype size)
{
    const QByteArray head = "{\\rtf1\\ansi SPI{\\pict\\pngblip ";
    const QByteArray tail = "} adatcsomag}";
    return head + repeated_to("89504e470d0a1a0a", size - head.size() - tail.size()) + tail;
}

// Figures a child process reports, by name.
using Figures = QMap<QString, double>;

constexpr const char* measure_option = "--measure-description-load";

Figures parse_figures(const QByteArray& output)
{
    Figures figures;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("figures "))
            continue;
        for (const QByteArray& pair : line.mid(8).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                figures[QString::fromLatin1(pair.left(eq))] = pair.mid(eq + 1).toDouble();
        }
    }
    return figures;
}

// A fingerprint of a text that both processes compute alike (FNV-1a, cut to
// the 52 bits a double holds exactly).
std::uint64_t text_hash(const QString& text)
{
    std::uint64_t h = 14695981039346656037u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211u;
    }
    return h & ((std::uint64_t{1} << 52) - 1);
}

// The text a view shows, without the invisible places to wrap that long
// words get.
QString shown_text(const QTextEdit& edit)
{
    return edit.toPlainText().remove(QChar(0x200B));
}

QString plain_lines(int lines, const QString& line)
{
    QStringList all;
    for (int i = 0; i < lines; ++i)
        all << line;
    return all.join(u'\n');
}

} // namespace

class TestDescriptionLimits : public QObject {
    Q_OBJECT
private slots:
    void reader_stops_at_the_limits_data();
    void reader_stops_at_the_limits();
    void real_descriptions_stay_far_below_the_limits();
    void reading_stops_at_the_size_limit_data();
    void reading_stops_at_the_size_limit();
    void a_folder_with_something_unreadable_is_not_passed_over();
    void every_file_loads_or_is_refused_in_bounds_data();
    void every_file_loads_or_is_refused_in_bounds();
};

void TestDescriptionLimits::reader_stops_at_the_limits_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("height"); // the limit in lines of twelve points
    QTest::addColumn<bool>("over");
    QTest::addColumn<int>("paragraphs");

    // Limits of 3 paragraphs, 6 bytes of text and 3 changes of format.
    const auto row = [](const char* name, const QByteArray& input, bool over, int paragraphs,
                        int height = 1000) { QTest::newRow(name) << input << height << over << paragraphs; };
    row("three paragraphs", "{\\rtf1 a\\par b\\par c}", false, 3);
    row("three paragraphs, the last ended", "{\\rtf1 a\\par b\\par c\\par}", false, 3);
    row("a fourth paragraph", "{\\rtf1 a\\par b\\par c\\par d}", true, 3);
    row("a fourth, empty paragraph", "{\\rtf1 \\par\\par\\par\\par}", true, 3);
    row("six letters", "{\\rtf1 abc{\\b def}}", false, 1);
    row("seven letters", "{\\rtf1 abc{\\b defg}}", true, 0);
    // \u337 (ő) takes two bytes of UTF-8, the euro sign three.
    row("characters counted in bytes", "{\\rtf1 \\u337?\\u8364?a}", false, 1);
    row("characters counted in bytes, over", "{\\rtf1 \\u337?\\u8364?ab}", true, 0);
    row("skipped text does not count",
        "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\*\\generator a long name;}{\\pict 0123456789}abcdef}", false, 1);
    row("plain text, three lines", "ab\ncd\nef", false, 3);
    row("plain text, a fourth line", "a\nb\nc\n", true, 3);
    row("plain text, seven letters", "abcdefg", true, 0);
    // Limit of 3 changes of format.
    row("three formats", "{\\rtf1 a{\\b b}c}", false, 1);
    row("a fourth format", "{\\rtf1 a{\\b b}c{\\i d}}", true, 0);
    row("the same format again is no change", "{\\rtf1 a{\\b b}{\\b c}d}", false, 1);
    // The height: a line per letter and one for the paragraph's mark.
    row("two letters and the mark", "{\\rtf1 ab}", false, 1, 3);
    row("a third letter", "{\\rtf1 abc}", true, 0, 3);
    row("spacing of a line", "{\\rtf1\\sb360\\sa360 a\\par}", false, 1, 3);
    row("spacing of more than a line", "{\\rtf1\\sb360\\sa361 a\\par}", true, 0, 3);
    row("letters twice the size", "{\\rtf1\\fs48 a}", true, 0, 3);
    row("a mark twice the size", "{\\rtf1 ab\\fs48\\par}", true, 0, 3);
    row("plain text, two letters and the line", "ab", false, 1, 3);
    row("plain text, taller", "ab\n", true, 1, 3);
}

void TestDescriptionLimits::reader_stops_at_the_limits()
{
    QFETCH(QByteArray, input);
    QFETCH(int, height);
    QFETCH(bool, over);
    QFETCH(int, paragraphs);
    const rtf::Limits limits{.paragraphs = 3,
                             .text_bytes = 6,
                             .runs = 3,
                             .height_twips = std::uint64_t(height) * rtf::line_height_twips(24)};
    const rtf::Document doc = rtf::read_document(to_std(input), limits);
    QCOMPARE(doc.over_limit, over);
    QCOMPARE(int(doc.paragraphs.size()), paragraphs);
    // Without limits the same text is read whole.
    QVERIFY(!rtf::read_document(to_std(input)).over_limit);
}

// The limits leave room: each of the program's own descriptions reads within
// a tenth of every one of them.
void TestDescriptionLimits::real_descriptions_stay_far_below_the_limits()
{
    const rtf::Limits tenth{.paragraphs = description_limits.paragraphs / 10,
                            .text_bytes = description_limits.text_bytes / 10,
                            .runs = description_limits.runs / 10,
                            .height_twips = description_limits.height_twips / 10};
    for (const char* name : {adatcsomag_file, topologia_file, szimulacio_file, adatatvitelbeall_file}) {
        const auto path = source_root() / "inf" / name;
        QVERIFY(std::filesystem::file_size(path) < max_description_file_bytes / 10);
        const std::optional<std::string> bytes = read_regular_file(path, max_description_file_bytes);
        QVERIFY(bytes);
        QVERIFY2(!rtf::read_document(*bytes, tenth).over_limit, name);
    }
}

void TestDescriptionLimits::reading_stops_at_the_size_limit_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("exactly the limit") << "file" << qint64(1000) << true;
    QTest::newRow("one byte over") << "file" << qint64(1001) << false;
    QTest::newRow("empty") << "file" << qint64(0) << true;
    QTest::newRow("a device that never ends") << "/dev/zero" << qint64(0) << false;
}

// The limit holds while reading, not only by the size the file claims: a
// device (here /dev/zero, opened as a stream) is cut off after the limit.
void TestDescriptionLimits::reading_stops_at_the_size_limit()
{
    QFETCH(QString, source);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    std::filesystem::path path = source.toStdString();
    if (source == "file") {
        path = std::filesystem::path(dir.path().toStdString()) / "a.rtf";
        std::ofstream(path, std::ios::binary) << std::string(std::size_t(size), 'x');
        const std::optional<std::string> whole = read_regular_file(path, 1000);
        QCOMPARE(whole.has_value(), read);
        if (read)
            QCOMPARE(qint64(whole->size()), size);
    }
    std::ifstream in(path, std::ios::binary);
    QVERIFY(in.is_open());
    QElapsedTimer timer;
    timer.start();
    const std::optional<std::string> bytes = read_at_most(in, 1000);
    QCOMPARE(bytes.has_value(), read);
    QVERIFY(timer.elapsed() < 1000);
}

// A FIFO, a folder or an oversized file in the working directory's "inf" is
// reported, not passed over for the copy beside the program.
void TestDescriptionLimits::a_folder_with_something_unreadable_is_not_passed_over()
{
    DescriptionFolder first;
    DescriptionFolder second({"spi_adatcsomag.rtf"});
    QVERIFY(make_file(Make::fifo, {}, 0, first.path() / "inf" / adatcsomag_file));
    const DescriptionSearch search{{first.path(), second.path()}};
    QCOMPARE(search.find(adatcsomag_file), first.path() / "inf" / adatcsomag_file);
    QVERIFY(!read_description(*search.find(adatcsomag_file)));
    // Only a name that leads nowhere is passed over.
    QCOMPARE(search.find(topologia_file), std::nullopt);
    std::filesystem::create_symlink(first.path() / "nowhere", first.path() / "inf" / adatatvitelbeall_file);
    second.write(adatatvitelbeall_file, "beall");
    QCOMPARE(search.find(adatatvitelbeall_file), second.path() / "inf" / adatatvitelbeall_file);
}

void TestDescriptionLimits::every_file_loads_or_is_refused_in_bounds_data()
{
    QTest::addColumn<int>("make");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text"); // what the panel shows, when accepted

    const auto row = [](const char* name, Make make, const QByteArray& content, qint64 size, bool accepted,
                        const QString& text = {}) {
        QTest::newRow(name) << int(make) << content << size << accepted << text;
    };
    const int max_paragraphs = int(description_limits.paragraphs);
    const int max_text = int(description_limits.text_bytes);
    const qsizetype max_file = qsizetype(max_description_file_bytes);

    // Hostile files.
    row("600 000 empty paragraphs (3 MB)", Make::content,
        "{\\rtf1 " + QByteArray("\\par\n").repeated(600000) + "}", 0, false);
    row("a million \\par", Make::content, "{\\rtf1 " + QByteArray("\\par").repeated(1000000) + "}", 0, false);
    row("50 MB of random bytes", Make::random_bytes, {}, 50000000, false);
    row("100 000 nested groups", Make::content,
        "{\\rtf1 a" + QByteArray(100000, '{') + "\\b x" + QByteArray(100000, '}') + "y}", 0, true, "axy");
    row("\\bin of 2^31", Make::content, "{\\rtf1 SPI \\bin2147483648 " + QByteArray(1000, '}') + "}", 0, true,
        "SPI ");
    row("\\fs2000000000", Make::content, "{\\rtf1\\fs2000000000 SPI adatcsomag\\par}", 0, true,
        "SPI adatcsomag");
    row("a 200 MB sparse file", Make::sparse, "{\\rtf1 SPI ", 200000000, false);
    row("a FIFO", Make::fifo, {}, 0, false);
    row("a symbolic link to /dev/zero", Make::link_to_dev_zero, {}, 0, false);
    row("a folder", Make::folder, {}, 0, false);
    row("an unreadable file", Make::unreadable, "{\\rtf1 SPI}", 0, false);

    // The largest files the program accepts, one for each limit, and one step beyond.
    const auto lines_within = [](std::uint64_t line_twips, int per_line) {
        return int(description_limits.height_twips / (line_twips * std::uint64_t(per_line)));
    };
    row("the most paragraphs", Make::content,
        "{\\rtf1 " + QByteArray("\\par ").repeated(max_paragraphs - 1) + "x}", 0, true,
        QString(max_paragraphs - 1, u'\n') + "x");
    row("one paragraph too many", Make::content,
        "{\\rtf1 " + QByteArray("\\par ").repeated(max_paragraphs) + "x}", 0, false);
    // Three-point letters: the text runs out before the height does.
    row("the most text", Make::content, "{\\rtf1\\fs6 " + repeated_to("adatcsomag ", max_text) + "}", 0, true,
        QString::fromLatin1(repeated_to("adatcsomag ", max_text)));
    row("the most text in one word", Make::content, "{\\rtf1\\fs6 " + QByteArray(max_text, 'x') + "}", 0,
        true, QString(max_text, u'x'));
    row("one character too many", Make::content,
        "{\\rtf1\\fs6 " + repeated_to("adatcsomag ", max_text + 1) + "}", 0, false);
    // Bold, italic and plain in turn: three changes of format for three letters.
    const int max_runs = int(description_limits.runs);
    row("every character in a format of its own", Make::content,
        "{\\rtf1\\fs6 " + QByteArray("{\\b a}{\\i b} ").repeated(max_text / 3) + "}", 0, false);
    row("the most changes of format", Make::content,
        "{\\rtf1 " + QByteArray("{\\b a}{\\i b} ").repeated(max_runs / 3) + "}", 0, true,
        QString("ab ").repeated(max_runs / 3));
    row("one change of format too many", Make::content,
        "{\\rtf1 " + QByteArray("{\\b a}{\\i b} ").repeated(max_runs / 3 + 1) + "}", 0, false);
    // One paragraph of twelve-point letters, its mark a line of its own.
    const int tallest = lines_within(rtf::line_height_twips(24), 1) - 1;
    row("the tallest text", Make::content, "{\\rtf1 " + repeated_to("adatcsomag ", tallest) + "}", 0, true,
        QString::fromLatin1(repeated_to("adatcsomag ", tallest)));
    row("one letter taller", Make::content, "{\\rtf1 " + repeated_to("adatcsomag ", tallest + 1) + "}", 0,
        false);
    // The tallest the text can really grow: no room beside the indents, so
    // every letter stands on a line of its own; and the widest spacing.
    row("the tallest text, a letter on each line", Make::content,
        "{\\rtf1\\li31680\\ri31680 " + repeated_to("adatcsomag ", tallest) + "}", 0, true,
        QString::fromLatin1(repeated_to("adatcsomag ", tallest)));
    const int spaced = int(description_limits.height_twips / (2 * 31680 + 2 * rtf::line_height_twips(24)));
    row("the most paragraph spacing", Make::content,
        "{\\rtf1\\sb31680\\sa31680 " + QByteArray("x\\par ").repeated(spaced - 1) + "x}", 0, true,
        plain_lines(spaced, "x"));
    // "SPI" and its mark, four lines of the largest font.
    const int largest = lines_within(rtf::line_height_twips(3276), 4);
    row("the tallest text in the largest font", Make::content,
        "{\\rtf1\\fs3276 " + QByteArray("SPI\\par ").repeated(largest - 1) + "SPI}", 0, true,
        plain_lines(largest, "SPI"));
    row("one paragraph taller in the largest font", Make::content,
        "{\\rtf1\\fs3276 " + QByteArray("SPI\\par ").repeated(largest) + "SPI}", 0, false);
    // 26 letters and the line's end.
    const int plain = lines_within(rtf::line_height_twips(0), 27);
    row("plain text, the tallest", Make::content, plain_lines(plain, "abcdefghijklmnopqrstuvwxyz").toLatin1(),
        0, true, plain_lines(plain, "abcdefghijklmnopqrstuvwxyz"));
    row("plain text, one line taller", Make::content,
        plain_lines(plain + 1, "abcdefghijklmnopqrstuvwxyz").toLatin1(), 0, false);
    row("the largest file", Make::content, file_with_picture(max_file), 0, true, "SPI adatcsomag");
    row("one byte over the largest file", Make::content, file_with_picture(max_file + 1), 0, false);
}

void TestDescriptionLimits::every_file_loads_or_is_refused_in_bounds()
{
    QFETCH(int, make);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    if (Make(make) == Make::unreadable && ::geteuid() == 0)
        QSKIP("the system's administrator reads every file");

    const auto folder = real_descriptions();
    const std::filesystem::path waiting = folder->path() / "waiting";
    QVERIFY(make_file(Make(make), content, size, waiting));
    content.clear();

    // The case runs in a process of its own, so that its memory is measured
    // from the window's normal size and a freeze cannot take this test with it.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // AddressSanitizer holds freed memory back for a while to catch late uses
    // of it, which would count as the case's own; the child frees at once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") +
                                           ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(measure_option), QString::fromStdString(folder->path().string())});
    const int patience_ms = int(60000 * sanitizer_slowdown);
    if (!child.waitForFinished(patience_ms)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the window froze");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const Figures figures = parse_figures(child.readAllStandardOutput());
    QVERIFY2(!figures.isEmpty(), "the case printed no figures");

    const int warnings = accepted ? 0 : 1;
    QCOMPARE(figures.value("messages"), double(warnings));
    QCOMPARE(figures.value("warnings"), double(warnings));
    QCOMPARE(figures.value("text_length"), double(accepted ? text.size() : 0));
    QCOMPARE(figures.value("text_hash"), double(text_hash(accepted ? text : QString())));
    // Chosen again after scrolling: the same again.
    QCOMPARE(figures.value("again_messages"), double(2 * warnings));
    QCOMPARE(figures.value("again_text_length"), double(accepted ? text.size() : 0));
    // At start-up: one warning or none, and the page texts after it as start-up leaves them.
    QCOMPARE(figures.value("startup_messages"), double(warnings));
    QCOMPARE(figures.value("startup_text_length"), double(accepted ? text.size() : 0));
    QCOMPARE(figures.value("startup_topology_loaded"), accepted ? 1.0 : 0.0);

    QVERIFY2(figures.value("load_cpu_ms") < time_bound_ms,
             qPrintable(QString::number(figures.value("load_cpu_ms"))));
    QVERIFY2(figures.value("longest_turn_cpu_ms") < time_bound_ms,
             qPrintable(QString::number(figures.value("longest_turn_cpu_ms"))));
    QVERIFY2(figures.value("startup_extra_cpu_ms") < time_bound_ms,
             qPrintable(QString::number(figures.value("startup_extra_cpu_ms"))));
    QVERIFY(figures.value("clock_ticks") >= 1);
    if (figures.value("peak_kib") >= 0)
        QVERIFY2(figures.value("peak_kib") < memory_bound_kib,
                 qPrintable(QString::number(figures.value("peak_kib"))));

    // Qt never finishes laying out a text taller than this.
    QVERIFY(figures.value("height_px") < 8388607 / 2);

    qInfo("%-7s | load %4.0f ms (%4.0f ms on the wall) | peak +%5.1f MiB | longest turn %4.0f ms (%4.0f) "
          "| start-up +%4.0f ms | %8.0f px tall",
          accepted ? "loaded" : "refused", figures.value("load_cpu_ms"), figures.value("load_wall_ms"),
          figures.value("peak_kib") / 1024.0, figures.value("longest_turn_cpu_ms"),
          figures.value("longest_turn_wall_ms"), figures.value("startup_extra_cpu_ms"),
          figures.value("height_px"));
}

namespace {

// The case itself, in the child process: the window with its normal texts,
// then the file put in place of the first description and chosen in the
// information panel, laid out whole, scrolled from top to bottom and chosen
// again while the clock ticks; then a window started with it.
int measure_description_load(const std::filesystem::path& folder)
{
    Figures figures;
    const auto count_warnings = [](const RecordingDialogs& d) {
        return double(
            std::count_if(d.messages.begin(), d.messages.end(), [](const RecordingDialogs::Message& m) {
                return m.kind == MessageKind::warning && m.text == not_found;
            }));
    };
    TestForm f({folder});
    // A second window starts without the costs of the first (fonts, caches).
    double startup_cpu = thread_cpu_ms();
    delete new TestForm({folder});
    startup_cpu = thread_cpu_ms() - startup_cpu;
    f->show();
    if (!QTest::qWaitForWindowExposed(f.form.get()) || !f.dialogs.messages.empty())
        return 2;
    QTextEdit* panel = f->tav_spi_inf_re;
    std::error_code ec;
    std::filesystem::remove(folder / "inf" / adatcsomag_file, ec);
    std::filesystem::rename(folder / "waiting", folder / "inf" / adatcsomag_file, ec);
    if (ec)
        return 3;
    QCoreApplication::processEvents();

    const long long normal_kib = resident_kib();
    const bool peak_measured = reset_peak_resident();
    QElapsedTimer wall;
    wall.start();
    double cpu = thread_cpu_ms();
    choose(f->tav_spi_infobox, 0);
    // The whole text laid out, as scrolling to its end needs it.
    figures["height_px"] = panel->document()->documentLayout()->documentSize().height();
    figures["load_cpu_ms"] = thread_cpu_ms() - cpu;
    figures["load_wall_ms"] = double(wall.elapsed());
    figures["messages"] = double(f.dialogs.messages.size());
    figures["warnings"] = count_warnings(f.dialogs);
    figures["text_length"] = double(shown_text(*panel).size());
    figures["text_hash"] = double(text_hash(shown_text(*panel)));

    int ticks = 0;
    QObject::connect(f->ido_kiir, &QTimer::timeout, panel, [&ticks] { ++ticks; });
    EventLoopWatch watch;
    QElapsedTimer turning;
    turning.start();
    QScrollBar* bar = panel->verticalScrollBar();
    bar->setValue(bar->minimum());
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + std::max(bar->pageStep(), (bar->maximum() - bar->minimum()) / 200));
        QCoreApplication::processEvents();
    }
    choose(f->tav_spi_infobox, 1);
    QCoreApplication::processEvents();
    choose(f->tav_spi_infobox, 0);
    while (turning.elapsed() < 1300 || ticks == 0)
        QTest::qWait(10);
    figures["longest_turn_cpu_ms"] = watch.longest_cpu_ms();
    figures["longest_turn_wall_ms"] = watch.longest_wall_ms();
    figures["clock_ticks"] = ticks;
    figures["again_messages"] = double(f.dialogs.messages.size());
    figures["again_text_length"] = double(shown_text(*panel).size());
    figures["peak_kib"] = peak_measured ? double(peak_resident_kib() - normal_kib) : -1.0;

    double again_cpu = thread_cpu_ms();
    TestForm again({folder});
    again_cpu = thread_cpu_ms() - again_cpu;
    figures["startup_extra_cpu_ms"] = again_cpu - startup_cpu;
    figures["startup_messages"] = count_warnings(again.dialogs) == double(again.dialogs.messages.size())
                                      ? double(again.dialogs.messages.size())
                                      : -1.0;
    figures["startup_text_length"] = double(shown_text(*again->tav_spi_inf_re).size());
    figures["startup_topology_loaded"] =
        again->tav_spi_top_re->toPlainText() == f->tav_spi_top_re->toPlainText() ? 1.0 : 0.0;

    QByteArray line = "figures";
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        line += ' ' + it.key().toLatin1() + '=' + QByteArray::number(it.value(), 'f', 1);
    std::printf("%s\n", line.constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], measure_option) == 0) {
        QApplication app(argc, argv);
        return measure_description_load(argv[2]);
    }
    QApplication app(argc, argv);
    TestDescriptionLimits test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_description_limits.moc"
