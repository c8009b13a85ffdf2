#pragma once

#include "app/rtf_reader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// The four description texts, by file name inside the folder "inf".
inline constexpr const char* adatcsomag_file = "spi_adatcsomag.rtf";
inline constexpr const char* topologia_file = "spi_topologia.rtf";
inline constexpr const char* szimulacio_file = "spi_szimulacio.rtf";
inline constexpr const char* adatatvitelbeall_file = "spi_adatatvitelbeall.rtf";

// The largest description file the program reads. A real description is a few
// kilobytes of RTF; a word processor that embeds a picture or two (the reader
// skips pictures) still stays well below this.
inline constexpr std::uintmax_t max_description_file_bytes = std::uintmax_t{4} << 20;

// What a description may hold once read: many times a real description (fifty
// paragraphs, a hundred changes of format, a few thousand letters), and little
// enough that the text view lays out the largest such text in a fraction of a
// second. The height matters most: Qt lays out the text of a view as one page
// 8 388 607 pixels tall and never finishes a text that needs a second one,
// which freezes the window. The height reckoned (see rtf::Limits) stays under
// half of that: 2^22 pixels of 15 twips.
inline constexpr rtf::Limits description_limits{
    .paragraphs = 10000, .text_bytes = 262144, .runs = 20000, .height_twips = std::uint64_t{15} << 22};

// Where a description file is looked for, in order: the folder "inf" of each base.
// The program uses the working directory, then the executable's folder, then
// the installed data folder.
struct DescriptionSearch {
    std::vector<std::filesystem::path> bases;

    // The first base/inf/name that exists (a symbolic link counts by what it
    // leads to), of whatever type, if any.
    std::optional<std::filesystem::path> find(const std::string& name) const;
};

// The whole content of a regular file of at most max_bytes; nullopt for
// anything else: a missing or unreadable file, a folder, a FIFO, a device (also
// behind a symbolic link), or a file longer than max_bytes. Reading stops one
// byte past the limit, so a file that grows or lies about its size costs no more.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::uintmax_t max_bytes);

// At most max_bytes from a stream; nullopt when there is more, or on a read error.
std::optional<std::string> read_at_most(std::istream& in, std::uintmax_t max_bytes);

// A description as the program shows it: nullopt when the file cannot be read
// (see read_regular_file) or holds more than description_limits allow. The
// whole description is refused rather than cut: a cut text would read as if
// it were complete.
std::optional<rtf::Document> read_description(const std::filesystem::path& path);

} // namespace tavrin
