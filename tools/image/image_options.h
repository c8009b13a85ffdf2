#pragma once

// Reading the command line of the picture tool. It takes the companion's
// commands and options, so a teacher's script can ask both for the same
// simulation; this part is plain logic, the drawing is the program's own.
#include "views/chart_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::image {

inline constexpr std::string_view program = "tavrin-spi-image";

// What help prints.
extern const std::string_view help_text;

enum class PictureFormat { png, svg };

// A picture to draw: the chart with its traces and title, and where to.
struct PictureRequest {
    ChartModel chart;
    PictureFormat format = PictureFormat::png;
    std::string path;
};

// What the arguments ask for: a picture, or a text to print (help, version)
// with status 0, or bad input: status 2, one line for standard error.
struct ImageRun {
    int status = 0;
    std::string out;
    std::string err;
    std::optional<PictureRequest> picture;
};

ImageRun read_image_run(const std::vector<std::string_view>& args);

} // namespace tavrin::image
