// One frame of the engine as every frame driver (the window's, the headless one, the browser's) runs
// it: the sound backend's clock first, so the finish call-backs of sounds that ended run before the
// frame's actions and schedules, then the director's frame. Neither the director nor the audio
// player knows of the other; this is where the two meet.
#pragma once

namespace engine {

// Advances the frame by `dt` seconds. The sound clock stands still while the frame loop is stopped
// (the application is in the background), as the director's actions do.
void advanceFrame(float dt);

} // namespace engine
