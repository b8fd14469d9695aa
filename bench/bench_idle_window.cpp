// A small window program for bench/idle_cpu.sh: a screen of sprites, a label and a button in a
// real SDL window, left alone for a number of seconds (or kept animating with --animate, or with
// --rotate for the worst case of every cell turning), then the
// process's CPU time and frame counts are printed. Not a Google Benchmark: it has its own main().
#include "engine/base/Director.h"
#include "engine/base/MoveBy.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/RotateBy.h"
#include "engine/base/Scene.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

enum class Animation { None, Slide, Rotate };

engine::Scene* buildScene(Animation animation) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{46, 94, 60, 255}));
    engine::Texture2D* tile = engine::Texture2D::createSolid(240, 200, 120, 255);
    engine::Node* board = engine::Node::create();
    board->setPosition(320, 600);
    scene->addChild(board);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            engine::Sprite* cell = engine::Sprite::createWithTexture(tile);
            cell->setContentSize(engine::Size(66, 66));
            cell->setPosition(static_cast<float>((col - 3.5) * 72), static_cast<float>((row - 3.5) * 72));
            board->addChild(cell);
        }
    }
    if (engine::Label* label = engine::Label::createWithSystemFont("Quill Block Puzzle", "", 40)) {
        label->setPosition(320, 1040);
        scene->addChild(label);
    }
    if (animation == Animation::Slide) {
        // The usual case: a block of cells moving, as when one is dragged or dealt.
        board->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.5f, engine::Vec2{0, 0})));
        scene->schedule([board](float) { board->setPositionX(board->getPositionX() > 330 ? 310 : 331); },
                        "slide");
    } else if (animation == Animation::Rotate) {
        // The worst case: all 64 cells turning, which SDL's software renderer draws slowly.
        board->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
    }
    return scene;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    Animation animation = Animation::None;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--animate") == 0)
            animation = Animation::Slide;
        else if (std::strcmp(argv[i], "--rotate") == 0)
            animation = Animation::Rotate;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
    }
    engine::SdlPlatform platform(engine::SdlPlatform::Config{360, 640, "idle", false});
    if (!platform.open()) {
        std::fprintf(stderr, "cannot open a window: %s\n", platform.getError().c_str());
        return 1;
    }
    engine::SdlPlatform::Callbacks callbacks;
    callbacks.launched = [animation] {
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        director.runWithScene(buildScene(animation));
        return true;
    };
    if (!platform.launch(callbacks)) return 1;
    // Settle: the first frames upload textures and render the label.
    const Uint64 settle = SDL_GetTicks64() + 500;
    while (SDL_GetTicks64() < settle && platform.runOnce(0.05)) {
    }
    const double cpuStart = processCpuSeconds();
    const auto framesStart = platform.getFramesDrawn();
    const double busyStart = platform.getBusySeconds();
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    while (true) {
        const Uint64 now = SDL_GetTicks64();
        if (now >= end || !platform.runOnce(static_cast<double>(end - now) / 1000.0)) break;
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const auto frames = platform.getFramesDrawn() - framesStart;
    std::printf("mode=%s renderer=%s seconds=%.1f cpu_seconds=%.3f cpu_percent=%.2f frames=%llu",
                animation == Animation::None    ? "idle"
                : animation == Animation::Slide ? "slide"
                                                : "rotate",
                platform.getRenderer()->getDriverName(), seconds, cpu, 100.0 * cpu / seconds,
                static_cast<unsigned long long>(frames));
    if (frames > 0)
        std::printf(" cpu_ms_per_frame=%.3f loop_ms_per_frame=%.3f",
                    1000.0 * cpu / static_cast<double>(frames),
                    1000.0 * (platform.getBusySeconds() - busyStart) / static_cast<double>(frames));
    std::printf("\n");
    return 0;
}
