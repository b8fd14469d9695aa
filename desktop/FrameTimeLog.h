// The frame-time log of a desktop run (bench/frame_times.sh): when the environment names a file in
// QBP_FRAME_LOG, every frame's main-thread work goes there, one line a frame, with the screen and
// the popups it showed (engine/platform/FrameLog.h). The object owns the log while the run lasts.
#pragma once

#include "engine/platform/FrameLog.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace desktop {

// The variable that names the log file.
inline constexpr const char* kFrameLogVariable = "QBP_FRAME_LOG";

// The running scene and the popups shown over it, by class ("SceneGameplay PopupPause"); a
// transition as "TransitionFade SceneLoading>SceneGameplay".
std::string describeShownScreen();

// The log the environment asks for, made current; null when it asks for none. A file that cannot be
// written is said once on `err`, and the run goes on without a log.
std::unique_ptr<engine::FrameLog> openFrameLog(std::ostream& err);

} // namespace desktop
