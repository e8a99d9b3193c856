#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "scenery/frame_context.h"
#include "show/stage.h"
#include "show/strip_layout.h"

namespace qm {

// The little scenes that come by chance every half hour or so.
struct SurpriseEvent {
    std::string_view id;
    std::string_view label;
    double duration;
};
inline constexpr std::array<SurpriseEvent, 5> SURPRISE_EVENTS = {{
    {"curtain_call", "Curtain Call!", 3.5},
    {"high_five", "High Five!", 2.0},
    {"bird_flyby", "Visitor!", 3.0},
    {"take_a_bow", "Take a Bow!", 2.5},
    {"flea_pyramid", "Flea Pyramid!", 3.0},
}};

// The flea in the top hat who now and then walks to an act and waves.
struct Ringmaster {
    double x = 0, target_x = 0;
    double face = 1;
    double phase = 0;
    bool active = false;
    double timer = 0;
    double interval = 20;
    double wave_timer = 0;
};

// How much of a speech bubble shows for the seconds it has left: fully from 2 s up, else fading
// in over its first and out over its last half second.
double speech_bubble_visibility(double timer);

// The circus's own life between the user's bursts: idle phases, speech bubbles, surprise scenes,
// the ringmaster and the hint for newcomers.
class Ambient {
  public:
    struct SpeechBubble {
        std::string text;
        double timer = 0.0;  // seconds left
    };
    using Acts = std::vector<Stage::Performer*>;

    // The ringmaster starts in the middle of the strip.
    void start_ringmaster(const StripLayout& layout, Rng& rng);
    // The first surprise is half an hour to an hour away; the hint shows unless it has been seen.
    void start_surprises(bool seen_tutorial, Rng& rng);

    // --- frame steps ---
    void step_idle(double e, double dt);
    void step_speech(const FrameContext& f, const Acts& acts);
    // The surprise that starts this frame, if one does (the show announces it).
    std::optional<SurpriseEvent> step_surprise(const FrameContext& f);
    // True on the frame the hint ends for good (the show remembers that it was seen).
    bool step_tutorial(double e, double dt);
    void step_ringmaster(const FrameContext& f, const Acts& acts);

    // --- reactions ---
    void say(std::string_view act, std::string text, double seconds);
    // Each flea says its name the first time it bounces onto the stage.
    void introduce(const Acts& acts);

    // --- drawing ---
    void draw_ringmaster(Canvas& cv, const Palette& palette, const StripLayout& layout) const;
    void draw_speech_bubbles(Canvas& cv, const Acts& acts) const;
    void draw_surprise(Canvas& cv, const FrameContext& f, const StripLayout& layout,
                       const Acts& acts) const;
    void draw_idle(Canvas& cv, const FrameContext& f, const StripLayout& layout,
                   const Acts& acts) const;
    void draw_idle_scatter(Canvas& cv, const Palette& palette, const StripLayout& layout,
                           const Acts& acts) const;
    void draw_tutorial(Canvas& cv, const Palette& palette, const StripLayout& layout) const;

    // --- state ---
    int idle_phase() const { return idle_phase_; }
    bool idle_active() const { return idle_active_; }
    double idle_time() const { return idle_time_; }
    double idle_scatter() const { return idle_scatter_; }
    const std::map<std::string, SpeechBubble, std::less<>>& speech_bubbles() const {
        return speech_bubbles_;
    }
    const std::optional<SurpriseEvent>& surprise() const { return surprise_active_; }
    double surprise_interval() const { return surprise_interval_; }
    const Ringmaster& ringmaster() const { return ringmaster_; }
    bool tutorial_active() const { return tutorial_active_; }
    double tutorial_timer() const { return tutorial_timer_; }

  private:
    double idle_time_ = 0.0;
    bool idle_active_ = false;
    int idle_phase_ = 0;
    double idle_scatter_ = 0.0;
    std::map<std::string, SpeechBubble, std::less<>> speech_bubbles_;
    double speech_cooldown_ = 0.0;
    std::set<std::string, std::less<>> colony_intro_shown_;
    double surprise_timer_ = 0.0;
    double surprise_interval_ = 1800.0;
    std::optional<SurpriseEvent> surprise_active_;
    double surprise_elapsed_ = 0.0;
    Ringmaster ringmaster_;
    bool tutorial_active_ = true;
    double tutorial_timer_ = 0.0;
    double tutorial_duration_ = 6.0;
};

}  // namespace qm
