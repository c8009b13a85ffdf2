// The RTF reader on any bytes: a description file is replaceable by anyone, so
// whatever it holds, the tokenizer must walk it to the end and the reader must
// give a model the display can show as it is.
#include "app/rtf_reader.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tavrin::rtf;

namespace {

// The limits the display's arithmetic relies on: 22 inches of indent, Word's
// largest font (1638 points, in half-points).
constexpr int max_twips = 31680;
constexpr int max_half_points = 3276;

bool inside(std::string_view part, std::string_view whole)
{
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void check_tokens(std::string_view bytes)
{
    Tokenizer tokens(bytes);
    std::size_t count = 0;
    for (Token t = tokens.next(); t.kind != Token::Kind::end; t = tokens.next()) {
        ++count;
        FUZZ_REQUIRE(count <= bytes.size(), "every token takes at least one byte");
        if (t.kind == Token::Kind::control_word) {
            FUZZ_REQUIRE(!t.name.empty() && t.name.size() <= Tokenizer::max_name_length,
                         "a control word has a name of 1 to 32 letters");
            FUZZ_REQUIRE(inside(t.name, bytes), "a control word's name lies in the input");
            for (const char c : t.name)
                FUZZ_REQUIRE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'), "a name is letters only");
        }
        if (t.kind == Token::Kind::binary)
            FUZZ_REQUIRE(inside(t.data, bytes), "\\bin data lies in the input");
    }
    FUZZ_REQUIRE(tokens.at_end(), "the tokenizer only stops at the end of the input");
}

void check_char_format(const CharFormat& f, bool is_rtf)
{
    if (is_rtf)
        FUZZ_REQUIRE(f.font_size >= 1 && f.font_size <= max_half_points,
                     "an RTF font size is 0.5 to 1638 pt");
    else
        FUZZ_REQUIRE(f.font_size == 0, "plain text leaves the size to the display");
}

void check_paragraph_format(const ParagraphFormat& f)
{
    for (const int indent : {f.left_indent, f.right_indent, f.first_line_indent})
        FUZZ_REQUIRE(indent >= -max_twips && indent <= max_twips, "indents stay within 22 inches");
    for (const int space : {f.space_before, f.space_after})
        FUZZ_REQUIRE(space >= 0 && space <= max_twips, "paragraph spacing stays within 0 to 22 inches");
}

void check_piece(const TextPiece& piece)
{
    FUZZ_REQUIRE(!piece.bytes.empty(), "no empty pieces of text");
    if (piece.code_page == utf8_text)
        FUZZ_REQUIRE(is_valid_utf8(piece.bytes), "UTF-8 text is valid UTF-8");
    else
        FUZZ_REQUIRE(piece.code_page > 0 && piece.code_page <= 65535, "8-bit text names a Windows code page");
    // Control characters would become block breaks or invisible junk; in every
    // code page and in UTF-8 they are the bytes below 0x20.
    for (const char c : piece.bytes)
        FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 || c == '\t', "no control characters but the tab");
}

void check_model(const Document& doc, std::string_view bytes)
{
    FUZZ_REQUIRE(doc.is_rtf == looks_like_rtf(bytes), "RTF exactly when the file starts with {\\rtf");
    std::size_t text_bytes = 0;
    for (const Paragraph& paragraph : doc.paragraphs) {
        check_paragraph_format(paragraph.format);
        check_char_format(paragraph.mark_format, doc.is_rtf);
        for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
            const Run& run = paragraph.runs[r];
            check_char_format(run.format, doc.is_rtf);
            FUZZ_REQUIRE(!run.pieces.empty(), "no empty runs");
            FUZZ_REQUIRE(r == 0 || !(paragraph.runs[r - 1].format == run.format),
                         "neighbouring runs differ in format");
            for (std::size_t p = 0; p < run.pieces.size(); ++p) {
                check_piece(run.pieces[p]);
                FUZZ_REQUIRE(p == 0 || run.pieces[p - 1].code_page != run.pieces[p].code_page,
                             "neighbouring pieces differ in code page");
                text_bytes += run.pieces[p].bytes.size();
            }
        }
    }
    // The model grows with the file and never with its nesting or its numbers:
    // the most any escape yields is 3 bytes of UTF-8 for 2 bytes of input (\_).
    FUZZ_REQUIRE(2 * text_bytes <= 3 * bytes.size(), "the text is at most 1.5 times the input");
    FUZZ_REQUIRE(doc.paragraphs.size() <= bytes.size() + 1, "at most one paragraph per input byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_tokens(bytes);
    check_model(read_document(bytes), bytes);
    return 0;
}
