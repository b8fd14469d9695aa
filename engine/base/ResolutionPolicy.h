// How the design resolution is fitted to the window.
#pragma once

namespace engine {

enum class ResolutionPolicy {
    // The design height always fills the window; the width follows the window's shape and is
    // rounded up to a whole unit. No borders, no cropping beyond that fraction of a unit.
    FixedHeight,
    // The same with the roles of width and height swapped.
    FixedWidth,
    // The whole design area fits inside the window, with borders on one axis.
    ShowAll,
    // The design area is stretched to the window, each axis on its own.
    ExactFit,
    // The design area covers the window, cropped on one axis.
    NoBorder,
};

} // namespace engine
