#pragma once

#include <QIcon>
#include <QImage>
#include <string>

namespace qm {

// The program's own picture: a flea on a red ring with a gold rim. The same shapes give the
// tray icon, the PNG sizes of the installed icon and its scalable SVG.
QImage render_app_icon(int size);
QIcon app_icon();
std::string app_icon_svg();

}  // namespace qm
