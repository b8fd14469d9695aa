// Changes the target's opacity to a value over a duration. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, std::uint8_t opacity);
    friend class CreateAccess;
    std::uint8_t m_from = 255;
    std::uint8_t m_to = 255;
};

} // namespace engine
