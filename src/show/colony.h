#pragma once

#include <array>
#include <string_view>

namespace qm {

// The flea behind each act: the name on its label and in its introduction, and what it says.
struct FleaCharacter {
    std::string_view act;
    std::string_view name;
    std::array<std::string_view, 4> lines;
};

inline constexpr std::array<FleaCharacter, 7> COLONY = {{
    {"strongflea", "Pip", {"Hup!", "HEAVE!", "Grr!", "Nnngh!"}},
    {"trapeze", "Zing", {"Wheee!", "Catch me!", "Hup hup!", "Woohoo!"}},
    {"tightrope", "Nova", {"Steady...", "Easy!", "Whoa!", "Balance!"}},
    {"unicycle", "Dot", {"Zoom!", "Vroom!", "Watch this!", "Wheee!"}},
    {"cannon", "Rex", {"3..2..1!", "Fire!", "YOLO!", "Geronimo!"}},
    {"juggling", "Fizz", {"Oop!", "Got it!", "Ta-da!", "And another!"}},
    {"firebreather", "Blaze", {"Roar!", "Hot stuff!", "Feel the heat!", "Burn!"}},
}};

// The character of an act, or nullptr when the act has none.
constexpr const FleaCharacter* colony_entry(std::string_view act) {
    for (const FleaCharacter& c : COLONY)
        if (c.act == act) return &c;
    return nullptr;
}

}  // namespace qm
