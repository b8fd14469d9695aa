/*
 * Runs particle systems built from small descriptor files through emission, death and removal, and
 * checks what faulty descriptors give. The fixture sets up a running scene and a white texture;
 * the tests write a descriptor beside it, add the system to the scene and advance time by whole
 * director frames. Counts are therefore worked out from frames times step length, and a system
 * must be in the scene before it is stepped.
 */
#include "RenderTestSupport.h"

#include "engine/base/ResourceReport.h"
#include "engine/base/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace engine::testing {
namespace {

class ParticleTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director& director = Director::getInstance();
        // Frame and design are both 64 by 64, so one design unit is one pixel, matching the 64 by
        // 64 offscreen renderer used later.
        director.setFrameSize(64, 64);
        director.setDesignResolutionSize(64, 64, ResolutionPolicy::FixedHeight);
        m_scene = Scene::create();
        director.runWithScene(m_scene);
        ASSERT_TRUE(writePng(path("star.png"), 4, 4, [](int, int) { return kWhite; }));
    }
    void step(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i)
            Director::getInstance().mainLoop(dt);
    }
    Scene* m_scene = nullptr;
};

TEST_F(ParticleTest, BurstEmitsForItsDurationThenDies) {
    writeText(path("burst.plist"),
              R"(<particles texture="star.png" maxParticles="20" duration="0.1" emissionRate="100"
        lifespan="0.5" speed="40" angle="90" startSize="4" endSize="-1" startColor="1 1 0 1" endColor="1 1 0 1"/>)");
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(32, 10);
    m_scene->addChild(system);
    // A frame of zero length uses up none of the 0.1 s duration, so the next two frames of 0.05 s
    // cover exactly that.
    step(1, 0.0f);
    step(2); // 0.1 s at 100/s
    EXPECT_EQ(system->getParticleCount(), 10);
    EXPECT_FALSE(system->isActive());
    // Particles rise at 40 units/s and draw yellow above the emitter.
    OffscreenRenderer renderer(64, 64);
    // Another 0.2 s makes the particles 0.2 to 0.3 s old: about 8 to 12 units above y = 10, inside
    // the scanned column and short of their 0.5 s life.
    step(4);
    drawTree(renderer, m_scene);
    bool sawYellow = false;
    for (float y = 10; y < 40; y += 1)
        sawYellow = sawYellow || nearColor(renderer.readDesignPixel(32, y), kYellow, 30);
    EXPECT_TRUE(sawYellow);
    step(10);
    EXPECT_EQ(system->getParticleCount(), 0);
    // Restart emits again; stop ends emission at once.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(1);
    EXPECT_GT(system->getParticleCount(), 0);
    system->stopSystem();
    // Taken after the stop: particles may still die in the next frame, but none may be added.
    const int alive = system->getParticleCount();
    step(1);
    EXPECT_LE(system->getParticleCount(), alive);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleTest, CapsLiveParticlesAndRemovesItselfWhenAsked) {
    writeText(path("fountain.plist"),
              R"(<particles texture="star.png" maxParticles="5" duration="-1" emissionRate="1000"
        lifespan="10"/>)");
    ParticleSystem* system = ParticleSystem::create("fountain.plist");
    ASSERT_NE(system, nullptr);
    m_scene->addChild(system);
    // 0.25 s at 1000/s would give 250 particles, so the count of 5 comes from the cap.
    step(5);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_TRUE(system->isActive()); // forever
    system->setAutoRemoveOnFinish(true);
    // Held so that the pointer outlives removal from the scene and its parent can still be read;
    // the release below balances it.
    system->retain();
    system->stopSystem();
    step(250); // every particle's 10 s life runs out
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

TEST_F(ParticleTest, MissingOrBrokenFilesGiveNoSystemAndAreSaidOnce) {
    std::vector<std::string> said;
    ResourceReport::setSink([&said](const std::string& line) { said.push_back(line); });
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    writeText(path("bad.plist"), "<particles");
    EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
    EXPECT_EQ(said, (std::vector<std::string>{"missing or damaged resource: missing.plist",
                                              "missing or damaged resource: bad.plist"}));
    // The sink refers to the local list, so it is cleared before that list goes out of scope.
    ResourceReport::setSink({});
    writeText(path("nopic.plist"), R"(<particles texture="absent.png"/>)");
    EXPECT_EQ(ParticleSystem::create("nopic.plist"), nullptr);
    const auto parsed = parseParticleDescriptor(
        R"(<particles maxParticles="99999999" blend="additive" startColor="0.5 0.25"/>)");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->maxParticles, 10000);
    EXPECT_EQ(parsed->blend, BlendMode::Additive);
    EXPECT_EQ(parsed->startColor, (Color4F{0.5f, 0.25f, 1, 1})); // missing channels keep the default
    EXPECT_EQ(parsed->endColor, (Color4F{1, 1, 1, 1}));
}

} // namespace
} // namespace engine::testing
