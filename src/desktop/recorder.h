#pragma once

#include "desktop/command_line.h"

namespace qm {

// Plays demo mode off screen, without global input, sound or the user's data directory, and
// writes every frame (30 per second of show time) as a PNG into the options' folder, as fast as
// the machine paints. Needs a running QGuiApplication (any platform, offscreen will do). Returns
// the process's exit status.
int record_demo(const RecordOptions& options);

}  // namespace qm
