// Shared set-up for the drawing tests: a temporary resource root, tiny PNG pictures painted by the
// test, and a fresh engine for each test. Each test owns its temporary folder and removes it.
#pragma once

#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Node.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine::testing {

// Paints a w × h RGBA picture pixel by pixel and writes it as PNG.
inline bool writePng(const std::string& path, int w, int h,
                     const std::function<Color4B(int x, int y)>& paint) {
    // RGBA32 fixes the order of the bytes in memory rather than of the bits in a word, so the loop
    // can store red, green, blue and alpha at p[0] to p[3] on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            // SDL may pad a row, so rows are `pitch` bytes apart and not necessarily w * 4. Pixel
            // (2, 1) lies at pitch + 8.
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    // The result is kept in a variable so that the surface is freed whether or not the save
    // worked.
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

inline void writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps line endings as given, and opening this way replaces an existing file's
    // contents.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Each channel, alpha included, must be within the tolerance by itself: with 8, a red of 247
// matches 255 and 246 does not.
inline bool nearColor(const Color4B& actual, const Color4B& expected, int tolerance = 8) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

inline ::testing::AssertionResult colorIs(const Color4B& actual, const Color4B& expected, int tolerance = 8) {
    if (nearColor(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    // The int casts make the stream print numbers, since a byte channel would come out as a
    // character.
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kYellow{255, 255, 0, 255};
inline constexpr Color4B kMagenta{255, 0, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

// A fresh engine and caches, a temporary resource root, and SDL's headless drivers.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts its subsystems, so they are set first. The
        // final 1 overrides a value from the shell.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/qbp-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // mkdtemp has replaced the X's in place, so the array holds the real name only from here
        // on.
        m_root = pattern;
        Director::getInstance().reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance().setResourceRoot(m_root + "/");
        FileUtils::getInstance().setSearchPaths({});
    }
    void TearDown() override {
        // Objects waiting for release go first, then the scene, then the caches. The folder is
        // removed last, once nothing drawn from it is held by them.
        ReleasePool::getInstance().drain();
        Director::getInstance().reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(m_root);
    }
    std::string path(const std::string& name) const { return m_root + "/" + name; }

    // Draws `root` (with its subtree) into `renderer` over `clear`.
    static void drawTree(OffscreenRenderer& renderer, Node* root, Color4B clear = kBlack) {
        renderer.beginFrame(clear);
        // The identity stands for the parent's transform, so `root` is drawn as if it had no
        // parent.
        root->visit(renderer, AffineTransform::kIdentity);
        renderer.endFrame();
    }

    std::string m_root;
};

} // namespace engine::testing
