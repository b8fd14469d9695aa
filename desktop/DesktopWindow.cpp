/*
 * Builds the window's configuration before it opens, wraps the callbacks for the launch so that a
 * fullscreen change is stored, and dresses the window afterwards, when the stored flag can be read
 * back.
 */
#include "desktop/DesktopWindow.h"

#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

#include <filesystem>

namespace desktop {

engine::SdlPlatform::Config DesktopWindow::config(const std::string& title) {
    engine::SdlPlatform::Config config;
    config.title = title;
    config.requireDisplay = true;
    config.minWidth = kMinWidth;
    config.minHeight = kMinHeight;
    config.minAspect = kMinAspect;
    config.maxAspect = kMaxAspect;
    return config;
}

engine::SdlPlatform::Callbacks
DesktopWindow::rememberingFullscreen(engine::SdlPlatform::Callbacks callbacks) {
    callbacks.fullscreenChanged = [](bool fullscreen) {
        storage::storeFlag(storage::settings::kDesktopFullscreen, fullscreen);
    };
    return callbacks;
}

bool DesktopWindow::dress(engine::SdlPlatform& platform, const std::string& resourceRoot) {
    const std::filesystem::path root(resourceRoot);
    bool complete = platform.setWindowIcon((root / kIconPicture).string());
    // The call stands left of the && so that a missing icon does not keep the backdrop from being
    // set.
    complete = platform.setBackdrop((root / kBackdropPicture).string()) && complete;
    if (storage::readFlag(storage::settings::kDesktopFullscreen)) platform.setFullscreen(true);
    return complete;
}

} // namespace desktop
