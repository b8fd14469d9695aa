/*
 * Stands in for a platform's main loop: the caller decides when each frame runs, and input goes
 * straight to the Director's event dispatcher between frames. Every way of advancing time ends in
 * step(), which updates the engine, draws if a renderer is set, then moves the driver's own clock.
 * Gestures such as tap and drag mix dispatcher calls with steps. Look-ups and the text dump start
 * from the same list of root nodes, so they cover the same scenes.
 */
#include "engine/platform/headless/HeadlessDriver.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionScene.h"
#include "engine/platform/FrameStep.h"
#include "engine/platform/headless/RecordingAudioBackend.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace engine {

namespace {
// Pre-order: a node comes before its children, and siblings keep their getChildren() order. The
// single-node look-ups rely on this when they take the first match.
void collect(Node* node, const std::function<bool(const Node*)>& predicate, std::vector<Node*>& out) {
    if (predicate(node)) out.push_back(node);
    for (Node* child : node->getChildren())
        collect(child, predicate, out);
}
} // namespace

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Config{}) {}

HeadlessDriver::HeadlessDriver(const Config& config) : m_config(config) {
    Director& d = Director::getInstance();
    d.reset();
    d.setFrameSize(config.framePixels.width, config.framePixels.height);
    // Both sides must be positive; otherwise the configured policy is not applied either.
    if (config.designSize.width > 0.0f && config.designSize.height > 0.0f) {
        d.setDesignResolutionSize(config.designSize.width, config.designSize.height, config.policy);
    }
    auto audio = std::make_unique<RecordingAudioBackend>();
    // Taken before the move below, which leaves `audio` null.
    m_audio = audio.get();
    AudioEngine::setBackend(std::move(audio));
}

HeadlessDriver::~HeadlessDriver() {
    Director::getInstance().reset();
    AudioEngine::setBackend(nullptr);
}

Director& HeadlessDriver::director() const {
    return Director::getInstance();
}

bool HeadlessDriver::launch(Application& app) {
    // Kept even when the launch returns false, so background and foreground calls still reach the
    // app.
    m_app = &app;
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

void HeadlessDriver::enterBackground() {
    if (m_app) m_app->applicationDidEnterBackground();
}

void HeadlessDriver::enterForeground() {
    if (m_app) m_app->applicationWillEnterForeground();
}

double HeadlessDriver::getTimeStep() const {
    return m_config.timeStep > 0.0 ? m_config.timeStep : director().getAnimationInterval();
}

void HeadlessDriver::step() {
    const float dt = static_cast<float>(getTimeStep());
    Director& d = director();
    advanceFrame(dt);
    // Asked after the update, which may itself have ended the Director. Time and the frame count
    // advance whether or not anything is drawn.
    if (m_renderer && !d.isEnded()) d.drawScene(*m_renderer);
    m_time += dt;
    ++m_frames;
}

void HeadlessDriver::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        step();
}

void HeadlessDriver::advanceSeconds(double seconds) {
    if (seconds <= 0.0) return;
    // Rounds up: 0.25 s at a step of 0.1 s gives 3 frames. The small subtraction stops a quotient
    // such as 30.0000001, really 30, from costing an extra frame.
    const double frames = std::ceil(seconds / getTimeStep() - 1e-6);
    advanceFrames(static_cast<int>(frames));
}

bool HeadlessDriver::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = m_time + maxSeconds;
    while (!condition()) {
        // Reached only after the condition has failed, so the state left by the last frame is
        // still tested before giving up. With `maxSeconds` 0 the condition is tested once and no
        // frame runs.
        if (m_time >= end - 1e-9) return false;
        step();
    }
    return true;
}

bool HeadlessDriver::advanceUntilSettled(double maxSeconds) {
    return advanceUntil([this] { return !director().isAnimating(); }, maxSeconds);
}

void HeadlessDriver::touchDown(const Vec2& location, int id) {
    director().getEventDispatcher().touchDown(id, location, m_pointer);
}
void HeadlessDriver::touchMove(const Vec2& location, int id) {
    director().getEventDispatcher().touchMove(id, location);
}
void HeadlessDriver::touchUp(const Vec2& location, int id) {
    director().getEventDispatcher().touchUp(id, location);
}

void HeadlessDriver::touchCancel(int id) {
    director().getEventDispatcher().touchCancel(id);
}

// No frame runs after the release; step again to see effects that need an update.
void HeadlessDriver::tap(const Vec2& location, int id) {
    touchDown(location, id);
    step();
    touchUp(location, id);
}

Vec2 HeadlessDriver::worldCenterOf(const Node* node) {
    if (!node) return Vec2::kZero;
    const Size& size = node->getContentSize();
    // The centre is taken in the node's own space, (100, 50) for a 200 × 100 box, and then
    // converted to world space.
    return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

void HeadlessDriver::tapNode(const Node* node, int id) {
    // Checked here because worldCenterOf() turns null into the zero point, which would then be
    // tapped.
    if (node) tap(worldCenterOf(node), id);
}

void HeadlessDriver::drag(const Vec2& from, const Vec2& to, int steps, int id) {
    touchDown(from, id);
    step();
    // At least one move, which also keeps the division below from being by zero.
    const int count = steps < 1 ? 1 : steps;
    for (int i = 1; i <= count; ++i) {
        // Ends at exactly 1, so the last move lands on `to`: 4 steps from x = 0 to 100 visit 25,
        // 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        touchMove(from + (to - from) * t, id);
        step();
    }
    touchUp(to, id);
}

void HeadlessDriver::keyDown(KeyCode code, KeyModifiers modifiers) {
    director().getEventDispatcher().keyDown(code, modifiers);
}
void HeadlessDriver::keyUp(KeyCode code, KeyModifiers modifiers) {
    director().getEventDispatcher().keyUp(code, modifiers);
}

// Unlike tap(), runs no frame between down and up.
void HeadlessDriver::pressKey(KeyCode code, KeyModifiers modifiers) {
    keyDown(code, modifiers);
    keyUp(code, modifiers);
}

Scene* HeadlessDriver::getRunningScene() const {
    return director().getRunningScene();
}

std::vector<Node*> HeadlessDriver::roots() const {
    std::vector<Node*> result;
    Scene* scene = getRunningScene();
    if (!scene) return result;
    result.push_back(scene);
    // The transition comes first, then the outgoing scene, then the incoming one, so a name found
    // in both scenes resolves to the outgoing one.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        result.push_back(transition->getOutScene());
        result.push_back(transition->getInScene());
    }
    return result;
}

std::vector<Node*> HeadlessDriver::findAll(const std::function<bool(const Node*)>& predicate) const {
    std::vector<Node*> found;
    for (Node* root : roots())
        collect(root, predicate, found);
    return found;
}

namespace {
std::string className(const Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangled name is allocated with malloc, hence `free` as the deleter. If demangling
    // fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// A child of a root might read `  engine::Node "hud" tag=3 z=1 at (10, 20) hidden actions=2`;
// name, tag, hidden and actions appear only when they apply.
void describe(const Node* node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << className(node);
    if (!node->getName().empty()) out << " \"" << node->getName() << '"';
    if (node->getTag() != Node::kInvalidTag) out << " tag=" << node->getTag();
    out << " z=" << node->getLocalZOrder() << " at (" << node->getPositionX() << ", " << node->getPositionY()
        << ")";
    if (!node->isVisible()) out << " hidden";
    if (const std::size_t actions = node->getNumberOfRunningActions()) out << " actions=" << actions;
    out << '\n';
    for (const Node* child : node->getChildren())
        describe(child, depth + 1, out);
}
} // namespace

std::string HeadlessDriver::describeTree() const {
    std::ostringstream out;
    for (const Node* root : roots())
        describe(root, 0, out);
    return out.str();
}

Node* HeadlessDriver::findByName(const std::string& name) const {
    // An empty name matches the first unnamed node.
    auto found = findAll([&](const Node* n) { return n->getName() == name; });
    return found.empty() ? nullptr : found.front();
}

Node* HeadlessDriver::findByTag(int tag) const {
    auto found = findAll([&](const Node* n) { return n->getTag() == tag; });
    return found.empty() ? nullptr : found.front();
}

} // namespace engine
