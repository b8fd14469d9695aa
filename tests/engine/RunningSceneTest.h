// A test fixture with the engine running headless on an empty scene, and, for tests that need
// one, a node on that scene. The driver owns the director and everything on the scene; it is
// torn down after each test.
#pragma once

#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {

class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<HeadlessDriver>();
        scene = Scene::create();
        driver->director().runWithScene(scene);
    }
    void TearDown() override { driver.reset(); }

    std::unique_ptr<HeadlessDriver> driver;
    Scene* scene = nullptr;
};

// The same, with one node already on the scene.
class RunningNodeTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }

    Node* node = nullptr;
};

} // namespace engine
