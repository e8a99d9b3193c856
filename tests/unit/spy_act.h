#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "performers/act.h"
#include "show/quillmarch.h"
#include "show_rig.h"

namespace qm::test {

// An act that records what the show does to it, and offers the optional members a test asks for.
class SpyAct : public Act {
  public:
    SpyAct(std::string name, double x_, double y_, double w_)
        : Act(x_, y_, w_), name_(std::move(name)) {}
    std::string_view name() const override { return name_; }
    void reposition(double x_, double y_, double w_) override {
        x = x_, y = y_, w = w_;
        ++repositions;
    }
    void on_input(double) override {}
    void on_click_nearby(double) override {}
    void update(double dt, double) override {
        ++updates;
        clock += dt;
    }
    void draw(Canvas& cv, Particles&) override {
        drawn_at.push_back(y);
        cv.create_rectangle(x, y - 20, x + w, y, {.fill = "#123456", .outline = ""});
    }
    const std::string* phase_state() const override { return state ? &*state : nullptr; }
    const double* throw_boost() const override { return boost ? &*boost : nullptr; }
    double* burst() override { return fire ? &*fire : nullptr; }

    int updates = 0, repositions = 0;
    double clock = 0.0;  // the act's own time: frozen while off stage
    std::vector<double> drawn_at;
    std::optional<std::string> state;
    std::optional<double> boost, fire;

  private:
    std::string name_;
};

// Builds the roster again from the settings file, with every act a spy.
inline void cast_spies(QuillMarch& show) {
    show._all_act_classes.clear();
    for (std::string_view name : ALL_ACT_NAMES)
        show._all_act_classes.emplace_back(std::string(name), [name](double x, double y, double w) {
            return std::make_unique<SpyAct>(std::string(name), x, y, w);
        });
    show._create_acts();
}

inline SpyAct& spy(QuillMarch& show, const std::string& name) {
    return dynamic_cast<SpyAct&>(*show._act_instances.at(name));
}

}  // namespace qm::test
