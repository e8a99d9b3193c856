// The compositor's share of the performers: the acts with their entrance bounce and name labels,
// and the speech bubbles above them.
#include <cmath>
#include <numbers>

#include "performers/flea.h"
#include "show/colony.h"
#include "show/hud.h"
#include "show/quillmarch.h"

namespace qm {

namespace {
constexpr double kEntranceBounce = 0.6;
constexpr double kBounceHeight = 12;
}  // namespace

void QuillMarch::_draw_acts() {
    for (Act* act : acts) {
        if (act->_entrance_timer > 0) {
            // An act reads y afresh when it draws, so lifting y for the draw lifts the whole act;
            // anchors that follow the slot stay put.
            const double ground = act->y;
            act->y = std::trunc(
                ground - std::sin(act->_entrance_timer / kEntranceBounce * std::numbers::pi) *
                             kBounceHeight);
            act->draw(cv, particles);
            act->y = ground;
        } else {
            act->draw(cv, particles);
        }
        if (const FleaCharacter* flea = colony_entry(act->name())) {
            cv.create_text(act->center_x(), gy + 8, flea->name,
                           {.fill = "#8B7355", .font = Font{"", 5, false}});
        }
    }
}

void QuillMarch::_draw_speech_bubbles() {
    for (Act* act : acts) {
        const auto bubble = _speech_bubbles.find(act->name());
        if (bubble == _speech_bubbles.end()) continue;
        if (speech_bubble_visibility(bubble->second.timer) > 0.1)
            draw_speech_bubble(cv, act->center_x(), act->y - 30, bubble->second.text);
    }
}

}  // namespace qm
