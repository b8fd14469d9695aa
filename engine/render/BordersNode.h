// A node whose subtree may also be drawn over the borders beside a letterboxed design frame, such
// as something the player holds out there; the clips of its ancestors still hold. Off (the default),
// it draws as any node: inside the frame.
#pragma once

#include "engine/base/Node.h"

namespace engine {

class BordersNode : public Node {
public:
    static BordersNode* create();

    void setReachesBorders(bool reaches) {
        m_reachesBorders = reaches;
        markGraphChanged();
    }
    bool getReachesBorders() const { return m_reachesBorders; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    BordersNode() = default;
    friend class CreateAccess;

private:
    bool m_reachesBorders = false;
};

} // namespace engine
