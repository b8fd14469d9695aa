// Makes the target invisible at once. Borrows its target.
#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

protected:
    Hide() = default;
    friend class CreateAccess;
};

} // namespace engine
