// Makes the target visible at once. Borrows its target.
#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

protected:
    Show() = default;
    friend class CreateAccess;
};

} // namespace engine
