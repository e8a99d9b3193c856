#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/rng.h"
#include "scenery/frame_context.h"

namespace qm {

class Canvas;
class Particles;

// The seven acts, in their fixed order (also the roster's default order).
inline constexpr std::array<std::string_view, 7> ALL_ACT_NAMES = {
    "tightrope", "trapeze", "cannon", "strongflea", "unicycle", "juggling", "firebreather"};

// What every act is to the show core. Acts share this contract but no implementation. Optional
// members are capability queries: an act that lacks one answers "not here" and the core skips it.
class Act {
  public:
    Act(double x_, double y_, double w_) : x(x_), y(y_), w(w_) {}
    virtual ~Act() = default;
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    // The act's name, one of ALL_ACT_NAMES; the same for every instance of a class.
    virtual std::string_view name() const = 0;

    double x;  // left edge of the slot
    double y;  // the ground line
    double w;  // slot width

    // Where the core sees the performer: name label, speech bubble, nearest act to a click.
    virtual double center_x() const { return x + w / 2; }
    // Takes a new slot and recomputes the anchors derived from it; keeps the animation state.
    virtual void reposition(double x_, double y_, double w_) = 0;
    // A general nudge from user activity; any chance it takes comes from `rng`.
    virtual void on_input(double strength, Rng& rng) = 0;
    // The act nearest to a click gets this right before that click's on_input.
    virtual void on_click_nearby(double strength, Rng& rng) = 0;
    // One frame of simulation: f.dt at most 0.1 s, f.e the energy level in [0, 1].
    virtual void update(const FrameContext& f) = 0;
    // Creates this frame's items standing on `ground` (the slot's y, lifted while the act bounces
    // in). It changes nothing of the act; its side effects are the ones its arguments name: the
    // particles it spawns and the draws from the frame's generator.
    virtual void draw(Canvas& cv, const FrameContext& f, Particles& spawn, double ground) const = 0;

    // --- optional members ---
    // The trapeze's state name; nullptr for acts without one.
    virtual const std::string* phase_state() const { return nullptr; }
    // The cannon fires at once (typed word "boom"); returns false for acts that cannot.
    virtual bool force_fire() { return false; }
    // Called once per new key by acts that count keystrokes; returns false when not supported.
    virtual bool on_keystroke() { return false; }
    // The strong flea's lift in [0, 1]; nullptr when the act has none.
    virtual const double* lift() const { return nullptr; }
    // The juggler's throw boost; nullptr when the act has none.
    virtual const double* throw_boost() const { return nullptr; }
    // The fire-breather's burst, read and written by the core; nullptr when the act has none.
    virtual double* burst() { return nullptr; }
};

// A new act of the named kind in its initial state for the slot, or nullptr for an unknown name.
// Acts that start with a random touch draw it from `rng`.
std::unique_ptr<Act> make_act(std::string_view name, double x, double y, double w, Rng& rng);

}  // namespace qm
