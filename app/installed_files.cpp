/*
 * Locates an installed copy's files: its data folder, derived from the executable's folder, and
 * the guide, the first regular file found among the given folders.
 */
#include "app/installed_files.h"

#include <system_error>

namespace tavrin {

std::filesystem::path installed_data_folder(const std::filesystem::path& executable_folder)
{
    // For example, /usr/bin gives /usr/share/tavrin-spi.
    return executable_folder.parent_path() / "share" / "tavrin-spi";
}

std::optional<std::filesystem::path> find_help_file(const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto candidate = folder / help_file_name;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

} // namespace tavrin
