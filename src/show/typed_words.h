#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The typed words that set off an effect, in the order they are tried.
struct EasterEgg {
    const char* word;
    const char* effect;
    const char* text;
};
inline constexpr EasterEgg EASTER_EGGS[] = {
    {"circus", "confetti", "The circus is in town!"},
    {"flea", "jump_all", "We heard our name!"},
    {"bravo", "audience", "BRAVO!"},
    {"fire", "fire_burst", "FIRE!"},
    {"boom", "cannon", "KABOOM!"},
    {"magic", "rainbow", "Abracadabra!"},
    {"hello", "wave", "Hello there!"},
};

// Spots the magic words in what the user types anywhere. It keeps at most the last 20 letters,
// forgets them after 3 seconds without a new one, and never hands them out: the letters stay in
// this object and go nowhere else.
class TypedWords {
  public:
    // Letters typed this frame; the index of the first word of EASTER_EGGS now found in the
    // buffer (which is then emptied), or nothing.
    std::optional<int> add(std::string_view letters);
    // Runs the forget timer; at 0 the buffer empties.
    void forget(double dt);

    bool empty() const { return buffer_.empty(); }
    std::size_t size() const { return buffer_.size(); }

    static constexpr std::size_t kMaxLetters = 20;
    static constexpr double kForgetSeconds = 3.0;

  private:
    std::string buffer_;
    double timer_ = 0.0;
};

}  // namespace qm
