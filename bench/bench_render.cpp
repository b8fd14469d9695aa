// The cost of one headless frame: 300 sprites of one sheet drawn through the scene graph and the
// renderer, against the same 300 quads handed straight to SDL_RenderGeometry in one call (the
// limit the engine can approach). Both draw into a 640 × 1136 software surface.
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scene.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Both benchmarks use these four numbers, so the engine and raw figures compare only while each
// side draws the same count, window and frame size.
constexpr int kSprites = 300;
constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kFrame = 48; // pixels (and design units) per sprite

// A 4 × 4 sheet of 48-pixel frames in a temporary resource root, loaded into the frame cache.
struct Fixture {
    // The path has no trailing slash. The directory belongs to this object, and the destructor
    // deletes it with everything inside.
    std::string root;
    Fixture() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/qbp-bench-render-XXXXXX";
        root = mkdtemp(pattern);
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, kFrame * 4, kFrame * 4, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < sheet->h; ++y) {
            for (int x = 0; x < sheet->w; ++x) {
                // Rows are stepped by pitch because SDL may pad them beyond width × 4 bytes.
                // RGBA32 fixes the byte order in memory, so p[0] is red on any machine.
                auto* p = static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 255 / sheet->w);
                p[1] = static_cast<Uint8>(y * 255 / sheet->h);
                p[2] = 128;
                // The first four columns and rows of each frame are transparent, the rest opaque:
                // x = 50 gives 50 % 48 = 2, a clear pixel.
                p[3] = (x % kFrame < 4 || y % kFrame < 4) ? 0 : 255;
            }
        }
        IMG_SavePNG(sheet, (root + "/sheet.png").c_str());
        SDL_FreeSurface(sheet);
        std::ofstream plist(root + "/sheet.plist");
        plist << "<sheet texture=\"sheet.png\" scale=\"1\">\n";
        // Frames are numbered row by row: f6 lies at x = 2 × 48 = 96, y = 1 × 48 = 48. The raw
        // benchmark works out its texture coordinates from the same numbering.
        for (int i = 0; i < 16; ++i) {
            plist << "<frame name=\"f" << i << "\" x=\"" << (i % 4) * kFrame << "\" y=\"" << (i / 4) * kFrame
                  << "\" width=\"" << kFrame << "\" height=\"" << kFrame << "\"/>\n";
        }
        plist << "</sheet>\n";
        // Closing flushes the stream; the sheet is read back just below and could otherwise be
        // found incomplete.
        plist.close();
        engine::FileUtils::getInstance().setResourceRoot(root + "/");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

// x runs from 30 to 609 and y from 30 to 1105, so a 48-pixel quad centred there stays wholly
// inside the window and none is clipped. Sprite 16 gets x = 30 + 592 % 580 = 42.
engine::Vec2 spritePosition(int i) {
    // A loose grid that covers the frame, with some overlap.
    return engine::Vec2{static_cast<float>(30 + (i * 37) % (kWidth - 60)),
                        static_cast<float>(30 + (i * 53) % (kHeight - 60))};
}

void BM_EngineFrame300Sprites(benchmark::State& state) {
    Fixture fixture;
    engine::Director& director = engine::Director::getInstance();
    // The director is a singleton and Google Benchmark may call this function several times, so
    // each run starts by resetting it.
    director.reset();
    director.setFrameSize(kWidth, kHeight);
    // Design size equals frame size, so one unit is one pixel, as in the raw quads.
    director.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedHeight);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kSprites; ++i) {
        std::string name = "f";
        name += std::to_string(i % 16);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        sprite->setPosition(spritePosition(i));
        scene->addChild(sprite);
    }
    // The main loop runs only here, untimed; the measured frames are drawing alone, with no
    // update.
    director.mainLoop(0.0f);
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    // The sheet decodes and uploads on the first frame, before the timed ones.
    renderer.beginFrame();
    director.drawScene(renderer);
    renderer.endFrame();
    for (auto _ : state) {
        renderer.beginFrame();
        director.drawScene(renderer);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.counters["triangles"] = renderer.getTriangleCount();
    // Teardown goes from users to resources: scene, pooled objects, sprite frames, then textures.
    // The next run writes a new sheet under the same names, so nothing cached from this one may
    // remain.
    director.reset();
    engine::ReleasePool::getInstance().drain();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_EngineFrame300Sprites)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RawSubmission300Quads(benchmark::State& state) {
    Fixture fixture;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("sheet.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(sdl, texture->getSurface());
    // SDL_RenderGeometry takes its blending from the texture when it has one, so the renderer's
    // own NONE mode set in the loop doesn't turn off the blending of the transparent strips.
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The width serves for v as well because the sheet is square, 192 × 192. Frame 6 gets u from
    // 0.5 to 0.75 and v from 0.25 to 0.5.
    const float tw = static_cast<float>(texture->getPixelsWide());
    for (int i = 0; i < kSprites; ++i) {
        const engine::Vec2 p = spritePosition(i);
        const int frame = i % 16;
        const float u0 = static_cast<float>((frame % 4) * kFrame) / tw;
        const float v0 = static_cast<float>((frame / 4) * kFrame) / tw;
        const float u1 = u0 + kFrame / tw;
        const float v1 = v0 + kFrame / tw;
        const float x0 = p.x - kFrame / 2.0f;
        const float x1 = p.x + kFrame / 2.0f;
        // Engine y grows upwards and SDL's downwards, hence the flip: p.y = 30 gives top 1082 and
        // bottom 1130.
        const float top = kHeight - (p.y + kFrame / 2.0f);
        const float bottom = kHeight - (p.y - kFrame / 2.0f);
        const int base = static_cast<int>(vertices.size());
        const SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{x0, bottom}, white, {u0, v1}});
        vertices.push_back({{x1, bottom}, white, {u1, v1}});
        vertices.push_back({{x0, top}, white, {u0, v0}});
        vertices.push_back({{x1, top}, white, {u1, v0}});
        // Two triangles share the diagonal from bottom right to top left. The second sprite has
        // base 4 and adds 4, 5, 6 and 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        // SDL may queue draw calls until the present, so it belongs inside the timed loop for the
        // rasterising to be counted.
        SDL_RenderPresent(sdl);
    }
    // The texture belongs to the renderer, and the renderer draws into the surface, so they are
    // released in that order.
    SDL_DestroyTexture(sdlTexture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    engine::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_RawSubmission300Quads)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
