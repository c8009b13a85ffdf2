#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin::cli {

// What one run of the companion gives: exit status 0 with the document on
// standard output, or 2 with one line on standard error and nothing on
// standard output.
struct CliResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the companion on its arguments (without the program name).
CliResult run_cli(const std::vector<std::string_view>& args);

} // namespace tavrin::cli
