#pragma once

#include <string>
#include <string_view>

namespace tavrin {

// A code point written as UTF-8.
std::string utf8(char32_t code_point);

// Display width of a UTF-8 text in a terminal, one column per code point.
int text_columns(std::string_view utf8_text);

} // namespace tavrin
