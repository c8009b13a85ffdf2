#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace tavrin {

// The user's guide that comes with the program, a PDF file.
inline constexpr const char* help_file_name = "tavrin-spi-sugo.pdf";

// Where an installed copy keeps its data: "share/tavrin-spi" under the prefix
// whose "bin" holds the executable, so a copy installed to any prefix finds
// its files without knowing that prefix.
std::filesystem::path installed_data_folder(const std::filesystem::path& executable_folder);

// The first folder in the list that holds the guide as a regular file.
std::optional<std::filesystem::path> find_help_file(const std::vector<std::filesystem::path>& folders);

} // namespace tavrin
