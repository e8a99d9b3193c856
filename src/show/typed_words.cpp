#include "show/typed_words.h"

#include <iterator>

#include "base/numeric.h"

namespace qm {

std::optional<int> TypedWords::add(std::string_view letters) {
    if (letters.empty()) return std::nullopt;
    buffer_ += letters;
    timer_ = kForgetSeconds;
    if (buffer_.size() > kMaxLetters) buffer_.erase(0, buffer_.size() - kMaxLetters);
    for (int i = 0; i < static_cast<int>(std::size(EASTER_EGGS)); ++i) {
        if (buffer_.find(EASTER_EGGS[i].word) != std::string::npos) {
            buffer_.clear();
            return i;
        }
    }
    return std::nullopt;
}

void TypedWords::forget(double dt) {
    timer_ = count_down(timer_, dt);
    if (timer_ <= 0.0) buffer_.clear();
}

}  // namespace qm
