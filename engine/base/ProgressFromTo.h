// Drives a node that implements ProgressTarget from one percentage to another over a duration.
// On a node without that interface it only takes its time. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

class ProgressTarget;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;
    bool init(float duration, float fromPercentage, float toPercentage);
    friend class CreateAccess;
    float m_from = 0.0f;
    float m_to = 100.0f;
    ProgressTarget* m_progress = nullptr;
};

} // namespace engine
