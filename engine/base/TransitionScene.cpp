/*
 * Keeps two scenes alive while it runs as a scene itself, and passes the enter, exit and cleanup
 * hooks on to them because they are not its children. Initialisation picks the outgoing scene,
 * onEnter and onExit switch input off and on, and finish hands the incoming scene to the director.
 * The overlay painter is one function shared by all transitions.
 */
#include "engine/base/TransitionScene.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

#include <algorithm>

namespace engine {

TransitionScene::OverlayPainter& TransitionScene::overlayPainter() {
    static OverlayPainter painter;
    return painter;
}

void TransitionScene::setOverlayPainter(OverlayPainter painter) {
    overlayPainter() = std::move(painter);
}

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createAndInitWith<TransitionScene>(&TransitionScene::initWithDuration, duration, scene);
}

TransitionScene::~TransitionScene() {
    if (m_inScene) m_inScene->release();
    if (m_outScene) m_outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    m_duration = std::max(0.0f, duration);
    scene->retain();
    m_inScene = scene;
    m_outScene = Director::getInstance().getRunningScene();
    // With nothing running, or when asked to go to the scene already running, an empty scene
    // stands in, so the exit and cleanup hooks never hit the incoming scene by way of m_outScene.
    if (!m_outScene || m_outScene == m_inScene) m_outScene = Scene::create();
    m_outScene->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    m_outScene->onExitTransitionDidStart();
    // A scene that already runs must not enter a second time.
    if (!m_inScene->isRunning()) m_inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getEventDispatcher().setEnabled(true);
    if (m_outScene->isRunning()) m_outScene->onExit();
    // The incoming scene is not exited here: it goes on running when the director takes it over.
    m_inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Both scenes are missing when the transition never initialised.
    if (m_outScene) m_outScene->cleanup();
    // Replaced before it finished: the incoming scene will never run, so it leaves too.
    const Director& director = Director::getInstance();
    // After finish() the director holds the incoming scene as the next or running one, and it must
    // be left alone. Only a scene the director has dropped is exited and cleaned up.
    if (m_inScene && m_inScene->isRunning() && m_inScene != director.getNextScene() &&
        m_inScene != director.getRunningScene()) {
        m_inScene->onExit();
        m_inScene->cleanup();
    }
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Whatever is visited second covers the first.
    Scene* first = m_inSceneOnTop ? m_outScene : m_inScene;
    Scene* second = m_inSceneOnTop ? m_inScene : m_outScene;
    first->visit(renderer, nodeToWorld);
    second->visit(renderer, nodeToWorld);
}

void TransitionScene::finish() {
    if (m_finished) return;
    m_finished = true;
    // A subclass may have hidden the incoming scene, as the fade does, and nothing later would
    // show it again.
    m_inScene->setVisible(true);
    Director::getInstance().replaceScene(m_inScene);
}

void TransitionScene::paintOverlay(Renderer& renderer, const Color4B& color) const {
    const OverlayPainter& painter = overlayPainter();
    if (!painter || color.a == 0) return;
    const Director& director = Director::getInstance();
    painter(renderer, Rect{director.getVisibleOrigin(), director.getVisibleSize()}, color);
}

} // namespace engine
