// Draws the running scene as the desktop window shows it in a window of another shape than the game's
// frame: the 1080 × 1920 frame at its place, a bright backdrop (grey 240) in the bands beside it.
#pragma once

#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace gametest {

inline constexpr int kBrightBackdrop = 240;

inline void drawLetterboxed(engine::OffscreenRenderer& window, int frameX, int frameY) {
    SDL_Surface* bright = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(bright, nullptr);
    SDL_FillRect(bright, nullptr,
                 SDL_MapRGBA(bright->format, kBrightBackdrop, kBrightBackdrop, kBrightBackdrop, 255));
    SDL_Texture* backdrop = SDL_CreateTextureFromSurface(window.getSdlRenderer(), bright);
    SDL_FreeSurface(bright);
    ASSERT_NE(backdrop, nullptr);
    auto& director = engine::Director::getInstance();
    window.setBackdrop(backdrop);
    window.setViewport(director.getWinSize(), frameX, frameY, 1080, 1920);
    window.beginFrame();
    director.drawScene(window);
    window.endFrame();
    window.setBackdrop(nullptr);
    SDL_DestroyTexture(backdrop);
}

} // namespace gametest
