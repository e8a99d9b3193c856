// The one place that knows every act class.
#include "performers/act.h"

namespace qm {

bool is_act_name(std::string_view name) {
    for (auto n : ALL_ACT_NAMES)
        if (n == name) return true;
    return false;
}

std::unique_ptr<Act> make_act(std::string_view name, double x, double y, double w) {
    // Each act class adds its line here as it is built.
    (void)name, (void)x, (void)y, (void)w;
    return nullptr;
}

}  // namespace qm
