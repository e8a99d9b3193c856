#include "performers/act_clock.h"

#include <chrono>
#include <utility>

namespace qm {

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double act_clock_now() {
    if (const auto& s = source()) return s();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void set_act_clock(std::function<double()> s) {
    source() = std::move(s);
}

}  // namespace qm
