// Which acts exist, which perform, where each stands, and the occasional swap of one act for
// another under a short veil.
#include "show/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/color.h"
#include "base/numeric.h"
#include "show/colony.h"

namespace qm {

namespace {
// The gap left at each end of the strip before the first slot and after the last. It is also the x
// where layout_acts places the first act.
constexpr double kMargin = 80;
// The extra width the cannon's slot gets, taken from the other slots' equal share.
constexpr double kCannonExtra = 50;
constexpr double kTransitionHalf = 0.4;  // seconds of "out", then of "in"
// The length of an entrance bounce in seconds. draw_acts maps the remaining time onto half a sine,
// so an act rises and lands once.
constexpr double kEntranceBounce = 0.6;
constexpr double kBounceHeight = 12;
// If fewer names than this survive filtering, create_acts enables every act, and cast shows at
// least this many whenever enough exist.
constexpr std::size_t kMinActs = 3;

// The audience: groups of four spread 60 pixels, centred where two acts meet.
constexpr std::size_t kMaxAudiences = 3;
constexpr int kSpectators = 4;
constexpr double kSpectatorSpread = 60;

// A linear search of a name list; create_acts uses it to drop repeated names.
bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Searches a list of Performer pointers by name and returns an iterator into that list.
template <class List>
auto find_named(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto* p) { return p->name == name; });
}
}  // namespace

// For example, width 800 with four acts including the cannon gives share = (800 − 160 − 50) / 4 =
// 147.5, and the cannon gets 197.5, so the slots fill exactly 800 − 2·80. Without the cannon each
// slot gets 160. A lone cannon gets no extra width.
std::vector<double> act_slot_widths(double circus_width, std::span<const std::string> names) {
    const double n = static_cast<double>(names.size());
    const bool cannon =
        names.size() > 1 && std::find(names.begin(), names.end(), "cannon") != names.end();
    const double share = (circus_width - 2 * kMargin - (cannon ? kCannonExtra : 0)) / n;
    std::vector<double> widths;
    for (const std::string& name : names)
        widths.push_back(cannon && name == "cannon" ? share + kCannonExtra : share);
    return widths;
}

// An empty factory falls back to make_act, so factory_ is always callable after construction.
Stage::Stage(ActFactory factory) : factory_(std::move(factory)) {
    if (!factory_) factory_ = make_act;
}

// Searches built_ by name and returns a pointer into built_, or null if the name is absent.
Stage::Performer* Stage::find(std::string_view name) {
    for (Performer& p : built_)
        if (p.name == name) return &p;
    return nullptr;
}

// Rebuilds roster_, on_stage_ and waiting_ in enabled order. Acts already in built_ are reused
// with their state kept. A new act is built at x 0 with width 100, and layout_acts later moves it
// to its slot.
void Stage::cast(long long visible, const StripLayout& layout, Rng& rng) {
    // Acts that cannot be built stay enabled but never take the stage.
    on_stage_.clear();
    waiting_.clear();
    roster_.clear();
    for (const std::string& name : enabled_) {
        Performer* p = find(name);
        if (!p) {
            if (std::unique_ptr<Act> act = factory_(name, 0, layout.gy(), 100, rng)) {
                built_.push_back({name, std::move(act), 0.0});
                p = &built_.back();
            }
        }
        if (p) roster_.push_back(p);
    }
    // For example, with five buildable acts, visible 2 is raised to 3 and three perform while two
    // wait. Visible 9 is capped at 5, leaving nobody waiting.
    const std::size_t shown = std::min(
        roster_.size(),
        static_cast<std::size_t>(std::max<long long>(visible, static_cast<long long>(kMinActs))));
    for (std::size_t i = 0; i < roster_.size(); ++i)
        (i < shown ? on_stage_ : waiting_).push_back(roster_[i]);
}

// Takes the list as given, without the filtering and the three-act fallback of create_acts. Any
// rotation in progress is cancelled. Nothing is repositioned and no audience is rebuilt here, so
// new acts keep their x-0 placeholder until layout_acts runs.
void Stage::set_roster(const std::vector<std::string>& enabled, long long visible,
                       double interval_minutes, const StripLayout& layout, Rng& rng) {
    enabled_ = enabled;
    cast(visible, layout, rng);
    transition_phase_.clear();
    transition_timer_ = 0;
    rotation_timer_ = 0;
    rotation_interval_ = 60 * std::max(1.0, interval_minutes);
}

// Places the wind-up keys 45 px in from each end and 35 px above the ground. Clearing built_
// before cast rebuilds every act fresh, unlike set_roster.
void Stage::create_acts(const Settings& s, std::optional<std::string> pinned,
                        const StripLayout& layout, Rng& rng) {
    const int gy = layout.gy();
    wl_ = WindUp(45, gy - 35);
    wr_ = WindUp(layout.circus_width() - 45, gy - 35);
    pinned_ = std::move(pinned);

    // A name listed twice would put one act in two slots at once: the first mention counts.
    enabled_.clear();
    // Names that are not in ALL_ACT_NAMES are dropped.
    for (const std::string& name : *s.enabled_acts)
        if (std::find(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end(), name) != ALL_ACT_NAMES.end() &&
            !contains(enabled_, name))
            enabled_.push_back(name);
    if (enabled_.size() < kMinActs) enabled_.assign(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end());

    built_.clear();
    cast(*s.visible_act_count, layout, rng);

    layout_acts(layout);
    rotation_timer_ = 0;
    // Fractions of a minute count; nothing rotates faster than once a minute.
    rotation_interval_ = 60 * std::max(1.0, *s.rotation_interval_minutes);
    // Audiences come last because they read each act's x and w, which layout_acts has just set.
    create_audiences(layout, rng);
}

// Returns a copy, so callers cannot change the enabled list.
std::vector<std::string> Stage::enabled_names() const {
    return enabled_;
}

// A pinned act that is waiting swaps places with the last act on stage. Slots are then laid out
// from left to right, starting at kMargin.
void Stage::layout_acts(const StripLayout& layout) {
    if (pinned_ && find_named(on_stage_, *pinned_) == on_stage_.end() && !on_stage_.empty()) {
        if (auto it = find_named(waiting_, *pinned_); it != waiting_.end()) {
            Performer* pin = *it;
            // The pinned act is found again by name, because the push_back above can invalidate
            // the iterator it.
            waiting_.push_back(on_stage_.back());
            on_stage_.pop_back();
            waiting_.erase(find_named(waiting_, pin->name));
            on_stage_.push_back(pin);
        }
    }
    std::vector<std::string> names;
    for (const Performer* p : on_stage_)
        names.push_back(p->name);
    const std::vector<double> widths = act_slot_widths(layout.circus_width(), names);
    double x = kMargin;
    for (std::size_t i = 0; i < on_stage_.size(); ++i) {
        on_stage_[i]->act->reposition(x, layout.gy(), widths[i]);
        x += widths[i];
    }
    // The right key follows the strip's right end, or it would hang off a narrower strip.
    wr_.x = layout.circus_width() - 45;
}

// Puts one group at each boundary between neighbouring acts, at most three, shifted left by half
// the spread so that the group centres on the boundary. For example, five acts give groups at the
// first three boundaries, and a single act gives none.
void Stage::create_audiences(const StripLayout& layout, Rng& rng) {
    auds_.clear();
    const std::size_t groups =
        on_stage_.empty() ? 0 : std::min(kMaxAudiences, on_stage_.size() - 1);
    for (std::size_t i = 0; i < groups; ++i) {
        const Act& act = *on_stage_[i]->act;
        const double boundary = act.x + act.w;
        auds_.emplace_back(boundary - kSpectatorSpread / 2, layout.gy() + 2, kSpectators,
                           kSpectatorSpread, rng);
    }
}

// Cycles idle, then "out" for 0.4 s, then the swap, then "in" for 0.4 s, then idle again. The
// returned step reports whether a swap happened and whether the entrance started; entered is set
// even when no swap was possible.
Stage::RotationStep Stage::update_rotation(double dt, Rng& rng) {
    RotationStep step;
    if (transition_phase_.empty()) {
        if (waiting_.empty()) return step;  // nobody waits: the clock stands still
        rotation_timer_ += dt;
        if (rotation_timer_ >= rotation_interval_) {
            rotation_timer_ = 0;
            transition_phase_ = "out";
            transition_timer_ = 0;
        }
    } else if (transition_phase_ == "out") {
        transition_timer_ += dt;
        if (transition_timer_ < kTransitionHalf) return step;
        std::vector<Performer*> leaving;
        for (Performer* p : on_stage_)
            if (p->name != pinned_) leaving.push_back(p);
        if (!leaving.empty() && !waiting_.empty()) {
            // Both drawn, the leaving act first: the order is part of a replayable show.
            Performer* out = rng.choice(leaving);
            Performer* in = rng.choice(waiting_);
            // The act coming in joins the end of on_stage_ and the leaving act joins the end of
            // waiting_. No slot is recomputed here.
            on_stage_.erase(std::find(on_stage_.begin(), on_stage_.end(), out));
            waiting_.push_back(out);
            waiting_.erase(std::find(waiting_.begin(), waiting_.end(), in));
            on_stage_.push_back(in);
            step.swapped = true;
        }
        transition_phase_ = "in";
        transition_timer_ = 0;
        // Every act on stage bounces in.
        for (Performer* p : on_stage_)
            p->entrance_timer = kEntranceBounce;
        step.entered = true;
    } else {
        transition_timer_ += dt;
        if (transition_timer_ >= kTransitionHalf) {
            transition_phase_.clear();
            transition_timer_ = 0;
        }
    }
    return step;
}

// Only acts on stage update, so waiting acts keep their state until they return.
void Stage::update_acts(const FrameContext& f) {
    for (Performer* p : on_stage_) {
        p->act->update(f);
        p->entrance_timer = count_down(p->entrance_timer, f.dt);
    }
}

void Stage::update_windups(const FrameContext& f) {
    wl_.update(f);
    wr_.update(f);
}

void Stage::update_audiences(const FrameContext& f) {
    for (Audience& group : auds_)
        group.update(f);
}

// The act whose centre is closest to the cursor gets the strong reaction, and on a tie the first
// such act keeps it. Every act on stage then gets a mild input, both keys jolt, and every audience
// reacts and waves.
void Stage::on_click(double cursor_x, Rng& rng) {
    if (!on_stage_.empty()) {
        Act* nearest = nullptr;
        double best = std::numeric_limits<double>::infinity();
        for (Performer* p : on_stage_) {
            const double d = std::fabs(p->act->center_x() - cursor_x);
            if (d < best) best = d, nearest = p->act.get();
        }
        nearest->on_click_nearby(1.0, rng);
    }
    for (Performer* p : on_stage_)
        p->act->on_input(0.3, rng);
    jolt_keys(1.0);
    for (Audience& aud : auds_) {
        aud.on_click(rng);
        aud.trigger_wave();
    }
}

// Only the last result of on_keystroke decides whether an act counts keys, and a count of 0 counts
// nothing. The function returns how many such acts have a lift above 0.7.
int Stage::on_keystrokes(int count, Rng& rng) {
    jolt_keys(0.3 * count);
    int drumrolls = 0;
    for (Performer* p : on_stage_) {
        Act& act = *p->act;
        act.on_input(0.3 * count, rng);
        bool counts_keys = false;
        for (int i = 0; i < count; ++i)
            counts_keys = act.on_keystroke();
        if (counts_keys) {
            const double* lift = act.lift();
            if (lift && *lift > 0.7) ++drumrolls;
        }
    }
    return drumrolls;
}

void Stage::jolt_keys(double strength) {
    wl_.jolt(strength);
    wr_.jolt(strength);
}

// Every flea in every group draws its own jump height between low and high.
void Stage::audiences_jump(Rng& rng, double low, double high) {
    for (Audience& aud : auds_)
        for (auto& flea : aud.fleas)
            flea.jump = rng.uniform(low, high);
}

void Stage::audiences_cheer(Rng& rng, std::string_view sign) {
    for (Audience& aud : auds_) {
        aud.on_click(rng);
        aud.show_signs(std::string(sign));
    }
}

// Each group draws its own cheer, in the rng order of click, then sign, then the flea jumps.
void Stage::audiences_finale(Rng& rng) {
    static constexpr std::string_view kCheers[] = {"BRAVO!", "WOW!", "ENCORE!"};
    for (Audience& aud : auds_) {
        aud.on_click(rng);
        aud.show_signs(std::string(rng.choice(kCheers)));
        for (auto& flea : aud.fleas)
            flea.jump = rng.uniform(14, 22);
    }
}

// Groups that still show a sign keep it, so a combo never cuts a sign short.
void Stage::cheer_combo(Rng& rng) {
    static const std::vector<std::string> cheers = {"WOW!", "GO!", "YES!"};
    for (Audience& group : auds_)
        if (group.sign_timer <= 0) group.show_signs(rng.choice(cheers));
}

// Only firebreather acts that expose a burst value are set to 1.0.
void Stage::burst_fire() {
    for (Performer* p : on_stage_)
        if (p->name == "firebreather")
            if (double* burst = p->act->burst()) *burst = 1.0;
}

void Stage::force_fire_cannon() {
    for (Performer* p : on_stage_)
        if (p->name == "cannon") p->act->force_fire();
}

// Chains run from points 60 px in from the ends and 35 px above the ground to the outer edges of
// the first and last acts. With three or more acts, they also run to the centre of the act at
// index size/2. The colour reaches full glow at e ≥ 2/3, and the width grows from 1; for example,
// e = 0.5 gives width 2.
void Stage::draw_chain_lines(Canvas& cv, const Palette& palette, const StripLayout& layout,
                             double e) const {
    if (on_stage_.empty()) return;
    const std::string colour = blend(palette.chain, palette.glow, std::min(e * 1.5, 1.0));
    const Opt chain{.fill = colour, .width = 1.0 + trunc_int(e * 3), .dash = {4, 3}};
    const int gy = layout.gy();
    const double left = 60, right = layout.circus_width() - 60.0, top = gy - 35.0, foot = gy - 2.0;
    const Act& first = *on_stage_.front()->act;
    const Act& last = *on_stage_.back()->act;
    cv.create_line({left, top, first.x, foot}, chain);
    cv.create_line({right, top, last.x + last.w, foot}, chain);
    if (on_stage_.size() >= 3) {
        const double mid = on_stage_[on_stage_.size() / 2]->act->center_x();
        cv.create_line({left, top, mid, foot}, chain);
        cv.create_line({right, top, mid, foot}, chain);
    }
}

// The bounce lift is sin(timer/0.6·π)·12, so a timer of 0.3 lifts the act by the full 12 px. A
// name label is drawn below each act that has a colony entry.
void Stage::draw_acts(Canvas& cv, const FrameContext& f, Particles& spawn,
                      const StripLayout& layout) const {
    for (const Performer* p : on_stage_) {
        const Act& act = *p->act;
        double ground = act.y;
        if (p->entrance_timer > 0) {
            // Lifting the ground lifts the whole act; anchors that follow the slot stay put.
            ground = std::trunc(act.y -
                                std::sin(p->entrance_timer / kEntranceBounce * std::numbers::pi) *
                                    kBounceHeight);
        }
        act.draw(cv, f, spawn, ground);
        if (const FleaCharacter* flea = colony_entry(act.name())) {
            cv.create_text(act.center_x(), layout.gy() + 8, flea->name,
                           {.fill = "#8B7355", .font = Font{"", 5, false}});
        }
    }
}

// t runs over 0.4 s. In "out", the veil uses Gray75 for the first 0.2 s and then Gray50. In "in",
// it uses Gray50 and then Gray75.
void Stage::draw_rotation_veil(Canvas& cv, const StripLayout& layout) const {
    if (transition_phase_.empty()) return;
    const double t = std::min(1.0, transition_timer_ / 0.4);
    // Dense while the old acts leave, light while the new ones arrive.
    const bool early = t < 0.5;
    const bool dense = transition_phase_ == "out" ? early : !early;
    cv.create_rectangle(
        60, round_half_even(35 * layout.ui_scale()), layout.circus_width() - 60, layout.gy(),
        {.fill = "#1A0A04", .outline = "", .stipple = dense ? Stipple::Gray75 : Stipple::Gray50});
}

void Stage::draw_windups(Canvas& cv, const Palette& palette) const {
    wl_.draw(cv, palette);
    wr_.draw(cv, palette);
}

void Stage::draw_audiences(Canvas& cv, const Palette& palette) const {
    for (const Audience& group : auds_)
        group.draw(cv, palette);
}

}  // namespace qm
