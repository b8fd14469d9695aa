// What a node shows a percentage with (a progress bar) implements so that ProgressTo and
// ProgressFromTo can drive it. An interface only: it owns nothing.
#pragma once

namespace engine {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    // 0..100.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

} // namespace engine
