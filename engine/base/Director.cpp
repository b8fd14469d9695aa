#include "engine/base/Director.h"

#include "engine/base/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/MainThreadTasks.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Singleton.h"
#include "engine/base/TransitionScene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds up, forgiving the float noise of a quotient that is a whole number on paper.
float ceilUnits(double value) {
    return static_cast<float>(std::ceil(value - 1e-6));
}
} // namespace

Director& Director::getInstance() {
    // Kept across fresh starts and never destroyed: nodes released at process exit still reach the
    // managers.
    return *Singleton<Director, FreshStart::Keep>::getInstance();
}

Director::Director()
    : m_actionManager(std::make_unique<ActionManager>()), m_scheduler(std::make_unique<Scheduler>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene || m_nextScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_runningScene = scene;
    m_ended = false;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    Node::markGraphChanged();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_runningScene && !m_nextScene) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::setNextScene() {
    RefPtr<Scene> next(m_nextScene); // stays the pending scene while the old one exits
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    Scene* old = m_runningScene;
    // A transition takes over the old scene's exit; otherwise it happens here.
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // A scene change asked for during that exit waits for the next frame.
    if (m_nextScene == next.get()) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    next->retain();
    m_runningScene = next.get();
    if (old) old->release();
    // The incoming scene of a finished transition entered when the transition started.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    Node::markGraphChanged();
}

void Director::end() {
    m_purgeRequested = true;
}

void Director::purge() {
    m_purgeRequested = false;
    // Touches in progress are dropped without a word: no touch handler runs while tearing down.
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->cancelAllTouches();
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (Scene* scene = m_runningScene) {
        m_runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    m_actionManager->removeAll();
    m_scheduler->unscheduleAll();
    m_eventDispatcher->removeAllEventListeners();
    ReleasePool::getInstance().drain();
    m_ended = true;
}

// --- frame loop ---------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (m_purgeRequested) {
        purge();
        return;
    }
    // Work other threads handed over (a host's report) first, as one more input of the frame.
    main_thread::runTasks();
    if (m_animationRunning) {
        if (!m_paused) {
            m_actionManager->update(dt);
            m_scheduler->update(dt);
        }
        if (m_nextScene) setNextScene();
        m_totalTime += dt;
        ++m_totalFrames;
    }
    // Deferred saves reach the writer thread in the frame they were made, paused or not.
    SaveWriter::getInstance().tick(m_totalTime);
    ReleasePool::getInstance().drain();
}

Director::DecodeAhead& Director::decodeAhead() {
    static DecodeAhead decodeAhead;
    return decodeAhead;
}

void Director::setDecodeAhead(DecodeAhead decode) {
    decodeAhead() = std::move(decode);
}

void Director::drawScene(Renderer& renderer) {
    if (m_runningScene) {
        const auto visit = [&] { m_runningScene->visit(renderer, AffineTransform::kIdentity); };
        // A frame that meets pictures still to be decoded (a scene's first, the first of a
        // transition's incoming scene, a popup's) decodes them side by side, and waits for the
        // slowest instead of decoding one after another.
        if (decodeAhead())
            decodeAhead()(renderer, visit);
        else
            visit();
    }
    Node::consumeGraphChanged();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_animationInterval = seconds;
}

bool Director::isAnimating() const {
    return m_nextScene || m_purgeRequested || dynamic_cast<TransitionScene*>(m_runningScene) != nullptr ||
           (!m_paused && m_actionManager->getNumberOfActiveActions() > 0);
}

double Director::getTimeToNextWork() const {
    if (isAnimating() || main_thread::hasTasks()) return 0.0;
    if (Node::isGraphChanged()) return 0.0; // cleared by the next draw
    const double save = SaveWriter::getInstance().secondsToNextHandOver(m_totalTime);
    if (m_paused) return save;
    const double due = m_scheduler->getTimeToNextDue();
    return due < 0.0 || (save >= 0.0 && save < due) ? save : due;
}

// --- resolution ---------------------------------------------------------------------------------

void Director::setFrameSize(float widthPixels, float heightPixels) {
    m_frameSize = {std::max(0.0f, widthPixels), std::max(0.0f, heightPixels)};
    updateResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = {std::max(0.0f, width), std::max(0.0f, height)};
    m_policy = policy;
    updateResolution();
}

void Director::updateResolution() {
    const double fw = m_frameSize.width, fh = m_frameSize.height;
    const double dw = m_designSize.width, dh = m_designSize.height;
    m_visibleOrigin = Vec2::kZero;
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) {
        // Nothing to fit yet: design units are pixels.
        m_winSize = m_designSize.width > 0 ? m_designSize : m_frameSize;
        m_visibleSize = m_winSize;
        m_scaleX = m_scaleY = 1.0f;
        m_viewport = {Vec2::kZero, m_frameSize};
        Node::markGraphChanged();
        return;
    }
    double sx = fw / dw, sy = fh / dh;
    Size win = m_designSize;
    switch (m_policy) {
    case ResolutionPolicy::FixedHeight:
        sx = sy;
        win = {ceilUnits(fw * dh / fh), m_designSize.height};
        break;
    case ResolutionPolicy::FixedWidth:
        sy = sx;
        win = {m_designSize.width, ceilUnits(fh * dw / fw)};
        break;
    case ResolutionPolicy::ShowAll:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::NoBorder:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        break;
    }
    m_winSize = win;
    m_scaleX = static_cast<float>(sx);
    m_scaleY = static_cast<float>(sy);
    const float viewW = static_cast<float>(win.width * sx), viewH = static_cast<float>(win.height * sy);
    m_viewport = {static_cast<float>((fw - viewW) / 2.0), static_cast<float>((fh - viewH) / 2.0), viewW,
                  viewH};
    if (m_policy == ResolutionPolicy::FixedHeight || m_policy == ResolutionPolicy::FixedWidth) {
        m_viewport.origin = Vec2::kZero; // anchored at the top-left; the rounding spills off the far edge
    }
    if (m_policy == ResolutionPolicy::NoBorder) {
        m_visibleSize = {static_cast<float>(fw / sx), static_cast<float>(fh / sy)};
        m_visibleOrigin = {(win.width - m_visibleSize.width) / 2.0f,
                           (win.height - m_visibleSize.height) / 2.0f};
    } else {
        m_visibleSize = win;
    }
    Node::markGraphChanged();
}

Vec2 Director::convertWindowToDesign(const Vec2& pixel) const {
    const float x = (pixel.x - m_viewport.origin.x) / m_scaleX;
    const float yFromTop = (pixel.y - m_viewport.origin.y) / m_scaleY;
    return {x, m_winSize.height - yFromTop};
}

Vec2 Director::convertDesignToWindow(const Vec2& point) const {
    return {point.x * m_scaleX + m_viewport.origin.x,
            (m_winSize.height - point.y) * m_scaleY + m_viewport.origin.y};
}

void Director::reset() {
    purge();
    m_ended = false;
    m_eventDispatcher->setEnabled(true);
    m_scheduler->setTimeScale(1.0f);
    m_animationInterval = 1.0 / 60.0;
    m_animationRunning = true;
    m_paused = false;
    m_displayStats = false;
    m_windowTitle.clear();
    m_totalTime = 0.0;
    m_totalFrames = 0;
    m_frameSize = {};
    m_designSize = {};
    m_policy = ResolutionPolicy::FixedHeight;
    m_contentScaleFactor = 1.0f;
    updateResolution();
}

} // namespace engine
