/*
 * Checks the RTF reader from its tokenizer up to the QTextDocument it fills. Each *_data slot adds
 * rows of input bytes and expected results, and the slot of the same name without the suffix runs
 * once per row. Each row's bytes go through rtf::Tokenizer, rtf::read_document (paragraphs, runs
 * and pieces tagged with a code page) or set_rich_text (the shown document). Small helpers turn a
 * document into strings that can be compared: its text, a mask of one format property, or one line
 * per block format. Other tests cut, nest and randomise the input, and check that the model and
 * the document still agree.
 */
#include "app/rtf_document.h"
#include "app/rtf_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <random>

using namespace tavrin;

namespace {

// Literals may hold NUL bytes, so their length comes from the array.
template <std::size_t N> QByteArray raw(const char (&s)[N])
{
    // N counts the NUL the literal ends with, so N - 1 is the byte count: raw("a\0b") gives three
    // bytes, where a constructor taking a plain char pointer would stop after one.
    return QByteArray(s, qsizetype(N - 1));
}

// The size is passed on so that embedded NUL bytes reach the reader too.
std::string to_std(const QByteArray& b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}

// Block texts joined by '\n', keeping every character as the document holds it.
QString raw_text(const QTextDocument& doc)
{
    // toRawText keeps non-breaking spaces and U+2028 as they are, where toPlainText turns them
    // into a space and a line break, so the decoding rows can see exactly which character came
    // out.
    QString t = doc.toRawText();
    // Blocks are separated by U+2029 in the raw text; turning it into '\n' lets the expected
    // strings be written with ordinary line breaks.
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

// One character per character of the document, 'X' where the format has the
// property, '.' elsewhere, '|' between blocks.
QString mask(const QTextDocument& doc, const std::function<bool(const QTextCharFormat&)>& has)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The separator goes only between blocks, so the mask is as long as toPlainText's result,
        // with '|' wherever the text has '\n'.
        if (b != doc.begin())
            out += u'|';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment is a stretch of characters sharing one format, so the whole stretch gets
            // one mark; its length is in UTF-16 units, like the QString it is compared with.
            out += QString(f.length(), has(f.charFormat()) ? u'X' : u'.');
        }
    }
    return out;
}

bool is_bold(const QTextCharFormat& f)
{
    // Any weight from QFont::Bold upwards counts, not only Bold itself.
    return f.fontWeight() >= QFont::Bold;
}

QString block_description(const QTextBlockFormat& f)
{
    // Left is what remains when no other horizontal flag is set, so an explicit \ql and no
    // alignment at all both come out as L.
    QString a = QStringLiteral("L");
    if (f.alignment() & Qt::AlignHCenter)
        a = QStringLiteral("C");
    else if (f.alignment() & Qt::AlignRight)
        a = QStringLiteral("R");
    else if ((f.alignment() & Qt::AlignJustify) == Qt::AlignJustify)
        a = QStringLiteral("J");
    // The margins are qreal, and arg's default format writes whole values without a decimal point,
    // as in "L li=96 ri=48 fi=-24 sb=10 sa=20".
    return QStringLiteral("%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6")
        .arg(a)
        .arg(f.leftMargin())
        .arg(f.rightMargin())
        .arg(f.textIndent())
        .arg(f.topMargin())
        .arg(f.bottomMargin());
}

// Decodes each piece with its own code page or as UTF-8, and joins the paragraphs with '\n' as
// toPlainText joins blocks, so the model and the document can be checked against the same expected
// string.
QString model_text(const rtf::Document& doc)
{
    QStringList paragraphs;
    for (const auto& p : doc.paragraphs) {
        QString text;
        for (const auto& run : p.runs)
            for (const auto& piece : run.pieces)
                text += decode_text_piece(piece);
        paragraphs << text;
    }
    return paragraphs.join(u'\n');
}

// nested(2, "x") gives "{{x}}"; the tests call it with depths of 100000.
QByteArray nested(int depth, const QByteArray& inner)
{
    return QByteArray(depth, '{') + inner + QByteArray(depth, '}');
}

} // namespace

// Each slot with a _data twin runs once for every row the twin adds and fetches that row's columns
// by name.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void tokenizer_data();
    void tokenizer();
    void character_formats_data();
    void character_formats();
    void paragraph_formats_data();
    void paragraph_formats();
    void colours_and_sizes_data();
    void colours_and_sizes();
    void text_decoding_data();
    void text_decoding();
    void model_keeps_bytes_with_their_code_page();
    void hostile_input_data();
    void hostile_input();
    void deep_nesting_restores_formats();
    void truncation_at_every_offset();
    void random_bytes_keep_model_and_document_in_step();
    void long_words_get_places_to_wrap_data();
    void long_words_get_places_to_wrap();
    void plain_text_fallback_data();
    void plain_text_fallback();
    void utf8_validity_data();
    void utf8_validity();
    void load_rich_text_file_data();
    void load_rich_text_file();
    void description_files_data();
    void description_files();
};

// Tokens are written as "{" and "}" for groups, "w:name" or "w:name=parameter" for control words,
// "s:" for control symbols, "t:" for text bytes, "x:" for hex escapes and "bin:" plus the byte
// count of \bin data. A byte that is not printable ASCII is written as two hex digits, so the
// second space of "\b  x" shows as "t:20".
void TestRtfReader::tokenizer_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("tokens");

    // Forty digits are far beyond a 32-bit int, so the parameter has to stop at the int limits
    // rather than wrap round.
    const QByteArray digits40 = "1234567890123456789012345678901234567890";
    QTest::newRow("word, negative parameter, delimiter space") << raw("\\fs-12 x") << "w:fs=-12|t:x";
    QTest::newRow("only one space is the delimiter") << raw("\\b  x") << "w:b|t:20|t:x";
    // The digits end at the first letter, and that letter is text; it does not lengthen the
    // parameter.
    QTest::newRow("a letter after the digits starts the text") << raw("\\li720abc") << "w:li=720|t:a|t:b|t:c";
    QTest::newRow("hyphen without digits is text") << raw("\\b-x") << "w:b|t:-|t:x";
    QTest::newRow("40 digits saturate upwards") << "\\fs" + digits40 + " y"
                                                << "w:fs=2147483647|t:y";
    QTest::newRow("40 digits saturate downwards") << "\\li-" + digits40 << "w:li=-2147483648";
    // Only one token is expected, so the eight letters beyond the first 32 are consumed by the
    // word and are not read as text.
    QTest::newRow("name cut at 32 letters") << "\\" + QByteArray(40, 'a') << "w:" + QString(32, u'a');
    QTest::newRow("control symbols") << raw("\\{\\}\\\\\\~\\*") << "s:{|s:}|s:\\|s:~|s:*";
    QTest::newRow("groups") << raw("{a}") << "{|t:a|}";
    QTest::newRow("hex bytes, either case") << raw("\\'f5\\'C3") << "x:f5|x:c3";
    QTest::newRow("malformed hex escape is dropped") << raw("\\'4g\\'") << "t:g";
    QTest::newRow("hex escape cut short") << raw("a\\'f") << "t:a";
    QTest::newRow("backslash at the end") << raw("a\\") << "t:a";
    QTest::newRow("word cut before its parameter") << raw("\\u-") << "w:u|t:-";
    // The delimiter space is not data: the three bytes taken are {, } and the backslash, which
    // leaves only x as text.
    QTest::newRow("bin takes raw bytes, braces included") << raw("\\bin3 {}\\x") << "bin:3|t:x";
    // Only "ab" follows the delimiter, so the data is two bytes long.
    QTest::newRow("bin beyond the end takes what is left") << raw("\\bin99999999999 ab") << "bin:2";
    QTest::newRow("negative bin takes nothing") << raw("\\bin-5 ab") << "bin:0|t:a|t:b";
    // The NUL after the backslash makes a control symbol; it does not end the input.
    QTest::newRow("NUL bytes") << raw("a\0\\\0") << "t:a|t:00|s:00";
}

void TestRtfReader::tokenizer()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, tokens);

    const std::string bytes = to_std(input);
    rtf::Tokenizer tokenizer(bytes);
    QStringList seen;
    auto byte_text = [](unsigned char c) {
        return c > 0x20 && c < 0x7F ? QString(QChar(c)) : QString::asprintf("%02x", c);
    };
    // The guard stops the loop after 1000 tokens, so a tokenizer that never reports the end fails
    // the test instead of hanging; at_end afterwards shows that the end was really reached.
    for (int guard = 0; guard < 1000; ++guard) {
        const rtf::Token t = tokenizer.next();
        using K = rtf::Token::Kind;
        if (t.kind == K::end)
            break;
        switch (t.kind) {
        case K::group_open:
            seen << "{";
            break;
        case K::group_close:
            seen << "}";
            break;
        case K::control_word:
            // The parameter is shown only when the word had digits, so \b and \b0 give different
            // strings.
            seen << "w:" + QString::fromStdString(std::string(t.name)) +
                        (t.has_parameter ? "=" + QString::number(t.parameter) : QString());
            break;
        case K::control_symbol:
            seen << "s:" + byte_text(t.symbol);
            break;
        case K::text:
            seen << "t:" + byte_text(t.byte);
            break;
        case K::hex_byte:
            seen << QString::asprintf("x:%02x", t.byte);
            break;
        case K::binary:
            seen << "bin:" + QString::number(t.data.size());
            break;
        case K::end:
            break;
        }
    }
    QVERIFY(tokenizer.at_end());
    QCOMPARE(seen.join(u'|'), tokens);
}

// Each mask has one character for each character of the text, 'X' where the property is on and '|'
// between paragraphs; "abcd" with \b on b and c gives ".XX.".
void TestRtfReader::character_formats_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("italic");
    QTest::addColumn<QString>("underline");

    QTest::newRow("bold on and off") << raw("{\\rtf1 a\\b bc\\b0 d}") << "abcd"
                                     << ".XX."
                                     << "...."
                                     << "....";
    QTest::newRow("b1 is on, b0 is off") << raw("{\\rtf1 \\b1 a\\b0 b}") << "ab"
                                         << "X."
                                         << ".."
                                         << "..";
    QTest::newRow("italic") << raw("{\\rtf1 \\i x\\i0 y}") << "xy"
                            << ".."
                            << "X."
                            << "..";
    QTest::newRow("underline ends three ways")
        << raw("{\\rtf1 \\ul a\\ulnone b\\ul c\\ul0 d\\uldb e\\plain f}") << "abcdef"
        << "......"
        << "......"
        << "X.X.X.";
    // Closing a group brings back the format in force when it opened: the inner \i stops after c,
    // and the \b stops after d.
    QTest::newRow("a group restores the outer format") << raw("{\\rtf1 a{\\b b{\\i c}d}e}") << "abcde"
                                                       << ".XXX."
                                                       << "..X.."
                                                       << ".....";
    QTest::newRow("plain resets everything") << raw("{\\rtf1\\b\\i\\ul a\\plain b}") << "ab"
                                             << "X."
                                             << "X."
                                             << "X.";
    // Character formats do not end at \par: b is still bold until \b0.
    QTest::newRow("formats carry over paragraphs") << raw("{\\rtf1\\b a\\par b\\b0\\par c}") << "a\nb\nc"
                                                   << "X|X|."
                                                   << ".|.|."
                                                   << ".|.|.";
}

void TestRtfReader::character_formats()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(QString, bold);
    QFETCH(QString, italic);
    QFETCH(QString, underline);

    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QCOMPARE(doc.toPlainText(), text);
    QCOMPARE(mask(doc, is_bold), bold);
    QCOMPARE(mask(doc, [](const QTextCharFormat& f) { return f.fontItalic(); }), italic);
    QCOMPARE(mask(doc, [](const QTextCharFormat& f) { return f.fontUnderline(); }), underline);
}

// Each expected block line gives the alignment letter, then the left and right margin, the
// first-line indent, and the space before and after, all in pixels.
void TestRtfReader::paragraph_formats_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("four alignments") << raw("{\\rtf1\\ql a\\par\\qc b\\par\\qr c\\par\\qj d}") << "a\nb\nc\nd"
                                     << QStringList{
                                            "L li=0 ri=0 fi=0 sb=0 sa=0", "C li=0 ri=0 fi=0 sb=0 sa=0",
                                            "R li=0 ri=0 fi=0 sb=0 sa=0", "J li=0 ri=0 fi=0 sb=0 sa=0"};
    // RTF measures in twips, 1440 to the inch, and 96 pixels make an inch, so each value is
    // divided by 15: 1440 gives 96, 720 gives 48, -360 gives -24, 150 gives 10 and 300 gives 20.
    QTest::newRow("indents in twips become pixels at 96 dpi")
        << raw("{\\rtf1\\li1440\\ri720\\fi-360\\sb150\\sa300 a}") << "a"
        << QStringList{"L li=96 ri=48 fi=-24 sb=10 sa=20"};
    // Paragraph properties carry into the next paragraph after \par; only \pard sets them back.
    QTest::newRow("pard resets, properties carry on otherwise")
        << raw("{\\rtf1\\qc\\li720 a\\par b\\par\\pard c}") << "a\nb\nc"
        << QStringList{"C li=48 ri=0 fi=0 sb=0 sa=0", "C li=48 ri=0 fi=0 sb=0 sa=0",
                       "L li=0 ri=0 fi=0 sb=0 sa=0"};
    // \qr comes after a but before \par, so it applies to a as well as to b.
    QTest::newRow("the setting in force at the paragraph mark counts")
        << raw("{\\rtf1 a\\qr\\par b}") << "a\nb"
        << QStringList{"R li=0 ri=0 fi=0 sb=0 sa=0", "R li=0 ri=0 fi=0 sb=0 sa=0"};
    // The closing brace brings back the outer state, yet b keeps the justification it had when its
    // paragraph ended.
    QTest::newRow("last paragraph keeps its format after the closing brace")
        << raw("{\\rtf1 a\\par\\qj b}") << "a\nb"
        << QStringList{"L li=0 ri=0 fi=0 sb=0 sa=0", "J li=0 ri=0 fi=0 sb=0 sa=0"};
    // Two \par with nothing before them make two empty blocks, and x follows in a third.
    QTest::newRow("empty paragraphs are kept")
        << raw("{\\rtf1 \\par\\par x}") << "\n\nx" << QStringList(3, "L li=0 ri=0 fi=0 sb=0 sa=0");
    // The 11-digit \li comes out as 2112 pixels, the most the reader allows.
    QTest::newRow("huge indents are clamped")
        << raw("{\\rtf1\\li99999999999 a}") << "a" << QStringList{"L li=2112 ri=0 fi=0 sb=0 sa=0"};
}

void TestRtfReader::paragraph_formats()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(QStringList, blocks);

    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QCOMPARE(doc.toPlainText(), text);
    QStringList seen;
    // One description per block, in order, so a missing or extra block shows up as a list that
    // differs.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        seen << block_description(b.blockFormat());
    QCOMPARE(seen, blocks);
}

// Each fragment is written as text|colour|points, with "-" when no foreground brush was set.
void TestRtfReader::colours_and_sizes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("fragments");

    // The table opens with an empty entry, so \cf0 names no colour, \cf1 is 255,0,0 and \cf2 is
    // 0,0,128.
    const QByteArray table = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    QTest::newRow("colour from the table, cf0 is the default")
        << "{\\rtf1" + table + "a\\cf1 b\\cf2 c\\cf0 d}"
        << QStringList{"a|-|12", "b|#ff0000|12", "c|#000080|12", "d|-|12"};
    QTest::newRow("index beyond the table is the default")
        << "{\\rtf1" + table + "\\cf7 a}" << QStringList{"a|-|12"};
    QTest::newRow("negative index is the default")
        << "{\\rtf1" + table + "\\cf-1 a}" << QStringList{"a|-|12"};
    QTest::newRow("no colour table") << raw("{\\rtf1\\cf1 a}") << QStringList{"a|-|12"};
    // This table has no empty first entry, so \cf0 takes its one colour: 300 is cut to 255, -4 is
    // raised to 0 and 17 stays, giving #ff0011.
    QTest::newRow("components are clamped")
        << raw("{\\rtf1{\\colortbl\\red300\\green-4\\blue17;}\\cf0 a}") << QStringList{"a|#ff0011|12"};
    // \fs counts half-points: 18 gives 9, 21 gives 10.5 and 40 gives 20; the group around c brings
    // 10.5 back for d.
    QTest::newRow("font size in half-points") << raw("{\\rtf1\\fs18 a\\fs21 b{\\fs40 c}d}")
                                              << QStringList{"a|-|9", "b|-|10.5", "c|-|20", "d|-|10.5"};
    QTest::newRow("fs0 and negative sizes fall back to 12 points")
        << raw("{\\rtf1\\fs10 a\\fs0 b\\fs10 c\\fs-8 d}")
        << QStringList{"a|-|5", "b|-|12", "c|-|5", "d|-|12"};
    QTest::newRow("40-digit size is clamped to 1638 points")
        << raw("{\\rtf1\\fs1234567890123456789012345678901234567890 a}") << QStringList{"a|-|1638"};
    QTest::newRow("plain resets colour and size")
        << "{\\rtf1" + table + "\\cf1\\fs30 a\\plain b}" << QStringList{"a|#ff0000|15", "b|-|12"};
}

void TestRtfReader::colours_and_sizes()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, fragments);

    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QStringList seen;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // hasProperty tells a colour left unset apart from one set to black, which
            // foreground() alone would not.
            const QString colour = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                               : QStringLiteral("-");
            // Neighbouring characters with the same format share a fragment, so each expected
            // entry is one stretch of the text, not one letter.
            seen << it.fragment().text() + "|" + colour + "|" + QString::number(f.fontPointSize());
        }
    }
    QCOMPARE(seen, fragments);
}

void TestRtfReader::text_decoding_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");

    // Without \ansicpg, hex escapes are read in Windows-1250.
    QTest::newRow("hex escapes in Windows-1250 by default")
        << raw("{\\rtf1 \\'f5\\'fb\\'d5\\'db \\'e1rv\\'edzt\\'fbr\\'f5 t\\'fck\\'f6rf\\'far\\'f3g\\'e9p}")
        << u"őűŐŰ árvíztűrő tükörfúrógép"_qs;
    QTest::newRow("8-bit bytes without escapes") << raw("{\\rtf1 \xf5\xfb}") << u"őű"_qs;
    QTest::newRow("ansicpg1250 named") << raw("{\\rtf1\\ansi\\ansicpg1250 \\'f5}") << u"ő"_qs;
    // The same byte \'f5 gives a different letter under code page 1252.
    QTest::newRow("ansicpg1252") << raw("{\\rtf1\\ansi\\ansicpg1252 \\'f5}") << u"õ"_qs;
    QTest::newRow("unknown code page falls back to 1250") << raw("{\\rtf1\\ansicpg99999 \\'f5}") << u"ő"_qs;
    // In code page 932 two escapes make one character, so the reader has to hold the first byte
    // until the second arrives.
    QTest::newRow("double-byte code page joins its escapes")
        << raw("{\\rtf1\\ansicpg932 \\'82\\'a0}") << u"あ"_qs;
    // The group cuts \'82 off from its second byte; the lone byte is dropped, and neither x nor
    // the later pair is lost.
    QTest::newRow("a cut double-byte character does not swallow the next run")
        << raw("{\\rtf1\\ansicpg932 \\'82{\\b x}\\'82\\'a0}") << u"xあ"_qs;
    QTest::newRow("u with the default fallback of one") << raw("{\\rtf1 \\u337?\\u369?}") << u"őű"_qs;
    QTest::newRow("uc2 skips two") << raw("{\\rtf1\\uc2 \\u337??x}") << u"őx"_qs;
    QTest::newRow("uc0 skips nothing") << raw("{\\rtf1\\uc0 \\u337 x}") << u"őx"_qs;
    // Fallback is counted in characters, not bytes: one hex escape, or one control word in the
    // next row, uses up a count of one.
    QTest::newRow("a hex escape is one fallback character") << raw("{\\rtf1 \\u337\\'f5x}") << u"őx"_qs;
    QTest::newRow("a control word is one fallback character") << raw("{\\rtf1 \\u337\\bullet x}") << u"őx"_qs;
    // CR and LF in the file are not text, so they are not counted as fallback and the ? is the
    // character skipped.
    QTest::newRow("line breaks in the file do not count") << raw("{\\rtf1 \\u337\r\n?x}") << u"őx"_qs;
    QTest::newRow("a brace ends the fallback") << raw("{\\rtf1\\uc3 \\u337{x}y}") << u"őxy"_qs;
    QTest::newRow("uc belongs to its group") << raw("{\\rtf1 {\\uc2 \\u337??}\\u369?z}") << u"őűz"_qs;
    // -21 + 65536 = 65515, which is U+FFEB.
    QTest::newRow("negative u counts from 65536") << raw("{\\rtf1 \\u-21?}") << QString(QChar(0xFFEB));
    // -10179 and -8694 become 55357 and 56842, a high and a low surrogate that join into one
    // character; the next two rows give each one alone, and a lone surrogate becomes U+FFFD.
    QTest::newRow("surrogate pair") << raw("{\\rtf1 \\u-10179?\\u-8694?}") << u"😊"_qs;
    QTest::newRow("lone high surrogate") << raw("{\\rtf1 \\u55357?x}") << u"\uFFFDx"_qs;
    QTest::newRow("lone low surrogate") << raw("{\\rtf1 \\u56842?x}") << u"\uFFFDx"_qs;
    QTest::newRow("escaped braces and backslash") << raw("{\\rtf1 \\\\\\{\\}}") << u"\\{}"_qs;
    // \~, \-, \_, \tab and \line become U+00A0, U+00AD, U+2011, a tab and U+2028, so a \line
    // breaks the line without ending the block.
    QTest::newRow("special characters")
        << raw("{\\rtf1 a\\~b\\-c\\_d\\tab e\\line "
               "f\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << u"a\u00A0b\u00ADc\u2011d\te\u2028f—–•‘’“”"_qs;
    // The CR LF between a and b is dropped; a backslash followed by LF ends the paragraph.
    QTest::newRow("file line breaks are not text, backslash-newline is a paragraph")
        << raw("{\\rtf1 a\r\nb\\\nc}") << u"ab\nc"_qs;
    QTest::newRow("control characters are dropped")
        << raw("{\\rtf1 a\\'0a\\'00\x01\\u10?b\\'09c}") << u"ab\tc"_qs;
    // 8233 is U+2029, which would end the block, and it comes out as U+2028; -560 gives 64976,
    // which comes out as U+FFFD.
    QTest::newRow("separators that would split a block stay inside it")
        << raw("{\\rtf1 a\\u8233?b\\u-560?c}") << u"a\u2028b\uFFFDc"_qs;
    // Tables, info, header, footer, picture, the whole object with its \result, and any \* group
    // are skipped; of the field only \fldrslt is shown, so "link" stays and the leading space of "
    // body" follows it.
    QTest::newRow("ignorable destinations are skipped")
        << raw("{\\rtf1{\\fonttbl{\\f0\\fswiss Tahoma;}}{\\stylesheet{\\s0 Normal;}}"
               "{\\info{\\title T}{\\author A}}{\\*\\generator Gen;}{\\header H}{\\footerl F}"
               "{\\pict\\pngblip 89504e47}{\\object{\\objdata 0102}{\\result R}}{\\*\\unknownword text}"
               "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}} body}")
        << u"link body"_qs;
    QTest::newRow("an unknown word does not hide its group") << raw("{\\rtf1 {\\madeupword a}b}") << u"ab"_qs;
    // Text after the brace that closes the document is not read.
    QTest::newRow("nothing after the closing brace") << raw("{\\rtf1 a}b{c}") << u"a"_qs;
}

void TestRtfReader::text_decoding()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);

    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QCOMPARE(raw_text(doc), text);
}

void TestRtfReader::model_keeps_bytes_with_their_code_page()
{
    const rtf::Document doc = rtf::read_document("{\\rtf1\\ansicpg1252 a\\'f5\\u337?b\\b c\\par}");
    QVERIFY(doc.is_rtf);
    QCOMPARE(doc.paragraphs.size(), std::size_t(1));
    const auto& runs = doc.paragraphs[0].runs;
    QCOMPARE(runs.size(), std::size_t(2));
    const std::vector<rtf::TextPiece> first = {{1252, "a\xf5"}, {rtf::utf8_text, "\xc5\x91"}, {1252, "b"}};
    QVERIFY(runs[0].pieces == first);
    QVERIFY(!runs[0].format.bold);
    QVERIFY(runs[1].format.bold);
    const std::vector<rtf::TextPiece> second = {{1252, "c"}};
    QVERIFY(runs[1].pieces == second);
    QVERIFY(doc.paragraphs[0].mark_format.bold);
    QCOMPARE(model_text(doc), u"aõőbc"_qs);
}

// Each input must still be taken as RTF and give the same text in the model and in the document.
void TestRtfReader::hostile_input_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");

    const QByteArray digits40 = "1234567890123456789012345678901234567890";
    QTest::newRow("missing closing braces") << raw("{\\rtf1 {\\b a{\\i b") << "ab";
    QTest::newRow("extra closing braces") << raw("{\\rtf1 a}}}b{c}") << "a";
    QTest::newRow("cut in a control word") << raw("{\\rtf1 a\\pa") << "a";
    QTest::newRow("cut in a hex escape") << raw("{\\rtf1 a\\'f") << "a";
    // The cut parameter 33 is still used, and U+0021 is !.
    QTest::newRow("cut in a unicode escape") << raw("{\\rtf1 a\\u33") << "a!";
    QTest::newRow("cut after the u") << raw("{\\rtf1 a\\u") << "a";
    QTest::newRow("cut in the fallback") << raw("{\\rtf1\\uc4 a\\u337??") << u"aő"_qs;
    // The count is beyond the input, so \bin takes everything after it, b and the closing brace
    // too.
    QTest::newRow("huge bin skips the rest") << raw("{\\rtf1 a\\bin99999999999999999999 b}") << "a";
    QTest::newRow("negative bin skips nothing") << raw("{\\rtf1 a\\bin-7 b}") << "ab";
    // The three bytes after \bin3 and its space are braces taken as data, so the group is still
    // open for b.
    QTest::newRow("bin data may hold braces") << raw("{\\rtf1 a\\bin3 }}}b}") << "ab";
    QTest::newRow("40-digit numbers") << "{\\rtf1\\fs" + digits40 + " a\\li-" + digits40 + " b\\uc" +
                                             digits40 + "\\uc1\\u" + digits40 + "?c\\cf" + digits40 + " d}"
                                      << u"ab\uFFFDcd"_qs;
    QTest::newRow("NUL bytes") << raw("{\\rtf1 a\0b\\\0c\\'00d}") << "abcd";
    // 100000 levels inside an ignored \* group are skipped, and y after the group is still read.
    QTest::newRow("deep nesting inside a skipped destination")
        << "{\\rtf1 {\\*\\x " + nested(100000, "hidden") + "}y}"
        << "y";
    // The input ends inside 100000 open groups; the x read before the end is kept.
    QTest::newRow("deep nesting never closed") << "{\\rtf1 " + QByteArray(100000, '{') + "x"
                                               << "x";
    // Groups deeper than rtf::max_remembered_depth still balance: once they close, y is read as
    // body text.
    QTest::newRow("nesting beyond the remembered depth")
        << "{\\rtf1 " + nested(int(rtf::max_remembered_depth) + 1000, "x") + "y}"
        << "xy";
}

void TestRtfReader::hostile_input()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);

    // Both paths read the same bytes, so a fault in only one of them shows up.
    const rtf::Document model = rtf::read_document(to_std(input));
    QVERIFY(model.is_rtf);
    QCOMPARE(model_text(model), text);
    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QCOMPARE(doc.toPlainText(), text);
}

void TestRtfReader::deep_nesting_restores_formats()
{
    // Bold and italic are set 100000 groups deep; once all of them close, y has to be plain again.
    const QByteArray input = "{\\rtf1 a" + nested(100000, "\\b\\i x") + "y}";
    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    QCOMPARE(doc.toPlainText(), QStringLiteral("axy"));
    QCOMPARE(mask(doc, is_bold), QStringLiteral(".X."));
    QCOMPARE(mask(doc, [](const QTextCharFormat& f) { return f.fontItalic(); }), QStringLiteral(".X."));
}

void TestRtfReader::truncation_at_every_offset()
{
    // Every feature the reader knows, so that the cut lands in each kind of token.
    const QByteArray full =
        raw("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
            "{\\colortbl;\\red32\\green86\\blue147;}{\\*\\generator x;}"
            "\\pard\\qc\\li720\\fs22\\cf1\\b SPI adatcsomag\\b0\\par"
            "\\pard\\qj\\fi-240 Az \\'e1tvitel \\i MSB\\i0  els\\'f5,{\\ul D7}\\tab\\u8230?D0\\line"
            "{\\uc2\\u337??}\\u369?\\~v\\'e9g\\bin2 {}\\\\\\{\\}\\par}");
    QTextDocument doc;
    set_rich_text(doc, to_std(full));
    const QString full_text = doc.toPlainText();
    const QString full_bold = mask(doc, is_bold);
    const QString full_italic = mask(doc, [](const QTextCharFormat& f) { return f.fontItalic(); });
    QCOMPARE(full_text, u"SPI adatcsomag\nAz átvitel MSB első,D7\t…D0\nőű vég\\{}"_qs);
    // "SPI adatcsomag" is 14 bold characters, then '|' stands for the line break, and the other
    // full_text.size() - 15 characters are not bold.
    QCOMPARE(full_bold, QStringLiteral("XXXXXXXXXXXXXX|") + QString(full_text.size() - 15, u'.'));

    // Every prefix, from empty to whole, is read, and each must show a beginning of what the whole
    // document shows.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QByteArray cut = full.left(n);
        QTextDocument part;
        set_rich_text(part, to_std(cut));
        const QString text = part.toPlainText();
        // The first five prefixes, up to "{\rt", are shorter than "{\rtf"; they are ASCII, so
        // Latin-1 decoding gives the text they must show.
        if (n < 5) {
            // Too short to be recognised as RTF: shown as it is.
            QCOMPARE(text, QString::fromLatin1(cut));
            continue;
        }
        // The last character may come from a token that the cut changed (\u33
        // of \u337, \par of \pard); everything before it must be what the
        // whole document shows there.
        const qsizetype keep = std::max<qsizetype>(text.size() - 1, 0);
        QVERIFY2(full_text.startsWith(text.left(keep)), qPrintable(QStringLiteral("cut at %1").arg(n)));
        // The masks are compared the same way, so a cut may never change the format of characters
        // read before it.
        QVERIFY2(full_bold.startsWith(mask(part, is_bold).left(keep)),
                 qPrintable(QStringLiteral("cut at %1").arg(n)));
        QVERIFY2(full_italic.startsWith(
                     mask(part, [](const QTextCharFormat& f) { return f.fontItalic(); }).left(keep)),
                 qPrintable(QStringLiteral("cut at %1").arg(n)));
    }
}

void TestRtfReader::random_bytes_keep_model_and_document_in_step()
{
    // A fixed seed makes every run test the same 400 inputs, so a failure can be repeated.
    std::mt19937 random(20240611u);
    // The alphabet holds braces, backslashes, quotes, digits and letters of control words, so
    // random strings often form groups, escapes and real control words.
    const QByteArray alphabet = "{}\\\\\\'*;? -0123456789abcdefilnpqrstu\r\n";
    for (int round = 0; round < 400; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 3000)(random);
        // Every third round has no header, which sends the bytes down the plain text path.
        QByteArray bytes = round % 3 == 0 ? QByteArray() : QByteArray("{\\rtf1 ");
        for (int i = 0; i < length; ++i) {
            // One byte in eight may be any value, NUL and 8-bit bytes included.
            if (random() % 8 == 0)
                bytes += char(random() % 256);
            else
                bytes += alphabet[qsizetype(random() % std::size_t(alphabet.size()))];
        }
        const std::string input = to_std(bytes);
        const rtf::Document model = rtf::read_document(input);
        QTextDocument doc;
        set_rich_text(doc, input);
        // One block per paragraph: no decoded character may split a block.
        QCOMPARE(doc.blockCount(), std::max(1, int(model.paragraphs.size())));
        // Long words get invisible places to wrap, which the model does not hold.
        QCOMPARE(doc.toPlainText().remove(QChar(0x200B)).size(), model_text(model).size());
    }
}

void TestRtfReader::long_words_get_places_to_wrap_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("wrap_points_added");

    // One word of a million letters with no space anywhere.
    QTest::newRow("one word of a million letters") << "{\\rtf1 " + QByteArray(1000000, 'x') + "}" << true;
    // Each y lies outside the bold group of its x, so the word spans 40000 fragments and the
    // places to wrap have to be counted across fragments.
    QTest::newRow("a word changing its format at every letter")
        << "{\\rtf1 " + QByteArray("{\\b x}y").repeated(20000) + "}" << true;
    // 255 letters bring the word close to the limit; each repeat then adds a surrogate pair
    // (55357, 56832) and an e with two U+0301 marks, so a wrap point must fall between whole
    // characters.
    QTest::newRow("marks and surrogate pairs stay with their letter")
        << "{\\rtf1 " + QByteArray(255, 'x') +
               QByteArray("\\u-10179?\\u-8704?e\\u769?\\u769?").repeated(300) + "}"
        << true;
    // Ten-letter words, and a last run of exactly 256 letters, never pass the limit, so nothing is
    // added.
    QTest::newRow("ordinary words are left alone")
        << "{\\rtf1 " + QByteArray("adatcsomag ").repeated(100000) + QByteArray(256, 'x') + "}" << false;
}

void TestRtfReader::long_words_get_places_to_wrap()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, wrap_points_added);
    constexpr QChar zero_width_space(0x200B);

    const rtf::Document model = rtf::read_document(to_std(input));
    QTextDocument doc;
    set_rich_text(doc, to_std(input));
    // Everything stays in one paragraph, whatever is added.
    QCOMPARE(doc.blockCount(), 1);
    const QString shown = doc.begin().text();
    // The shown text holds U+200B exactly when the row expects wrap points.
    QCOMPARE(shown.contains(zero_width_space), wrap_points_added);
    QString without = shown;
    without.remove(zero_width_space);
    // Removing them must give back the model's text, so nothing else was changed.
    QCOMPARE(without, model_text(model));

    // Qt's layout takes a time that grows with the square of a word's length
    // (half a minute for a million letters); with a place to wrap at least
    // every 256 letters it stays well under a second.
    qsizetype since_wrap = 0;
    // since_wrap counts characters that start a new glyph since the last space or wrap point;
    // marks and low surrogates belong to the character before them and are not counted.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c == zero_width_space) {
            // A wrap point must have a character after it, and that character must not attach to
            // the one before the wrap point.
            QVERIFY2(i + 1 < shown.size() && !shown[i + 1].isMark() && !shown[i + 1].isLowSurrogate(),
                     qPrintable(QStringLiteral("wrap point before a mark or low surrogate at %1").arg(i)));
            since_wrap = 0;
        } else if (c.isSpace()) {
            since_wrap = 0;
        } else if (!c.isMark() && !c.isLowSurrogate()) {
            QVERIFY2(++since_wrap <= 256, qPrintable(QStringLiteral("no place to wrap before %1").arg(i)));
        }
    }
    QElapsedTimer timer;
    timer.start();
    // The timer covers both setting the width and reading the size, so the layout they trigger is
    // measured.
    doc.setTextWidth(560);
    QVERIFY(doc.size().height() > 0);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QStringLiteral("layout took %1 ms").arg(timer.elapsed())));
}

void TestRtfReader::plain_text_fallback_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("is_rtf");
    QTest::addColumn<QString>("text");

    // Input that is not RTF is read as UTF-8 when it is valid UTF-8 and as Windows-1250 otherwise,
    // as the next rows show.
    QTest::newRow("valid UTF-8") << u"árvíztűrő\ntükörfúrógép"_qs.toUtf8() << false
                                 << u"árvíztűrő\ntükörfúrógép"_qs;
    QTest::newRow("Windows-1250 bytes")
        << raw("\xe1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p") << false << u"árvíztűrő tükörfúrógép"_qs;
    // C0 AF is an overlong form, so the input falls to Windows-1250 and each byte becomes a letter
    // of its own.
    QTest::newRow("overlong UTF-8 is read as Windows-1250") << raw("\xc0\xaf") << false << u"ŔŻ"_qs;
    QTest::newRow("CR LF, LF and CR end lines") << raw("a\r\nb\nc\rd\n") << false << "a\nb\nc\nd\n";
    QTest::newRow("UTF-8 byte order mark is dropped") << raw("\xEF\xBB\xBF\xc5\x91") << false << u"ő"_qs;
    QTest::newRow("NUL and control bytes are dropped, tabs kept") << raw("a\0b\x07\tc") << false << "ab\tc";
    // The header counts only at the start, with at most blanks or a byte order mark before it, as
    // the last two rows show.
    QTest::newRow("RTF not at the start") << raw("text {\\rtf1 x}") << false << "text {\\rtf1 x}";
    QTest::newRow("header cut short") << raw("{\\rt") << false << "{\\rt";
    // Empty input is plain text and gives empty text.
    QTest::newRow("empty") << QByteArray() << false << "";
    QTest::newRow("blanks before RTF") << raw(" \r\n\t{\\rtf1 x}") << true << "x";
    QTest::newRow("byte order mark before RTF") << raw("\xEF\xBB\xBF{\\rtf1 x}") << true << "x";
}

void TestRtfReader::plain_text_fallback()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, is_rtf);
    QFETCH(QString, text);

    QCOMPARE(rtf::looks_like_rtf(to_std(input)), is_rtf);
    const rtf::Document model = rtf::read_document(to_std(input));
    QCOMPARE(model.is_rtf, is_rtf);
    QCOMPARE(model_text(model), text);

    QTextDocument doc;
    // The old content has to be replaced, not added to, on either path.
    doc.setPlainText(QStringLiteral("old content"));
    set_rich_text(doc, to_std(input));
    QCOMPARE(doc.toPlainText(), text);
    if (!is_rtf) {
        // Plain text takes the display's own font, not the RTF default size.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::FontPointSize));
    }
}

// The rows follow UTF-8's rules: no code point above U+10FFFF, no overlong form, no surrogate, and
// no sequence left incomplete.
void TestRtfReader::utf8_validity_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");

    QTest::newRow("ASCII") << raw("plain") << true;
    QTest::newRow("two, three and four bytes") << raw("\xc5\x91\xe2\x82\xac\xf0\x9f\x98\x8a") << true;
    // F4 8F BF BF is U+10FFFF, the highest allowed; one step higher, F4 90 80 80, is refused.
    QTest::newRow("highest code point") << raw("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("above U+10FFFF") << raw("\xf4\x90\x80\x80") << false;
    QTest::newRow("overlong two bytes") << raw("\xc1\xbf") << false;
    QTest::newRow("overlong three bytes") << raw("\xe0\x9f\xbf") << false;
    QTest::newRow("overlong four bytes") << raw("\xf0\x8f\xbf\xbf") << false;
    QTest::newRow("surrogate") << raw("\xed\xa0\x80") << false;
    QTest::newRow("sequence cut at the end") << raw("a\xe2\x82") << false;
    QTest::newRow("lead byte followed by ASCII") << raw("\xc5x") << false;
    QTest::newRow("stray continuation byte") << raw("\x80") << false;
    QTest::newRow("byte FF") << raw("\xff") << false;
    QTest::newRow("NUL is valid") << raw("a\0b") << true;
}

void TestRtfReader::utf8_validity()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QCOMPARE(rtf::is_valid_utf8(to_std(input)), valid);
}

// Each row names an entry in a fresh temporary folder that holds a.rtf and an empty subfolder; the
// edit starts out holding "old", which must stay when nothing is loaded.
void TestRtfReader::load_rich_text_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("text");

    QTest::newRow("RTF file") << "a.rtf" << true << u"SPI ő"_qs;
    QTest::newRow("missing file") << "missing.rtf" << false << "old";
    QTest::newRow("a folder is not a file") << "folder" << false << "old";
}

void TestRtfReader::load_rich_text_file()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    QFETCH(QString, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("a.rtf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Read as a bold SPI, a space and ő under the default code page.
    file.write("{\\rtf1 {\\b SPI} \\'f5}");
    file.close();
    QVERIFY(QDir(dir.path()).mkdir("folder"));

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("old"));
    // The path goes to load_rich_text_file as UTF-16; the return value must say whether the edit's
    // text was replaced.
    QCOMPARE(tavrin::load_rich_text_file(edit, dir.filePath(name).toStdU16String()), loaded);
    QCOMPARE(edit.toPlainText(), text);
}

// Phrases each description file must show once decoded, accented ones among them, so the code page
// is put to use.
void TestRtfReader::description_files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("packet structure")
        << "spi_adatcsomag.rtf"
        << QStringList{u"SPI adatcsomag felépítése"_qs, "MSB", "LSB", "D7", "D0", u"mintavétel"_qs,
                       u"Adatcsomag tartalma"_qs};
    QTest::newRow("transfer settings")
        << "spi_adatatvitelbeall.rtf" << QStringList{u"SPI adatátvitel beállítása"_qs,
                                                     "CPOL",
                                                     "CPHA",
                                                     u"felfutó"_qs,
                                                     u"lefutó"_qs,
                                                     u"1 µs"_qs,
                                                     "Master",
                                                     "Slave"};
    QTest::newRow("topology") << "spi_topologia.rtf"
                              << QStringList{"SCLK", "MOSI",        "MISO",
                                             "/SS",  "full-duplex", u"léptetőregiszter"_qs,
                                             "/SS2"};
    QTest::newRow("using the simulations") << "spi_szimulacio.rtf"
                                           << QStringList{u"Adatcsomag szimuláció"_qs,
                                                          u"Egyszerűsített nézet"_qs,
                                                          u"Összetett nézet"_qs,
                                                          u"Adatcsomag adatai"_qs,
                                                          u"Összállított adatcsomag"_qs,
                                                          u"Adatcsomag tartalma"_qs,
                                                          u"Adásvétel szimuláció"_qs,
                                                          u"Master beállításai"_qs,
                                                          u"Slave beállításai"_qs,
                                                          u"Adatkommunikáció összefoglalása"_qs,
                                                          u"Adatkommunikáció eredménye"_qs,
                                                          u"Lépésenként"_qs,
                                                          u"Nézet másolása"_qs,
                                                          u"Nézet nyomtatása"_qs};
}

void TestRtfReader::description_files()
{
    QFETCH(QString, name);
    QFETCH(QStringList, phrases);

    // The files are read from inf/ under TAVRIN_SOURCE_DIR, a string macro joined to the literal
    // at compile time.
    QFile file(QStringLiteral(TAVRIN_SOURCE_DIR "/inf/") + name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    // The header names code page 1250, which the escapes in the file depend on.
    QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0"));
    // Every letter beyond ASCII is written as an escape.
    for (const char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);

    QTextDocument doc;
    set_rich_text(doc, to_std(bytes));
    const QString text = doc.toPlainText();
    // More than 1000 characters shows that the body was read, not only a heading.
    QVERIFY(text.size() > 1000);
    QVERIFY(text.contains(u'ő'));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // No piece of RTF syntax may leak into the text.
    QVERIFY(!text.contains(u'\\'));
    QVERIFY(!text.contains(u'{'));
    QVERIFY(!text.contains(u'}'));
    for (const QString& phrase : phrases)
        QVERIFY2(text.contains(phrase), qPrintable(phrase));

    bool bold = false;
    bool indented = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // At least one block must have a left margin and at least one fragment must be bold, so
        // the formats came through, not only the text.
        indented = indented || b.blockFormat().leftMargin() > 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            bold = bold || is_bold(f);
            // Every fragment has to be from 9 to 14 points; one left at the 12-point default
            // passes as well.
            QVERIFY2(f.fontPointSize() >= 9 && f.fontPointSize() <= 14, qPrintable(it.fragment().text()));
        }
    }
    QVERIFY(bold);
    QVERIFY(indented);
}

// QTEST_MAIN supplies main(), which creates the application the QTextDocument and QTextEdit
// objects need and runs every slot in the order declared.
QTEST_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
