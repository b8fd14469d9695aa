// Fades the target to full opacity over a duration, from its opacity when the fade starts.
// Borrows its target.
#pragma once

#include "engine/base/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
    bool init(float duration);
    friend class CreateAccess;
};

} // namespace engine
