// Which acts exist, which perform, where each stands, and the occasional swap of one act for
// another under a short veil.
#include "show/roster.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "base/rng.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "show/colony.h"
#include "show/quillmarch.h"

namespace qm {

namespace {
constexpr double kMargin = 80;
constexpr double kCannonExtra = 50;
constexpr double kTransitionHalf = 0.4;  // seconds of "out", then of "in"
constexpr double kEntranceBounce = 0.6;
constexpr double kIntroSeconds = 2.5;
// When fewer than this many distinct known names are enabled, every known act is enabled instead.
constexpr std::size_t kMinActs = 3;

// The audience: groups of four spread 60 pixels, centred where two acts meet.
constexpr std::size_t kMaxAudiences = 3;
constexpr int kSpectators = 4;
constexpr double kSpectatorSpread = 60;

// This is a linear search that compares names by value.
bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// This erases only the first match, so the name must be in the list.
void remove(std::vector<std::string>& names, std::string_view name) {
    names.erase(std::find(names.begin(), names.end(), name));
}
}  // namespace

std::vector<double> act_slot_widths(double circus_width, std::span<const std::string> names) {
    const double n = static_cast<double>(names.size());
    // The extra width applies only when the cannon shares the stage; a cannon alone just gets the
    // whole share.
    const bool cannon =
        names.size() > 1 && std::find(names.begin(), names.end(), "cannon") != names.end();
    // For a 1000-pixel strip with four acts including the cannon, the share is (1000 - 160 - 50) /
    // 4 = 197.5 and the cannon gets 247.5, so the slots sum to 840, exactly the strip minus its
    // margins.
    const double share = (circus_width - 2 * kMargin - (cannon ? kCannonExtra : 0)) / n;
    std::vector<double> widths;
    for (const std::string& name : names)
        widths.push_back(cannon && name == "cannon" ? share + kCannonExtra : share);
    return widths;
}

void QuillMarch::_create_acts() {
    // The two wind-ups stand 45 pixels in from each end of the strip and 35 pixels above the
    // ground.
    wl = WindUp(45, gy - 35);
    wr = WindUp(_circus_width - 45, gy - 35);

    // The catalogue of act kinds is built once, on the first call. Each factory captures its name
    // from ALL_ACT_NAMES.
    if (_all_act_classes.empty()) {
        for (std::string_view name : ALL_ACT_NAMES)
            _all_act_classes.emplace_back(std::string(name), [name](double x, double y, double w) {
                return make_act(name, x, y, w);
            });
    }
    const auto known = [&](std::string_view name) {
        return std::any_of(_all_act_classes.begin(), _all_act_classes.end(),
                           [&](const auto& kind) { return kind.first == name; });
    };

    const json settings = _read_settings();
    // A name listed twice would put one act in two slots at once: the first mention counts.
    _enabled_act_names.clear();
    for (const std::string& name :
         setting_names(settings, "enabledActs")
             .value_or(std::vector<std::string>(ALL_ACT_NAMES.begin(), ALL_ACT_NAMES.end())))
        if (known(name) && !contains(_enabled_act_names, name)) _enabled_act_names.push_back(name);
    if (_enabled_act_names.size() < kMinActs) {
        _enabled_act_names.clear();
        for (const auto& kind : _all_act_classes)
            _enabled_act_names.push_back(kind.first);
    }

    // Acts that cannot be built stay enabled but never take the stage.
    _act_instances.clear();
    std::vector<std::string> performers;
    for (const std::string& name : _enabled_act_names) {
        const auto kind = std::find_if(_all_act_classes.begin(), _all_act_classes.end(),
                                       [&](const auto& k) { return k.first == name; });
        // Each act is built at a temporary place and width; _layout_acts gives it its real slot. A
        // factory that returns nothing leaves the name without a performer.
        if (std::unique_ptr<Act> act = kind->second(0, gy, 100)) {
            _act_instances.emplace(name, std::move(act));
            performers.push_back(name);
        }
    }

    // The wanted count is at least three and at most the number of built performers; with 4
    // performers, a setting of 5 gives 4 and a setting of 1 gives 3. The earliest names in enabled
    // order start on stage.
    const long long wanted = std::max<long long>(setting_int_or(settings, "visibleActCount"),
                                                 static_cast<long long>(kMinActs));
    const std::size_t visible = std::min(performers.size(), static_cast<std::size_t>(wanted));
    _active_act_names.assign(performers.begin(), performers.begin() + visible);
    _inactive_act_names.assign(performers.begin() + visible, performers.end());

    _layout_acts();

    _rotation_timer = 0;
    // Fractions of a minute count; nothing rotates faster than once a minute.
    _rotation_interval = 60 * std::max(1.0, setting_number_or(settings, "rotationIntervalMinutes"));

    _create_audiences();
}

void QuillMarch::_layout_acts() {
    // A pinned act that is waiting takes the place of the last act on stage. A pinned act already
    // on stage, or one in neither list, changes nothing.
    if (_pinned_act && !contains(_active_act_names, *_pinned_act) &&
        contains(_inactive_act_names, *_pinned_act) && !_active_act_names.empty()) {
        _inactive_act_names.push_back(_active_act_names.back());
        _active_act_names.pop_back();
        remove(_inactive_act_names, *_pinned_act);
        _active_act_names.push_back(*_pinned_act);
    }

    acts.clear();
    const std::vector<double> widths = act_slot_widths(_circus_width, _active_act_names);
    // Slots are laid out left to right from the margin, each starting where the previous one
    // ended.
    double x = kMargin;
    for (std::size_t i = 0; i < _active_act_names.size(); ++i) {
        Act* act = _act_instances.at(_active_act_names[i]).get();
        act->reposition(x, gy, widths[i]);
        x += widths[i];
        acts.push_back(act);
    }
}

void QuillMarch::_create_audiences() {
    auds.clear();
    // There is one group per meeting point of neighbouring acts, at most three: five acts give
    // three groups at the first three boundaries, and one act gives none.
    const std::size_t groups = acts.empty() ? 0 : std::min(kMaxAudiences, acts.size() - 1);
    for (std::size_t i = 0; i < groups; ++i) {
        const double boundary = acts[i]->x + acts[i]->w;
        // Each group starts half its spread before the boundary, so its 60 pixels are centred on
        // the boundary.
        auds.emplace_back(boundary - kSpectatorSpread / 2, gy + 2, kSpectators, kSpectatorSpread);
    }
}

void QuillMarch::_pin_act(const std::string& name) {
    _pinned_act = name;
    json settings = _read_settings();
    settings["pinnedAct"] = name;
    _write_settings(settings);
    // Pinning reflows the stage at once, because the pinned act may have just been swapped in, so
    // the audiences and the static layer follow.
    _layout_acts();
    _create_audiences();
    _static_dirty = true;
}

void QuillMarch::_unpin_act() {
    // The act stays where it is; it simply becomes a candidate for the next rotation.
    _pinned_act.reset();
    json settings = _read_settings();
    // The key is erased only from an object; other settings data is written back unchanged.
    if (settings.is_object()) settings.erase("pinnedAct");
    _write_settings(settings);
}

void QuillMarch::_update_rotation(double dt) {
    // An empty phase means idle; after that come "out" and then "in", each lasting kTransitionHalf
    // seconds.
    if (_transition_phase.empty()) {
        if (_inactive_act_names.empty()) return;  // nobody waits: the clock stands still
        _rotation_timer += dt;
        if (_rotation_timer >= _rotation_interval) {
            _rotation_timer = 0;
            _transition_phase = "out";
            _transition_timer = 0;
        }
    } else if (_transition_phase == "out") {
        _transition_timer += dt;
        if (_transition_timer < kTransitionHalf) return;
        std::vector<std::string> leaving;
        for (const std::string& name : _active_act_names)
            if (name != _pinned_act) leaving.push_back(name);
        // Without a candidate on either side, no swap happens, but the phase still moves to "in"
        // and every act bounces.
        if (!leaving.empty() && !_inactive_act_names.empty()) {
            // Both drawn, the leaving act first: the order is part of a replayable show.
            const std::string out = rng().choice(leaving);
            const std::string in = rng().choice(_inactive_act_names);
            remove(_active_act_names, out);
            _inactive_act_names.push_back(out);
            remove(_inactive_act_names, in);
            _active_act_names.push_back(in);
            _layout_acts();
            _create_audiences();
            _static_dirty = true;
        }
        _transition_phase = "in";
        _transition_timer = 0;
        // Every act on stage bounces in, and each flea says its name the first time it does.
        for (Act* act : acts) {
            act->_entrance_timer = kEntranceBounce;
            const std::string name(act->name());
            const FleaCharacter* flea = colony_entry(name);
            // insert reports true only on the first insertion, so each flea introduces itself once
            // while this set keeps its names.
            if (flea && _colony_intro_shown.insert(name).second) {
                _speech_bubbles[name] = {std::string(flea->name) + "!", kIntroSeconds};
            }
        }
    } else {
        _transition_timer += dt;
        if (_transition_timer >= kTransitionHalf) {
            // Back to idle; the rotation timer was already set to zero when "out" began.
            _transition_phase.clear();
            _transition_timer = 0;
        }
    }
}

}  // namespace qm
