// LayerLeaf: the leaves drawn over the game's background: one along the top edge and two meeting in
// the middle of the bottom edge. A plain layer; its three sprites are its children.
#pragma once

#include "engine/base/Layer.h"

class LayerLeaf : public engine::Layer {
public:
    static LayerLeaf* create();
    bool init() override;
};
