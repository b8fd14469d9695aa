// GameApp: the application object. The platform calls it once the drawing surface exists (start-up:
// frame interval, design resolution, scale rules, search path, sprite sheets, sounds, first scene)
// and when the application goes to the background or comes back. It owns nothing of its own: the
// scenes belong to the engine's director, the stores and managers are process-wide singletons.
// Destroying it writes the settings out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameApp {
public:
    // What the drawing surface should offer.
    struct GLContextAttrs {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
        bool multisampling = false;
    };

    GameApp() = default;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    // Writes the settings store out.
    virtual ~GameApp();

    virtual void initGLContextAttrs();
    // The start-up sequence; true once the first scene runs.
    virtual bool applicationDidFinishLaunching();
    // Stops the frame loop, writes the settings out and pauses all sound.
    virtual void applicationDidEnterBackground();
    // Restarts the frame loop and resumes all sound.
    virtual void applicationWillEnterForeground();

    // Preloads every sound file the game plays.
    void preloadAllSoundEffects();

    const GLContextAttrs& getGLContextAttrs() const { return m_glContextAttrs; }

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

private:
    GLContextAttrs m_glContextAttrs;
};
