// One engine frame (actions, schedules, release pool; no drawing) over a scene of 500 nodes with
// 200 running actions and 50 schedules, the size of a busy game screen.
#include "engine/base/ActionEase.h"
#include "engine/base/ActionManager.h"
#include "engine/base/FadeTo.h"
#include "engine/base/MoveBy.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/RotateBy.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/base/Spawn.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

// Gives four kinds of action in turn, so 200 consecutive numbers yield 50 of each. Each kind ends
// where it began (10 out and 10 back, scale 1.0, a full turn, opacity 255), so endless repetition
// does not make the scene drift.
ActionInterval* busyAction(int i) {
    switch (i % 4) {
    case 0:
        return Sequence::create(EaseBackOut::create(MoveBy::create(0.4f, {10, 0})),
                                MoveBy::create(0.4f, {-10, 0}));
    case 1:
        return Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f));
    case 2:
        return Spawn::create(RotateBy::create(1.0f, 360.0f),
                             Sequence::create(FadeTo::create(0.5f, 0), FadeTo::create(0.5f, 255)));
    default:
        return EaseSineIn::create(MoveBy::create(0.5f, {0, 0}));
    }
}

void BM_EngineUpdate(benchmark::State& state) {
    HeadlessDriver::Config config;
    config.designSize = {640, 1136};
    HeadlessDriver driver(config);
    Director& director = driver.director();
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    // 500 nodes: 25 groups of 19 nodes under one group node each, the scene and the holder.
    std::vector<Node*> nodes;
    Node* holder = Node::create();
    scene->addChild(holder);
    nodes.push_back(holder);
    // The list stops at 499 because the scene is not in it. The holder and 24 groups of 20 nodes
    // make 481; the last group adds itself and 17 cells.
    while (nodes.size() < 499) {
        Node* group = Node::create();
        // Makes a group's fade reach its cells. The group at index 21 gets action 10, and 10 % 4 =
        // 2 is the fading kind.
        group->setCascadeOpacityEnabled(true);
        // Mixed z-orders (1, 0, 2 for the first three groups) keep the children from arriving
        // already sorted.
        holder->addChild(group, static_cast<int>(nodes.size() % 3));
        nodes.push_back(group);
        for (int i = 0; i < 19 && nodes.size() < 499; ++i) {
            Node* cell = Node::create();
            cell->setContentSize({72, 72});
            cell->setPosition(static_cast<float>(i * 72), 0.0f);
            group->addChild(cell, i % 2);
            nodes.push_back(cell);
        }
    }
    for (int i = 0; i < 200; ++i)
        nodes[static_cast<std::size_t>(i * 2 + 1)]->runAction(RepeatForever::create(busyAction(i)));
    int fired = 0;
    for (int i = 0; i < 50; ++i) {
        // Every fifth schedule has interval 0 and fires each frame; the others wait 0.1 to 0.7 s.
        // The indices run from 2 to 443, one node per schedule, so the shared key does not clash.
        const float interval = (i % 5 == 0) ? 0.0f : 0.1f * static_cast<float>(i % 7 + 1);
        nodes[static_cast<std::size_t>(i * 9 + 2)]->schedule([&fired](float) { ++fired; }, interval, "bench");
    }
    // Run before timing starts, so that first-frame work stays out of the measurement.
    driver.advanceFrames(2);

    // A fixed step makes each iteration advance the same simulated time, however long it really
    // takes.
    const float dt = static_cast<float>(driver.getTimeStep());
    for (auto _ : state) {
        director.mainLoop(dt);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
    // RepeatForever does not end by itself, so this should read 200; a lower count means the
    // measured load has shrunk.
    state.counters["actions"] = static_cast<double>(director.getActionManager().getNumberOfActiveActions());
}

BENCHMARK(BM_EngineUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
