// The root of a screen's scene graph: a node as large as the visible area that ignores its anchor.
// The Director retains the running scene; the scene owns everything below it.
#pragma once

#include "engine/base/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
};

} // namespace engine
