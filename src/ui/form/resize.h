#pragma once
// How the main window rearranges its lower part when its size changes, worked out in twips
// with no window involved.
#include <array>

#include "ui/form/layout.h"

namespace velk::ui {

enum class WindowState { Normal, Minimised, Maximised };

struct TwipSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipSize&) const = default;
};

// The smallest outer size a normal window is allowed.
inline constexpr TwipSize kMinOuterSize{9750, 7000};

// The outer size the program gives the window: a normal window too small is grown to the
// minimum, height and width each on their own; a minimised or maximised one keeps its size.
TwipSize heldOuterSize(WindowState state, TwipSize outer);

struct Placed {
    const char* name;
    Twips place;
};

// The body editor and the seven controls that follow the window's edges, for an inner area of
// `inner`. The body never gets a negative size, however small the area.
std::array<Placed, 8> placesFor(TwipSize inner);

}  // namespace velk::ui
