// Runs the engine with no window: a fixed time step (1/60 s unless set), a window size in pixels
// that fixes the design resolution, injected touches and keys, and look-ups into the scene graph.
// Scenario tests and bots drive the game through it. It installs a RecordingAudioBackend as the
// current audio backend and owns it through AudioEngine; making a driver resets the Director, and
// destroying it resets the Director again and removes the audio backend. One driver at a time.
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Geometry.h"
#include "engine/base/InputKind.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"
#include "engine/base/Node.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/platform/headless/RecordingAudioBackend.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application;
class Renderer;
class Scene;

class HeadlessDriver final {
public:
    struct Config {
        // The simulated screen in pixels.
        Size framePixels{1080.0f, 1920.0f};
        // Empty: design units are pixels until the game sets its own design resolution.
        Size designSize{};
        ResolutionPolicy policy = ResolutionPolicy::FixedHeight;
        // Seconds per frame; 0 follows the Director's frame interval.
        double timeStep = 0.0;
    };

    HeadlessDriver();
    explicit HeadlessDriver(const Config& config);
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;
    ~HeadlessDriver();

    Director& director() const;
    RecordingAudioBackend& audio() const { return *m_audio; }
    // Draws every frame into `renderer` after the update (null: no drawing). Borrowed.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // --- the application ----------------------------------------------------------------------
    // Starts `app` as a platform would: context attributes, then the launch; false when the
    // launch fails. Borrowed; the background and foreground calls below go to it.
    bool launch(Application& app);
    // Sends the application to the background and back, as minimising and restoring would.
    void enterBackground();
    void enterForeground();

    // --- time ----------------------------------------------------------------------------------
    double getTimeStep() const;
    // One frame.
    void step();
    void advanceFrames(int frames);
    // As many whole frames as it takes for `seconds` to pass.
    void advanceSeconds(double seconds);
    // Steps until `condition` holds (checked before each frame); false if `maxSeconds` pass first.
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);
    // Steps until nothing animates any more (no running action, no scene change or transition);
    // false if `maxSeconds` pass first (a forever-repeating action never settles).
    bool advanceUntilSettled(double maxSeconds);
    // Seconds and frames run by this driver.
    double getTime() const { return m_time; }
    std::uint64_t getFrames() const { return m_frames; }

    // --- input (design units; several fingers by id) --------------------------------------------
    // What the touches that begin from now on are made with (a finger unless said otherwise).
    void setPointer(InputKind kind) { m_pointer = kind; }
    InputKind getPointer() const { return m_pointer; }
    void touchDown(const Vec2& location, int id = 0);
    void touchMove(const Vec2& location, int id = 0);
    void touchUp(const Vec2& location, int id = 0);
    void touchCancel(int id = 0);
    // Down, one frame, up.
    void tap(const Vec2& location, int id = 0);
    // Taps the centre of `node`'s box as it shows on screen.
    void tapNode(const Node* node, int id = 0);
    // Down at `from`, `steps` moves with a frame after each, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 10, int id = 0);
    void keyDown(KeyCode code, KeyModifiers modifiers = {});
    void keyUp(KeyCode code, KeyModifiers modifiers = {});
    // Down and up.
    void pressKey(KeyCode code, KeyModifiers modifiers = {});
    void pressBack() { pressKey(KeyCode::Back); }

    // --- the scene graph -----------------------------------------------------------------------
    Scene* getRunningScene() const;
    // The centre of `node`'s content box in world (design) coordinates.
    static Vec2 worldCenterOf(const Node* node);
    // Depth-first searches of the running scene (and of a transition's two scenes).
    Node* findByName(const std::string& name) const;
    Node* findByTag(int tag) const;
    std::vector<Node*> findAll(const std::function<bool(const Node*)>& predicate) const;
    template <class T> T* find() const {
        auto found = findAll([](const Node* n) { return dynamic_cast<const T*>(n) != nullptr; });
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <class T> std::vector<T*> findAllOf() const {
        std::vector<T*> result;
        for (Node* n : findAll([](const Node* m) { return dynamic_cast<const T*>(m) != nullptr; })) {
            result.push_back(dynamic_cast<T*>(n));
        }
        return result;
    }

    // The running scene as indented text, one node a line (class, name, tag, z-order, position,
    // visibility, running actions): for the messages of failing scenario tests.
    std::string describeTree() const;

private:
    std::vector<Node*> roots() const;

    Config m_config;
    RecordingAudioBackend* m_audio = nullptr; // owned by AudioEngine
    Renderer* m_renderer = nullptr;
    Application* m_app = nullptr;
    double m_time = 0.0;
    std::uint64_t m_frames = 0;
    InputKind m_pointer = InputKind::Finger;
};

} // namespace engine
