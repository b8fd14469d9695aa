// Multiplies the target's x and y scale by factors over a duration. Borrows its target.
#pragma once

#include "engine/base/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
    bool init(float duration, float factorX, float factorY);
    friend class CreateAccess;

private:
    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
};

} // namespace engine
