#pragma once

#include "show/quillmarch.h"

namespace qm {

// Tests only: reaches the show's components to set up the state a test wants to see drawn or
// stepped. The program itself never uses it.
class ShowInspector {
  public:
    explicit ShowInspector(QuillMarch& show) : s_(show) {}
    Effects& effects() { return s_.effects_; }
    Stage& stage() { return s_.stage_; }
    ComboMeter& combo() { return s_.combo_; }
    RhythmMeter& rhythm() { return s_.rhythm_; }
    Ambient& ambient() { return s_.ambient_; }
    Backdrop& backdrop() { return s_.backdrop_; }
    Rng& rng() { return s_.rng_; }
    void set_e(double e) { s_.e_ = e; }
    void set_now(double now) { s_.now_ = now; }
    const Canvas& draw() {
        s_.draw();
        return s_.cv_;
    }

  private:
    QuillMarch& s_;
};

}  // namespace qm
