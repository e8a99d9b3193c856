#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"

namespace qm {

// "quillmarch-YYYYMMDD-HHMMSS" and the extension (".ps", ".png"), for a local time.
std::string screenshot_file_name(const LocalDateTime& local, std::string_view extension);

}  // namespace qm
