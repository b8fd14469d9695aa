// The floor of the game's start-up: a bare SDL program that does only what the game's first frame
// cannot do without, loading the background picture and drawing it once, headless into a software
// surface of the design size (the default) or, with --window, in a window of the size the game
// opens by default (9:16 at 80 % of the display's usable height) through SDL's own choice of
// renderer (set SDL_RENDER_DRIVER to pick one), with the hints the game's window sets.
// bench/startup.sh runs it beside the game.
// Usage: startup_floor RESOURCE_ROOT [--window]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_floor RESOURCE_ROOT [--window]\n");
        return 2;
    }
    const bool windowed = argc > 2 && std::strcmp(argv[2], "--window") == 0;
    // The hints the game's window sets before SDL starts (engine/platform/sdl/SdlPlatform.cpp): the
    // software renderer shows its pixels straight in the window rather than through a second
    // OpenGL renderer, which would hold its own copy of every frame and cost the floor memory the
    // game does not spend.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(windowed ? SDL_INIT_VIDEO : 0) != 0) return 1;
    constexpr int kWidth = 640;
    constexpr int kHeight = 1136;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (windowed) {
        SDL_Rect usable{0, 0, 0, 0};
        const int displayHeight = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? usable.h : 1080;
        const int height = std::max(320, static_cast<int>(std::lround(displayHeight * 0.8)));
        const int width = static_cast<int>(std::lround(height * 9.0 / 16.0));
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (target != nullptr) renderer = SDL_CreateSoftwareRenderer(target);
    }
    if (renderer == nullptr) return 1;
    const std::string path = std::string(argv[1]) + "/hd_textures/bg_game.png";
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr) {
        std::fprintf(stderr, "startup_floor: cannot load %s\n", path.c_str());
        return 1;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (target != nullptr) SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}
