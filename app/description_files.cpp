#include "app/description_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>

namespace tavrin {

namespace {

// Only a regular file has an end that comes: a FIFO would block the open
// until a writer comes and a device such as /dev/zero never ends. status()
// follows symbolic links, so a link is judged by what it leads to.
bool is_regular(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::status(path, ec));
}

} // namespace

std::optional<std::filesystem::path> DescriptionSearch::find(const std::string& name) const
{
    // The first place that has anything under the name decides: a FIFO, a
    // folder or an oversized file there is reported as unreadable rather than
    // passed over for another copy, which would hide it from the teacher who
    // put it there.
    for (const auto& base : bases) {
        const auto candidate = base / "inf" / name;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::status(candidate, ec)))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> read_at_most(std::istream& in, std::uintmax_t max_bytes)
{
    std::string bytes;
    std::array<char, 65536> chunk;
    while (in) {
        in.read(chunk.data(), chunk.size());
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > max_bytes)
            return std::nullopt;
        bytes.append(chunk.data(), got);
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::uintmax_t max_bytes)
{
    if (!is_regular(path))
        return std::nullopt;
    // A file that is too long is refused before a byte of it is read.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > max_bytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return read_at_most(in, max_bytes);
}

std::optional<rtf::Document> read_description(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = read_regular_file(path, max_description_file_bytes);
    if (!bytes)
        return std::nullopt;
    rtf::Document document = rtf::read_document(*bytes, description_limits);
    if (document.over_limit)
        return std::nullopt;
    return document;
}

} // namespace tavrin
