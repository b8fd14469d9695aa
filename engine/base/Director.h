// The engine's conductor: the running scene and the change to the next one, the frame step that
// runs actions and schedules, the design resolution and how it maps to the window, and the frame
// loop's on/off switch. Process-wide, main thread only. It owns the action manager, the scheduler
// and the event dispatcher, and retains the running scene (and a scene waiting to replace it).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/base/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director final {
public:
    static Director& getInstance();

    ActionManager& getActionManager() { return *m_actionManager; }
    Scheduler& getScheduler() { return *m_scheduler; }
    EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }

    // --- scenes --------------------------------------------------------------------------------
    Scene* getRunningScene() const { return m_runningScene; }
    // Makes `scene` the running scene at once when none runs (it enters now); otherwise the same
    // as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of the current frame: the old one exits and is cleaned
    // up, the new one enters. When `scene` is a transition, the transition decides the order.
    void replaceScene(Scene* scene);
    // The scene waiting to replace the running one (also while the running one exits).
    Scene* getNextScene() const { return m_nextScene; }
    // Ends the engine at the end of the frame: the running scene exits and everything is dropped.
    void end();
    bool isEnded() const { return m_ended; }

    // --- frame loop ----------------------------------------------------------------------------
    // One frame: actions, then schedules, then a pending scene change, then the release pool.
    void mainLoop(float dt);
    // Draws the running scene (and a transition's two scenes) from the identity transform, through
    // the decode-ahead hook when one is set.
    void drawScene(Renderer& renderer);
    // How the render layer draws a frame (see Renderer::decodeAhead): it runs `visit`, the scene's
    // drawing, so as to decode the pictures still to be decoded that the frame needs side by side.
    using DecodeAhead = std::function<void(Renderer&, const std::function<void()>& visit)>;
    static void setDecodeAhead(DecodeAhead decode);

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    // Stops and restarts the frame loop: while stopped, frames move nothing.
    void stopAnimation() { m_animationRunning = false; }
    void startAnimation() { m_animationRunning = true; }
    bool isAnimationRunning() const { return m_animationRunning; }
    // Pauses actions and schedules but keeps drawing.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    double getTotalTime() const { return m_totalTime; }
    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    // The window's title, for backends that have one.
    void setWindowTitle(const std::string& title) { m_windowTitle = title; }
    const std::string& getWindowTitle() const { return m_windowTitle; }
    bool isDisplayStats() const { return m_displayStats; }

    // True while actions run, a scene change is pending or a transition plays.
    bool isAnimating() const;
    // Seconds the loop may sleep before something is due: 0 when animating or the scene graph
    // changed since the last draw, negative when nothing at all is scheduled.
    double getTimeToNextWork() const;

    // --- resolution ----------------------------------------------------------------------------
    // The window's size in pixels.
    void setFrameSize(float widthPixels, float heightPixels);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The window in design units (what scenes and layers are sized to).
    const Size& getWinSize() const { return m_winSize; }
    const Size& getVisibleSize() const { return m_visibleSize; }
    const Vec2& getVisibleOrigin() const { return m_visibleOrigin; }
    // Pixels per design unit on each axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area's bottom-left corner lands in the window, in pixels from the top-left,
    // and its size in pixels.
    const Rect& getViewportInPixels() const { return m_viewport; }
    // Window pixels (top-left origin, y down) to design units (bottom-left origin, y up), and back.
    Vec2 convertWindowToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToWindow(const Vec2& point) const;

    // Texture pixels per design unit (the game draws its pictures at 2).
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor > 0.0f ? factor : 1.0f; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    // Drops every scene, action, schedule, listener and pending object and restores the defaults.
    // For shutdown and for tests that need a fresh engine.
    void reset();

private:
    friend class Singleton<Director, FreshStart::Keep>;
    Director();
    void setNextScene();
    void purge();
    void updateResolution();
    static DecodeAhead& decodeAhead();

    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;

    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    bool m_purgeRequested = false;
    bool m_ended = false;

    double m_animationInterval = 1.0 / 60.0;
    bool m_animationRunning = true;
    bool m_paused = false;
    bool m_displayStats = false;
    std::string m_windowTitle;
    double m_totalTime = 0.0;
    std::uint64_t m_totalFrames = 0;

    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedHeight;
    Size m_winSize;
    Size m_visibleSize;
    Vec2 m_visibleOrigin;
    Rect m_viewport;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_contentScaleFactor = 1.0f;
};

} // namespace engine
