// tavrin-spi-cli: the simulations of ZEPRA TAVRIN-SPI without the window,
// written as JSON, text waveforms or a value change dump.
#include "tools/cli/cli_commands.h"
#include "tools/cli/cli_options.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace tavrin::cli;
    const CliResult result = run_cli({argv + 1, argv + argc});
    if (result.status != 0) {
        std::fputs(result.err.c_str(), stderr);
        return result.status;
    }
    if (std::fwrite(result.out.data(), 1, result.out.size(), stdout) != result.out.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write to standard output\n", program.data());
        return 1;
    }
    return 0;
}
