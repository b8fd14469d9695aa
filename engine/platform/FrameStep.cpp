/*
 * Steps the audio engine only while the director's animation runs, and the director's main loop in
 * either case.
 */
#include "engine/platform/FrameStep.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"

namespace engine {

void advanceFrame(float dt) {
    Director& director = Director::getInstance();
    if (director.isAnimationRunning()) AudioEngine::update(dt);
    director.mainLoop(dt);
}

} // namespace engine
