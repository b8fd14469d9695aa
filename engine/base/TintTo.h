// Changes the target's colour to a value over a duration. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool init(float duration, const Color3B& color);
    friend class CreateAccess;

private:
    Color3B m_from;
    Color3B m_to;
};

} // namespace engine
