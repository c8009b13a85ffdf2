#pragma once

#include <string_view>

namespace tavrin::cli {

// What --help prints.
extern const std::string_view help_text;

} // namespace tavrin::cli
