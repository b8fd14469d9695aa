// Drives a node that implements ProgressTarget from its current percentage to a value over a
// duration. Borrows its target.
#pragma once

#include "engine/base/ProgressFromTo.h"

namespace engine {

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;

protected:
    ProgressTo() = default;
    bool init(float duration, float percentage);
    friend class CreateAccess;
};

} // namespace engine
