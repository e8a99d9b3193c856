#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "canvas/canvas.h"
#include "performers/act.h"
#include "performers/audience.h"
#include "performers/windup.h"
#include "scenery/frame_context.h"
#include "scenery/particles.h"
#include "settings/settings.h"
#include "show/strip_layout.h"

namespace qm {

// Builds an act by name for a slot; nullptr for a kind that cannot be built (left out of the show).
using ActFactory =
    std::function<std::unique_ptr<Act>(std::string_view name, double x, double y, double w, Rng&)>;

// Each act on stage gets an equal share of the strip between 80-pixel margins; the cannon, whose
// shot needs room to fly, gets 50 pixels more whenever it shares the stage. Widths stay
// fractional so the slots meet exactly edge to edge.
std::vector<double> act_slot_widths(double circus_width, std::span<const std::string> names);

// Which acts exist, which perform and where each stands; the occasional swap of one act for
// another under a short veil; the wind-up keys at both ends and the audience between the acts.
class Stage {
  public:
    struct Performer {
        std::string name;
        std::unique_ptr<Act> act;
        double entrance_timer = 0.0;  // seconds of the entrance bounce left
    };
    // What a frame of the rotation did.
    struct RotationStep {
        bool swapped = false;  // the acts on stage changed (the layout and big top follow)
        bool entered = false;  // every act on stage starts its entrance bounce
    };

    explicit Stage(ActFactory factory = {});

    // The enabled acts: known names in the stored order (a name listed twice counts once; fewer
    // than three left: all seven). The first `visibleActCount` (at least 3) take the stage.
    void create_acts(const Settings& s, std::optional<std::string> pinned,
                     const StripLayout& layout, Rng& rng);
    // A new roster while the show runs (the settings window): acts built before are kept, also
    // those no longer enabled, and reused when enabled again; the first `visible` enabled acts
    // take the stage, the rest wait in order; the rotation starts over at the new interval. The
    // slots and the audience follow with layout_acts and create_audiences.
    void set_roster(const std::vector<std::string>& enabled, long long visible,
                    double interval_minutes, const StripLayout& layout, Rng& rng);
    // Slots for the acts on stage (a pinned act that waits takes the last slot) and the wind-up
    // key at the right end.
    void layout_acts(const StripLayout& layout);
    // Groups of four spectators centred where two acts meet, three at most.
    void create_audiences(const StripLayout& layout, Rng& rng);
    void pin_act(const std::string& name) { pinned_ = name; }
    void unpin_act() { pinned_.reset(); }

    // --- frame steps ---
    RotationStep update_rotation(double dt, Rng& rng);
    void update_acts(const FrameContext& f);
    void update_windups(const FrameContext& f);
    void update_audiences(const FrameContext& f);

    // --- reactions ---
    // The act nearest the cursor (first on a tie) gets a strong nudge, every act a light one; the
    // keys jolt and the audience jumps and waves.
    void on_click(double cursor_x, Rng& rng);
    // Returns how many acts call for a drum roll (a strong flea lifting high).
    int on_keystrokes(int count, Rng& rng);
    void jolt_keys(double strength);
    void audiences_jump(Rng& rng, double low, double high);
    void audiences_cheer(Rng& rng, std::string_view sign);
    // The grand finale's crowd: every group jumps high holding up a cheer of its own.
    void audiences_finale(Rng& rng);
    // A building combo: groups not already holding a sign hold one up.
    void cheer_combo(Rng& rng);
    void burst_fire();
    void force_fire_cannon();

    // --- drawing ---
    void draw_chain_lines(Canvas& cv, const Palette& palette, const StripLayout& layout,
                          double e) const;
    // The acts with their entrance bounce, and each flea's name under its act.
    void draw_acts(Canvas& cv, const FrameContext& f, Particles& spawn,
                   const StripLayout& layout) const;
    void draw_rotation_veil(Canvas& cv, const StripLayout& layout) const;
    void draw_windups(Canvas& cv, const Palette& palette) const;
    void draw_audiences(Canvas& cv, const Palette& palette) const;

    // --- state ---
    const std::vector<Performer*>& on_stage() const { return on_stage_; }
    const std::vector<Performer*>& waiting() const { return waiting_; }
    // Every enabled act that performs, in the roster's order.
    const std::vector<Performer*>& roster() const { return roster_; }
    std::vector<std::string> enabled_names() const;
    const std::optional<std::string>& pinned() const { return pinned_; }
    double rotation_interval() const { return rotation_interval_; }
    double rotation_timer() const { return rotation_timer_; }
    const std::string& transition_phase() const { return transition_phase_; }
    double transition_timer() const { return transition_timer_; }
    const std::vector<Audience>& audiences() const { return auds_; }
    const WindUp& left_key() const { return wl_; }
    const WindUp& right_key() const { return wr_; }

  private:
    Performer* find(std::string_view name);
    // The performers of the enabled names (built when new), the first `visible` on stage.
    void cast(long long visible, const StripLayout& layout, Rng& rng);

    ActFactory factory_;
    std::deque<Performer> built_;  // every act built so far; kept while off the roster
    std::vector<Performer*> roster_;
    std::vector<std::string> enabled_;  // enabled names, also those that could not be built
    std::vector<Performer*> on_stage_;  // left to right
    std::vector<Performer*> waiting_;   // in the order they left
    std::optional<std::string> pinned_;
    double rotation_timer_ = 0.0;
    double rotation_interval_ = 180.0;
    std::string transition_phase_;  // "" while no rotation runs, else "out" or "in"
    double transition_timer_ = 0.0;
    WindUp wl_{45, 0}, wr_{45, 0};
    std::vector<Audience> auds_;
};

}  // namespace qm
