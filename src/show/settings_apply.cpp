// The settings window's values: what it opens with, and what "Save" does with them.
#include "show/quillmarch.h"

namespace qm {

SettingsForm QuillMarch::settings_form() const {
    return {};
}

void QuillMarch::apply_settings_form(const SettingsForm&) {}

std::array<std::string, 7> QuillMarch::reset_stats() {
    return {};
}

}  // namespace qm
