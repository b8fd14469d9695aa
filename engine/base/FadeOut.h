// Fades the target to transparent over a duration, from its opacity when the fade starts.
// Borrows its target.
#pragma once

#include "engine/base/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
    bool init(float duration);
    friend class CreateAccess;
};

} // namespace engine
