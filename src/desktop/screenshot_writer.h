#pragma once

#include <QImage>
#include <filesystem>

#include "canvas/canvas.h"

namespace qm {

// The strip as the screen shows it: painted at `px_per_point` like the strip window paints it,
// and transparent wherever the strip is (the window system's key colour is not painted).
QImage paint_strip_picture(const Canvas& cv, double px_per_point);

// The two files of a screenshot: a colour PostScript page of the canvas (white where nothing is
// drawn) and the PNG of paint_strip_picture. Both are written in full to temporary files beside
// their targets before either replaces a file of its name, so a failure leaves no half file.
// False when either could not be written.
bool write_screenshot_files(const Canvas& cv, double px_per_point, const std::filesystem::path& ps,
                            const std::filesystem::path& png);

}  // namespace qm
