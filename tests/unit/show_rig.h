#pragma once

#include <memory>

#include "fakes.h"
#include "show/quillmarch.h"

namespace qm::test {

// Takes every act and audience off stage, for checks of what the frame does around them: the acts
// draw, spawn particles and cue sounds of their own.
inline void empty_stage(QuillMarch& show) {
    show._active_act_names.clear();
    show._inactive_act_names.clear();
    show.acts.clear();
    show.auds.clear();
}

// A show on fakes, with a private home folder, driven frame by frame.
struct ShowRig {
    TempHome home;
    FakeProbes probes;
    FakeClock clock;
    FakeHost host;
    std::unique_ptr<QuillMarch> show;

    QuillMarch& start(double scale = 1.0) {
        show = std::make_unique<QuillMarch>(ShowEnvironment{probes, clock, host, scale});
        return *show;
    }
    void frame(double seconds = 1.0 / 30.0) {
        clock.t += seconds;
        show->_tick();
    }
};

}  // namespace qm::test
