// GameApp: the application object. The platform calls it once the drawing surface exists (start-up:
// frame interval, design resolution, scale rules, search path, sprite sheets, sounds, first scene)
// and when the application goes to the background or comes back. It owns nothing of its own: the
// scenes belong to the engine's director, the stores and managers are process-wide singletons.
// Destroying it writes the settings out.
#pragma once

#include "engine/base/Application.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameApp : public engine::Application {
public:
    GameApp() = default;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    // Writes the settings store out.
    ~GameApp() override;

    // Asks for 8-bit colour and alpha, 24-bit depth, 8-bit stencil, no multisampling.
    void initGLContextAttrs() override;
    // The start-up sequence; true once the first scene runs.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, writes the settings out and pauses all sound.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes all sound.
    void applicationWillEnterForeground() override;

    // Preloads every sound file the game plays; the names of those that could not be found or
    // decoded are added to `failed`.
    void preloadAllSoundEffects(std::vector<std::string>* failed = nullptr);

    // Start-up in parts, for tools and tests that need the screen without the first scene.
    // The frame interval, the design resolution and the scale rules.
    static void configureDisplay();
    // The search path and the sprite sheets; the names of sheets that could not be read (descriptor
    // or texture missing or damaged) are added to `failed`.
    static void loadSpriteSheets(std::vector<std::string>* failed = nullptr);
    // Loads the start-up fonts; the names of those that could not be read are added to `failed`.
    static void loadFonts(std::vector<std::string>* failed = nullptr);

    // The sheets, fonts and sounds of the last start-up that failed to load. Start-up goes on
    // without them and reports each on standard error ("missing or damaged resource: NAME").
    const std::vector<std::string>& getFailedResources() const { return m_failedResources; }

    // The key of encrypted texture archives: four 32-bit words written in hexadecimal or decimal,
    // separated by commas or spaces. None for an empty or malformed text.
    static std::optional<std::array<std::uint32_t, 4>> parseTextureArchiveKey(const std::string& text);
    // The key this build was configured with (none by default: the game's sheets are not encrypted).
    static std::optional<std::array<std::uint32_t, 4>> getTextureArchiveKey();

    static constexpr const char* kWindowTitle = "Quill Block Puzzle";
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 1136.0f;
    // Texture pixels per design unit of the game's pictures.
    static constexpr float kContentScaleFactor = 2.0f;
    static const std::vector<std::string>& spriteSheets();
    // The bitmap and TrueType fonts the screens use.
    static const std::vector<std::string>& fonts();

private:
    std::vector<std::string> m_failedResources;
};
