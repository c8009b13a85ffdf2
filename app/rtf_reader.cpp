/*
 * Turns the bytes of a description into a Document of paragraphs, runs of one character format,
 * and text pieces tagged with the code page their bytes are in. read_document picks the reader:
 * read_rtf when the bytes start with "{\rtf" after an optional byte order mark and blanks,
 * read_plain_text otherwise. For RTF, Tokenizer cuts the bytes into tokens and Reader interprets
 * them, keeping a stack of GroupState so formatting set inside braces ends with them, while the
 * code page and colour table hold for the whole document. Both readers count text bytes, runs,
 * paragraphs and an estimated height in twips against Limits, and at the first overflow they set
 * over_limit and keep only the paragraphs already finished.
 */
#include "app/rtf_reader.h"

#include "views/utf8.h"
#include "views/windows1250_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

namespace tavrin::rtf {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool is_letter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a byte that is not a hex digit, which read_control takes as a malformed \'
// escape.
int hex_value(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The blanks that may come before "{\rtf" in looks_like_rtf.
bool is_blank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Control characters would turn into block breaks or invisible junk in the
// display; only the tab is text.
bool is_dropped_control(std::uint32_t c)
{
    // Used both on raw bytes and on decoded code points, so DEL (0x7F) and anything above it are
    // kept.
    return c < 0x20 && c != '\t';
}

constexpr std::uint32_t replacement_char = 0xFFFD;
// \line becomes this rather than a newline so the break stays inside one paragraph of the model.
constexpr std::uint32_t line_separator = 0x2028;

// Indents beyond 22 inches are what Word refuses too; they only make sense as
// damage, and a clamp keeps the display's arithmetic tame.
constexpr std::int32_t max_twips = 31680;
// Word's largest font, 1638 points.
constexpr std::int32_t max_font_size = 3276;

// Symmetric, so negative indents such as a hanging first line survive; the paragraph spacings are
// clamped to 0..max_twips instead.
std::int32_t clamp_twips(std::int32_t v)
{
    return std::clamp(v, -max_twips, max_twips);
}

// What the reader does with a control word; several RTF words share one meaning, such as \sect,
// \page and \row all ending a paragraph like \par.
enum class Word {
    bold,
    italic,
    underline,
    underline_none,
    font_size,
    colour,
    plain,
    pard,
    align_left,
    align_centre,
    align_right,
    align_justify,
    left_indent,
    right_indent,
    first_indent,
    space_before,
    space_after,
    par,
    line,
    tab,
    cell,
    unicode,
    unicode_skip,
    code_page,
    colour_table,
    red,
    green,
    blue,
    skip_destination,
    character,
};

struct WordInfo {
    Word word;
    std::uint32_t character = 0; // for Word::character
};

// Built once on the first call; the keys view string literals, so they stay valid for the
// program's life. Words missing from the table are ignored by control_word.
const std::unordered_map<std::string_view, WordInfo>& words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {
            {"b", {Word::bold}},
            {"i", {Word::italic}},
            {"ul", {Word::underline}},
            {"ulnone", {Word::underline_none}},
            {"fs", {Word::font_size}},
            {"cf", {Word::colour}},
            {"plain", {Word::plain}},
            {"pard", {Word::pard}},
            {"ql", {Word::align_left}},
            {"qc", {Word::align_centre}},
            {"qr", {Word::align_right}},
            {"qj", {Word::align_justify}},
            {"li", {Word::left_indent}},
            {"ri", {Word::right_indent}},
            {"fi", {Word::first_indent}},
            {"sb", {Word::space_before}},
            {"sa", {Word::space_after}},
            {"par", {Word::par}},
            {"sect", {Word::par}},
            {"page", {Word::par}},
            {"row", {Word::par}},
            {"line", {Word::line}},
            {"tab", {Word::tab}},
            {"cell", {Word::cell}},
            {"nestcell", {Word::cell}},
            {"u", {Word::unicode}},
            {"uc", {Word::unicode_skip}},
            {"ansicpg", {Word::code_page}},
            {"colortbl", {Word::colour_table}},
            {"red", {Word::red}},
            {"green", {Word::green}},
            {"blue", {Word::blue}},
            {"emdash", {Word::character, 0x2014}},
            {"endash", {Word::character, 0x2013}},
            {"bullet", {Word::character, 0x2022}},
            {"lquote", {Word::character, 0x2018}},
            {"rquote", {Word::character, 0x2019}},
            {"ldblquote", {Word::character, 0x201C}},
            {"rdblquote", {Word::character, 0x201D}},
            {"emspace", {Word::character, 0x2003}},
            {"enspace", {Word::character, 0x2002}},
            {"qmspace", {Word::character, 0x2005}},
            {"zwj", {Word::character, 0x200D}},
            {"zwnj", {Word::character, 0x200C}},
            {"ltrmark", {Word::character, 0x200E}},
            {"rtlmark", {Word::character, 0x200F}},
        };
        // Every underline style shows as a plain underline.
        for (std::string_view style :
             {"uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(style, WordInfo{Word::underline});
        // Destinations whose text is not part of the body.
        for (std::string_view dest : {"aftncn",
                                      "aftnsep",
                                      "aftnsepc",
                                      "annotation",
                                      "atnauthor",
                                      "atnid",
                                      "background",
                                      "bkmkend",
                                      "bkmkstart",
                                      "colorschememapping",
                                      "datastore",
                                      "do",
                                      "docvar",
                                      "fchars",
                                      "fldinst",
                                      "filetbl",
                                      "fonttbl",
                                      "footer",
                                      "footerf",
                                      "footerl",
                                      "footerr",
                                      "footnote",
                                      "ftncn",
                                      "ftnsep",
                                      "ftnsepc",
                                      "generator",
                                      "header",
                                      "headerf",
                                      "headerl",
                                      "headerr",
                                      "info",
                                      "lchars",
                                      "latentstyles",
                                      "listoverridetable",
                                      "listpicture",
                                      "listtable",
                                      "mmathPr",
                                      "nonshppict",
                                      "objdata",
                                      "object",
                                      "pgdsctbl",
                                      "pict",
                                      "pn",
                                      "private",
                                      "revtbl",
                                      "rsidtbl",
                                      "shp",
                                      "shpinst",
                                      "stylesheet",
                                      "tc",
                                      "template",
                                      "themedata",
                                      "txe",
                                      "userprops",
                                      "wgrffmtfilter",
                                      "xe",
                                      "xmlnstbl"})
            t.emplace(dest, WordInfo{Word::skip_destination});
        return t;
    }();
    return table;
}

// Where text goes: body collects it, skip drops everything up to the group's end, colour_table
// reads only \red, \green, \blue and the ';' that ends an entry.
enum class Destination : std::uint8_t { body, skip, colour_table };

// Copied onto saved_ when a group opens and copied back when it closes, so a \b inside "{...}"
// ends at the brace.
struct GroupState {
    CharFormat chars;
    ParagraphFormat para;
    std::int32_t unicode_skip = 1;
    Destination destination = Destination::body;
};

class Reader {
public:
    Reader(std::string_view bytes, const Limits& limits) : tokens_(bytes), limits_(limits) {}

    // Runs until the tokens end or finished_ is set, by the outermost group closing or by a limit
    // being hit; finish then keeps any unfinished paragraph.
    Document read()
    {
        doc_.is_rtf = true;
        while (!finished_) {
            const Token t = tokens_.next();
            if (t.kind == Token::Kind::end)
                break;
            if (fallback_left_ > 0 && counts_as_fallback(t)) {
                --fallback_left_;
                continue;
            }
            handle(t);
        }
        finish();
        return std::move(doc_);
    }

private:
    static bool counts_as_fallback(const Token& t)
    {
        switch (t.kind) {
        case Token::Kind::text:
            // Line breaks in the file are not characters of the text.
            return t.byte != '\r' && t.byte != '\n';
        case Token::Kind::hex_byte:
        case Token::Kind::control_word:
        case Token::Kind::control_symbol:
        case Token::Kind::binary:
            return true;
        default:
            return false;
        }
    }

    // False until the first '{' has been seen, so bytes before the document's group are ignored.
    bool inside_document() const { return !saved_.empty() || unremembered_ > 0; }

    void handle(const Token& t)
    {
        switch (t.kind) {
        case Token::Kind::group_open:
            open_group();
            return;
        case Token::Kind::group_close:
            close_group();
            return;
        default:
            break;
        }
        // Inside a skipped destination only the braces matter, to find where it ends.
        if (!inside_document() || state_.destination == Destination::skip)
            return;
        switch (t.kind) {
        case Token::Kind::text:
            text_byte(t.byte);
            break;
        case Token::Kind::hex_byte:
            // The raw byte is kept in the current code page and decoded later; the colour table
            // takes no hex bytes.
            if (state_.destination == Destination::body && !is_dropped_control(t.byte))
                append_bytes(code_page_, std::string_view(reinterpret_cast<const char*>(&t.byte), 1));
            break;
        case Token::Kind::control_symbol:
            control_symbol(t.symbol);
            break;
        case Token::Kind::control_word:
            control_word(t);
            break;
        default:
            break; // \bin data is never shown
        }
    }

    // A skipped group is only counted: nothing inside it can change the shown format, so its state
    // need not be saved. Past max_remembered_depth groups are also only counted and share the
    // current state, so their format changes are not undone at their close.
    void open_group()
    {
        fallback_left_ = 0;
        flush_surrogate();
        if (state_.destination == Destination::skip) {
            ++skipped_depth_;
        } else if (saved_.size() < max_remembered_depth) {
            saved_.push_back(state_);
        } else {
            ++unremembered_;
        }
    }

    // Undoes open_group in the same order. For "{\*\x {a} b}" the '{' before \* saves the body
    // state, the inner '{' only raises skipped_depth_, its '}' lowers it, and the last '}'
    // restores the body state. saved_[0] is the state outside the document, so closing the group
    // it was saved for finishes reading.
    void close_group()
    {
        fallback_left_ = 0;
        flush_surrogate();
        if (skipped_depth_ > 0) {
            --skipped_depth_;
        } else if (unremembered_ > 0) {
            --unremembered_;
        } else if (saved_.size() > 1) {
            state_ = saved_.back();
            saved_.pop_back();
        } else {
            // The outermost group is closed (or there was none): anything after
            // it is not part of the document.
            finished_ = true;
        }
    }

    // In the colour table "\red255\green0\blue0;" appends one colour, and a bare ';' appends an
    // empty entry, the automatic colour.
    void text_byte(unsigned char c)
    {
        if (state_.destination == Destination::colour_table) {
            if (c == ';') {
                colours_.push_back(colour_set_ ? std::optional<Colour>(colour_) : std::nullopt);
                colour_ = {};
                colour_set_ = false;
            }
            return;
        }
        if (c == '\t') {
            // A tab goes in as a code point, so it is kept even in a code page whose decoder might
            // map it otherwise.
            append_code_point('\t');
            return;
        }
        if (is_dropped_control(c))
            return;
        append_bytes(code_page_, std::string_view(reinterpret_cast<const char*>(&c), 1));
    }

    void control_symbol(unsigned char c)
    {
        // \* marks the group as skipped whatever the destination word after it is, since the
        // reader knows too few destinations to keep an unknown one.
        if (c == '*') {
            state_.destination = Destination::skip;
            return;
        }
        if (state_.destination != Destination::body)
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslash are ASCII, so they go in as bytes of the current code
            // page.
            append_bytes(code_page_, std::string_view(reinterpret_cast<const char*>(&c), 1));
            break;
        case '~':
            append_code_point(0x00A0);
            break;
        case '-':
            append_code_point(0x00AD);
            break;
        case '_':
            append_code_point(0x2011);
            break;
        // A backslash before a line break in the file ends the paragraph as \par does.
        case '\r':
        case '\n':
            end_paragraph();
            break;
        default:
            break;
        }
    }

    // Looks the word up in words(); "\b" and "\b1" give on = true, "\b0" gives false. Destination
    // words come first, and inside the colour table only the three components are heeded.
    void control_word(const Token& t)
    {
        const auto& table = words();
        const auto found = table.find(t.name);
        if (found == table.end())
            return;
        const WordInfo info = found->second;
        const std::int32_t p = t.parameter;
        const bool on = !t.has_parameter || p != 0;

        if (info.word == Word::skip_destination) {
            state_.destination = Destination::skip;
            return;
        }
        if (info.word == Word::colour_table) {
            state_.destination = Destination::colour_table;
            return;
        }
        if (state_.destination == Destination::colour_table) {
            // \red300 gives 255 and \red-5 gives 0.
            const auto component = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
            switch (info.word) {
            case Word::red:
                colour_.red = component;
                colour_set_ = true;
                break;
            case Word::green:
                colour_.green = component;
                colour_set_ = true;
                break;
            case Word::blue:
                colour_.blue = component;
                colour_set_ = true;
                break;
            default:
                break;
            }
            return;
        }

        CharFormat& chars = state_.chars;
        ParagraphFormat& para = state_.para;
        switch (info.word) {
        case Word::bold:
            chars.bold = on;
            break;
        case Word::italic:
            chars.italic = on;
            break;
        case Word::underline:
            chars.underline = on;
            break;
        case Word::underline_none:
            chars.underline = false;
            break;
        case Word::font_size:
            if (t.has_parameter)
                chars.font_size = p <= 0 ? default_font_size : std::min(p, max_font_size);
            break;
        case Word::colour:
            if (t.has_parameter)
                chars.colour = p >= 0 && static_cast<std::size_t>(p) < colours_.size()
                                   ? colours_[static_cast<std::size_t>(p)]
                                   : std::nullopt;
            break;
        case Word::plain:
            // Resets only character formatting; paragraph settings stay until \pard.
            chars = CharFormat{};
            break;
        case Word::pard:
            para = ParagraphFormat{};
            break;
        case Word::align_left:
            para.alignment = Alignment::left;
            break;
        case Word::align_centre:
            para.alignment = Alignment::centre;
            break;
        case Word::align_right:
            para.alignment = Alignment::right;
            break;
        case Word::align_justify:
            para.alignment = Alignment::justify;
            break;
        case Word::left_indent:
            para.left_indent = clamp_twips(p);
            break;
        case Word::right_indent:
            para.right_indent = clamp_twips(p);
            break;
        case Word::first_indent:
            para.first_line_indent = clamp_twips(p);
            break;
        case Word::space_before:
            para.space_before = std::clamp(p, 0, max_twips);
            break;
        case Word::space_after:
            para.space_after = std::clamp(p, 0, max_twips);
            break;
        case Word::par:
            end_paragraph();
            break;
        case Word::line:
            append_code_point(line_separator);
            break;
        case Word::tab:
        case Word::cell:
            append_code_point('\t');
            break;
        case Word::character:
            append_code_point(info.character);
            break;
        case Word::unicode:
            if (t.has_parameter) {
                unicode_char(p);
                fallback_left_ = state_.unicode_skip;
            }
            break;
        case Word::unicode_skip:
            if (t.has_parameter)
                state_.unicode_skip = std::max<std::int32_t>(p, 0);
            break;
        case Word::code_page:
            // Not part of GroupState, so an \ansicpg inside a group holds after the group closes
            // too.
            if (t.has_parameter && p > 0 && p <= 65535)
                code_page_ = p;
            break;
        default:
            break;
        }
    }

    void unicode_char(std::int32_t n)
    {
        // \u takes a signed 16-bit number, so characters above U+7FFF come negative.
        const std::int64_t c = n < 0 ? std::int64_t{n} + 65536 : std::int64_t{n};
        // Only a value below -65536 lands here, since the parameter is at most 2^31 - 1 and a
        // negative one is raised by 65536.
        if (c < 0 || c > 0x10FFFF) {
            append_code_point(replacement_char);
            return;
        }
        const auto cp = static_cast<std::uint32_t>(c);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            flush_surrogate();
            high_surrogate_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (high_surrogate_ != 0) {
                const std::uint32_t joined = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (cp - 0xDC00);
                // Cleared before appending, or append_bytes would flush it as a stray replacement
                // character.
                high_surrogate_ = 0;
                append_code_point(joined);
            } else {
                append_code_point(replacement_char);
            }
            return;
        }
        append_code_point(cp);
    }

    // Called before any other text is added, so a high surrogate with no partner turns into U+FFFD
    // where it stood.
    void flush_surrogate()
    {
        if (high_surrogate_ != 0) {
            high_surrogate_ = 0;
            append_code_point(replacement_char);
        }
    }

    // Code points are stored as UTF-8 pieces, so one run may hold pieces in the file's code page
    // and in UTF-8 side by side.
    void append_code_point(std::uint32_t c)
    {
        if (state_.destination != Destination::body || is_dropped_control(c))
            return;
        append_bytes(utf8_text, tavrin::utf8(static_cast<char32_t>(c)));
    }

    // Each appended byte is reckoned as a whole line in the current font size: at \fs24 one byte
    // adds 720 twips to the height. A new run starts when the character format changes, a new
    // piece when the code page changes.
    void append_bytes(int code_page, std::string_view bytes)
    {
        if (doc_.over_limit)
            return;
        flush_surrogate();
        text_bytes_ += bytes.size();
        if (text_bytes_ > limits_.text_bytes ||
            !grow(bytes.size() * line_height_twips(state_.chars.font_size))) {
            stop_at_limit();
            return;
        }
        auto& runs = paragraph_.runs;
        if (runs.empty() || !(runs.back().format == state_.chars)) {
            if (++runs_ > limits_.runs) {
                stop_at_limit();
                return;
            }
            runs.push_back(Run{state_.chars, {}});
        }
        auto& pieces = runs.back().pieces;
        if (pieces.empty() || pieces.back().code_page != code_page)
            pieces.push_back(TextPiece{code_page, {}});
        pieces.back().bytes.append(bytes);
    }

    // The paragraph takes the paragraph and character format in force when it ends, not when it
    // began.
    void end_paragraph()
    {
        if (state_.destination != Destination::body || doc_.over_limit)
            return;
        flush_surrogate();
        if (doc_.paragraphs.size() >= limits_.paragraphs || !grow(paragraph_height(state_))) {
            stop_at_limit();
            return;
        }
        paragraph_.format = state_.para;
        paragraph_.mark_format = state_.chars;
        doc_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = Paragraph{};
    }

    // What a paragraph adds to the height beyond its text.
    static std::uint64_t paragraph_height(const GroupState& state)
    {
        const auto spacing = static_cast<std::uint64_t>(state.para.space_before) +
                             static_cast<std::uint64_t>(state.para.space_after);
        return spacing + line_height_twips(state.chars.font_size);
    }

    // False when the text would grow past the height limit.
    bool grow(std::uint64_t twips)
    {
        // The total keeps growing even when the limit is passed; stop_at_limit ends reading, so
        // nothing relies on it after that.
        height_twips_ += twips;
        return height_twips_ <= limits_.height_twips;
    }

    // The unfinished paragraph is dropped, so the document holds a prefix of whole paragraphs.
    void stop_at_limit()
    {
        doc_.over_limit = true;
        finished_ = true;
        paragraph_ = Paragraph{};
    }

    // Text after the last \par becomes a final paragraph under the same limits; after
    // stop_at_limit paragraph_ is empty and nothing is pushed.
    void finish()
    {
        if (state_.destination == Destination::body)
            flush_surrogate();
        high_surrogate_ = 0;
        if (!paragraph_.runs.empty() &&
            (doc_.paragraphs.size() >= limits_.paragraphs || !grow(paragraph_height(state_))))
            stop_at_limit();
        if (!paragraph_.runs.empty()) {
            paragraph_.format = state_.para;
            paragraph_.mark_format = state_.chars;
            doc_.paragraphs.push_back(std::move(paragraph_));
        }
    }

    Tokenizer tokens_;
    Limits limits_;
    // Counted over the whole document, not per paragraph.
    std::size_t text_bytes_ = 0;
    std::uint64_t height_twips_ = 0;
    std::size_t runs_ = 0;
    Document doc_;
    Paragraph paragraph_;
    GroupState state_;
    // The states to return to, one per open group; saved_[0] is the state
    // outside the document's group.
    std::vector<GroupState> saved_;
    // Open groups past max_remembered_depth, whose state was not saved.
    std::size_t unremembered_ = 0;
    // Groups opened inside a skipped destination; the group that started the skip is not counted
    // here.
    std::size_t skipped_depth_ = 0;
    bool finished_ = false;
    std::int32_t fallback_left_ = 0;
    // Zero means no high surrogate is waiting; zero is never a surrogate.
    std::uint32_t high_surrogate_ = 0;
    int code_page_ = default_code_page;
    // Indexed by the \cf parameter; an empty entry means the automatic colour.
    std::vector<std::optional<Colour>> colours_;
    Colour colour_;
    bool colour_set_ = false;
};

} // namespace

Token Tokenizer::next()
{
    // A loop, not recursion: a malformed escape yields no token and reading
    // goes on, however many of them follow each other.
    while (pos_ < bytes_.size()) {
        const auto c = static_cast<unsigned char>(bytes_[pos_]);
        Token t;
        switch (c) {
        case '{':
            ++pos_;
            t.kind = Token::Kind::group_open;
            return t;
        case '}':
            ++pos_;
            t.kind = Token::Kind::group_close;
            return t;
        case '\\':
            t = read_control();
            // An end token from read_control is a malformed escape, not the end of the bytes; the
            // loop reads on from where it stopped.
            if (t.kind != Token::Kind::end)
                return t;
            break;
        default:
            ++pos_;
            t.kind = Token::Kind::text;
            t.byte = c;
            return t;
        }
    }
    return Token{};
}

Token Tokenizer::read_control()
{
    ++pos_; // the backslash
    if (pos_ >= bytes_.size())
        return Token{};
    const auto c = static_cast<unsigned char>(bytes_[pos_]);
    if (is_letter(c))
        return read_control_word();
    ++pos_;
    // Both characters must be hex digits. For "\'4z" the escape yields no token and pos_ stays on
    // 'z', which is read next as text.
    if (c == '\'') {
        const int high = pos_ < bytes_.size() ? hex_value(static_cast<unsigned char>(bytes_[pos_])) : -1;
        if (high < 0)
            return Token{};
        ++pos_;
        const int low = pos_ < bytes_.size() ? hex_value(static_cast<unsigned char>(bytes_[pos_])) : -1;
        if (low < 0)
            return Token{};
        ++pos_;
        Token t;
        t.kind = Token::Kind::hex_byte;
        t.byte = static_cast<unsigned char>(high * 16 + low);
        return t;
    }
    Token t;
    t.kind = Token::Kind::control_symbol;
    t.symbol = c;
    return t;
}

// The name is the letters after the backslash, cut to max_name_length, so an overlong name matches
// no word. A '-' counts only when a digit follows it, and one space after the word is its
// delimiter and is consumed.
Token Tokenizer::read_control_word()
{
    Token t;
    t.kind = Token::Kind::control_word;
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && is_letter(static_cast<unsigned char>(bytes_[pos_])))
        ++pos_;
    t.name = bytes_.substr(start, std::min(pos_ - start, max_name_length));

    bool negative = false;
    if (pos_ + 1 < bytes_.size() && bytes_[pos_] == '-' &&
        is_digit(static_cast<unsigned char>(bytes_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    if (pos_ < bytes_.size() && is_digit(static_cast<unsigned char>(bytes_[pos_]))) {
        // Saturate rather than overflow: the magnitude never needs to exceed 2^31.
        constexpr std::int64_t limit = std::int64_t{1} << 31;
        std::int64_t magnitude = 0;
        while (pos_ < bytes_.size() && is_digit(static_cast<unsigned char>(bytes_[pos_]))) {
            // "\li99999999999" stops at 2^31 and then becomes 2147483647; a negative parameter can
            // reach -2^31, which fits.
            magnitude = std::min(limit, magnitude * 10 + (bytes_[pos_] - '0'));
            ++pos_;
        }
        t.has_parameter = true;
        t.parameter = negative ? static_cast<std::int32_t>(-magnitude)
                               : static_cast<std::int32_t>(std::min<std::int64_t>(
                                     magnitude, std::numeric_limits<std::int32_t>::max()));
    }
    if (pos_ < bytes_.size() && bytes_[pos_] == ' ')
        ++pos_;

    // \bin takes its parameter's count of bytes raw, clipped to what is left, so braces or
    // backslashes in the data never become tokens.
    if (t.name == "bin") {
        const std::size_t left = bytes_.size() - pos_;
        const std::size_t wanted = t.parameter > 0 ? static_cast<std::size_t>(t.parameter) : 0;
        const std::size_t n = std::min(wanted, left);
        t.kind = Token::Kind::binary;
        t.data = bytes_.substr(pos_, n);
        pos_ += n;
    }
    return t;
}

// Thirty twips per half-point: \fs24 gives 720, and 0 or a negative size counts as
// default_font_size.
std::uint64_t line_height_twips(int font_size)
{
    // Half-points to twips: one half-point is ten twips.
    const int size = font_size > 0 ? font_size : default_font_size;
    return std::uint64_t{30} * static_cast<std::uint64_t>(size);
}

bool looks_like_rtf(std::string_view bytes)
{
    if (bytes.substr(0, utf8_bom.size()) == utf8_bom)
        bytes.remove_prefix(utf8_bom.size());
    std::size_t i = 0;
    while (i < bytes.size() && is_blank(static_cast<unsigned char>(bytes[i])))
        ++i;
    // Case matters: "{\rtf1" matches, "{\RTF1" is read as plain text.
    return bytes.substr(i, 5) == "{\\rtf";
}

// Rejects overlong forms (0xC0 and 0xC1 leads, and the min check, so E0 80 80 fails), surrogates,
// code points past 0x10FFFF, lead bytes above 0xF4 and sequences cut short at the end.
bool is_valid_utf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t cp = 0;
        std::uint32_t min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
            min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

Document read_rtf(std::string_view bytes, const Limits& limits)
{
    return Reader(bytes, limits).read();
}

// The whole text is UTF-8 if it all validates, otherwise default_code_page. Each CR, LF or CRLF
// ends a paragraph, and dropped control bytes neither count nor appear.
Document read_plain_text(std::string_view bytes, const Limits& limits)
{
    Document doc;
    doc.is_rtf = false;
    if (bytes.empty())
        return doc;
    const bool utf8 = is_valid_utf8(bytes);
    if (utf8 && bytes.substr(0, utf8_bom.size()) == utf8_bom)
        bytes.remove_prefix(utf8_bom.size());
    const int code_page = utf8 ? utf8_text : default_code_page;

    CharFormat format;
    // Size 0 leaves the size to the display rather than setting one.
    format.font_size = 0;
    Paragraph paragraph;
    paragraph.mark_format = format;
    std::size_t text_bytes = 0;
    std::size_t runs = 0;
    // Every line in the display's own size, reckoned as the default size.
    const std::uint64_t line_twips = line_height_twips(0);
    std::uint64_t height_twips = 0;
    std::string text;
    // False, with the document marked, when one more paragraph is too many.
    auto push_paragraph = [&] {
        // Each paragraph adds one line, as each kept byte does below.
        height_twips += line_twips;
        if (!text.empty())
            ++runs;
        if (doc.paragraphs.size() >= limits.paragraphs || height_twips > limits.height_twips ||
            runs > limits.runs) {
            doc.over_limit = true;
            return false;
        }
        if (!text.empty())
            paragraph.runs.push_back(Run{format, {TextPiece{code_page, std::move(text)}}});
        text.clear();
        doc.paragraphs.push_back(std::move(paragraph));
        paragraph = Paragraph{};
        paragraph.mark_format = format;
        return true;
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            // A CRLF pair counts as one break, while a lone CR or LF each end a paragraph.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            if (!push_paragraph())
                return doc;
        } else if (!is_dropped_control(c)) {
            height_twips += line_twips;
            if (++text_bytes > limits.text_bytes || height_twips > limits.height_twips) {
                doc.over_limit = true;
                return doc;
            }
            text += static_cast<char>(c);
        }
    }
    // Always pushes a last paragraph, so "a\n" gives two paragraphs, the second empty; its result
    // is not needed because over_limit is already set on failure.
    push_paragraph();
    return doc;
}

// Empty bytes are not RTF, so they give a plain text document with no paragraphs.
Document read_document(std::string_view bytes, const Limits& limits)
{
    return looks_like_rtf(bytes) ? read_rtf(bytes, limits) : read_plain_text(bytes, limits);
}

} // namespace tavrin::rtf
