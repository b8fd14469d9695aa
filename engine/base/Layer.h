// A full-screen node that ignores its anchor: the usual container of a screen's content. Owns its
// children like any node.
#pragma once

#include "engine/base/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;
};

} // namespace engine
