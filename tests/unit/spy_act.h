#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "fakes.h"
#include "performers/act.h"
#include "settings/settings_schema.h"
#include "show/stage.h"
#include "show/strip_layout.h"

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
    void on_input(double, Rng&) override {}
    void on_click_nearby(double, Rng&) override { ++nearby_clicks; }
    void update(const FrameContext& f) override {
        ++updates;
        clock += f.dt;
    }
    void draw(Canvas& cv, const FrameContext&, Particles&, double ground) const override {
        drawn_at.push_back(ground);
        cv.create_rectangle(x, ground - 20, x + w, ground, {.fill = "#123456", .outline = ""});
    }
    const std::string* phase_state() const override { return state ? &*state : nullptr; }
    const double* throw_boost() const override { return boost ? &*boost : nullptr; }
    double* burst() override { return fire ? &*fire : nullptr; }

    int updates = 0, repositions = 0, nearby_clicks = 0;
    double clock = 0.0;  // the act's own time: frozen while off stage
    mutable std::vector<double> drawn_at;
    std::optional<std::string> state;
    std::optional<double> boost, fire;

  private:
    std::string name_;
};

// Builds every act as a spy and keeps a handle on each by name.
struct SpyCast {
    std::map<std::string, SpyAct*, std::less<>> spies;
    ActFactory factory() {
        return [this](std::string_view name, double x, double y, double w, Rng&) {
            auto act = std::make_unique<SpyAct>(std::string(name), x, y, w);
            spies[std::string(name)] = act.get();
            return act;
        };
    }
    SpyAct& operator[](std::string_view name) { return *spies.find(name)->second; }
};

// A stage of spies on a full-HD screen, built from a settings text.
struct SpyStage {
    explicit SpyStage(const std::string& settings = "{}") : layout(1.0, 80) {
        const Settings s = settings_from(json::parse(settings));
        layout.place(s, {0, 0, 1920, 1080});
        stage.create_acts(s, *s.pinned_act, layout, bench.rng);
    }
    std::vector<std::string> on_stage() const {
        std::vector<std::string> names;
        for (const Stage::Performer* p : stage.on_stage())
            names.push_back(p->name);
        return names;
    }
    std::vector<std::string> waiting() const {
        std::vector<std::string> names;
        for (const Stage::Performer* p : stage.waiting())
            names.push_back(p->name);
        return names;
    }
    // Steps the rotation until it swaps two acts (re-laying out as the show does); false if it
    // does not within `max_frames`.
    bool until_swap(int max_frames = 5000) {
        for (int i = 0; i < max_frames; ++i) {
            const Stage::RotationStep step = stage.update_rotation(1.0 / 30, bench.rng);
            if (step.swapped) {
                stage.layout_acts(layout);
                stage.create_audiences(layout, bench.rng);
            }
            if (step.entered) return true;
        }
        return false;
    }

    StageBench bench;
    SpyCast cast;
    Stage stage{cast.factory()};
    StripLayout layout;
};

}  // namespace qm::test
