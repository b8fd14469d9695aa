// Waits for a duration and changes nothing; used inside sequences. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    DelayTime() = default;
    bool init(float duration);
    friend class CreateAccess;
};

} // namespace engine
