// Reactions to input. The show's visible answers to a click, keys, fast mouse movement and typed
// words build on the effects and performers; until those exist, a reaction records what the
// combo counter needs.
#include <algorithm>

#include "app/quillmarch.h"
#include "sound/sound_engine.h"

namespace qm {

void QuillMarch::_on_click() {
    sound->play("cannon");
    _combo_inputs.push_back(now);
}

void QuillMarch::_on_keystrokes(int count) {
    sound->play("tick");
    for (int i = 0; i < count; ++i)
        _combo_inputs.push_back(now);
}

void QuillMarch::_on_mouse_move(double speed) {
    (void)speed;
}

void QuillMarch::_trigger_easter_egg(int egg_index) {
    (void)egg_index;
}

void QuillMarch::_trigger_grand_finale() {
    sound->play("applause");
    energy->val = std::min(energy->val + 40.0, energy->max_v);
}

}  // namespace qm
