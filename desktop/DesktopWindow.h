// DesktopWindow: how the game's window behaves on a desktop. The window's shape limits and its
// smallest size (where every label of the game stays readable), its icon, the game's background
// art in the borders beyond the shapes the layouts are made for, and fullscreen (F11), which is
// kept in the settings store and restored at the next launch. Stateless; it borrows the platform.
#pragma once

#include "engine/platform/sdl/SdlPlatform.h"

#include <string>

namespace desktop {

class DesktopWindow final {
public:
    // The smallest window: 9:16 at 640 pixels high, where the game's smallest text (the rate
    // request's lines) is still about eleven pixels high.
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 640;
    // The layouts are made for 9:21 (the tallest phones) to 3:4 (tablets); the background art is 3:4.
    static constexpr float kMinAspect = 9.0f / 21.0f;
    static constexpr float kMaxAspect = 3.0f / 4.0f;
    // Under the resource root: the window's icon and the backdrop of the borders.
    static constexpr const char* kIconPicture = "hd_textures/quill-block-puzzle.png";
    static constexpr const char* kBackdropPicture = "hd_textures/bg_game.png";

    // The window's configuration, titled `title`.
    static engine::SdlPlatform::Config config(const std::string& title);
    // `callbacks` with fullscreen changes stored in the settings.
    static engine::SdlPlatform::Callbacks rememberingFullscreen(engine::SdlPlatform::Callbacks callbacks);
    // After the launch (the settings are open): the icon and backdrop from `resourceRoot`, and
    // fullscreen when the player left the game so. False when a picture is missing (the window
    // then goes on without it).
    static bool dress(engine::SdlPlatform& platform, const std::string& resourceRoot);
};

} // namespace desktop
