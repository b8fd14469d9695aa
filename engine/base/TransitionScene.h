// The base of scene transitions: a scene that plays for a duration between the outgoing scene
// (the one running when it was made) and the incoming one, with input switched off throughout.
// Retains both scenes and draws them itself (they are not its children). Order of the hooks: when
// the transition starts, the outgoing scene hears onExitTransitionDidStart and the incoming scene
// enters; when it ends, the outgoing scene exits (and is cleaned up) and the incoming one hears
// onEnterTransitionDidFinish, then becomes the running scene. A subclass animates in onEnter and
// calls finish() when done.
#pragma once

#include "engine/base/Scene.h"

#include <functional>

namespace engine {

class TransitionScene : public Scene {
public:
    // Paints a colour over the design area; set by the drawing backend so transitions that fade
    // through a colour can show it.
    using OverlayPainter = std::function<void(Renderer&, const Rect& area, const Color4B& color)>;
    static void setOverlayPainter(OverlayPainter painter);
    static const OverlayPainter& getOverlayPainter() { return overlayPainter(); }

    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // Takes the running scene as the outgoing one; false without an incoming scene.
    virtual bool initWithDuration(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Hands over to the incoming scene at the end of this frame; later calls do nothing.
    void finish();
    bool isFinished() const { return m_finished; }

    float getDuration() const { return m_duration; }
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }

protected:
    // Draws the incoming scene over the outgoing one when true (the default).
    void setInSceneOnTop(bool onTop) { m_inSceneOnTop = onTop; }
    // Paints `color` over the visible area through the overlay painter, if one is set.
    void paintOverlay(Renderer& renderer, const Color4B& color) const;

private:
    static OverlayPainter& overlayPainter();

    float m_duration = 0.0f;
    Scene* m_inScene = nullptr;  // retained
    Scene* m_outScene = nullptr; // retained
    bool m_inSceneOnTop = true;
    bool m_finished = false;
};

} // namespace engine
