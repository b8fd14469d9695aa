// The random draw the core is given: a uniform whole number in the closed range [lo, hi]. In the
// game it is the engine's shared generator; tests hand in a seeded generator or a scripted sequence.
#pragma once

#include "core/FunctionRef.h"

namespace core {

using RangeDraw = FunctionRef<int(int lo, int hi)>;

} // namespace core
