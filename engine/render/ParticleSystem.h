// A particle emitter configured by a particle descriptor (`*.plist`, docs/formats.md). While
// running it emits for the descriptor's duration, moves its particles under gravity and radial /
// tangential acceleration, and draws each as a quad of its picture. Particles live in the
// emitter's parent space, so they do not follow a moving emitter. The system owns its particles
// and retains its picture's frame.
#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ParticleDescriptor {
    std::string texture;
    int maxParticles = 0;
    float duration = 0, emissionRate = 0;
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0, speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVariance = 0, tangentialAccel = 0, tangentialAccelVariance = 0;
    float positionVarianceX = 0, positionVarianceY = 0;
    float startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    BlendMode blend = BlendMode::Normal;
};

// Null when the text is not XML with a `particles` root. Counts are clamped to 0…10000.
std::optional<ParticleDescriptor> parseParticleDescriptor(std::string_view xml);

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.0f;

    // From a descriptor on the search path; null when it or its picture cannot be read.
    // The system starts emitting as soon as it runs.
    static ParticleSystem* create(const std::string& plist);
    // From a parsed descriptor and a picture (null picture: a plain white square).
    static ParticleSystem* createWithDescriptor(const ParticleDescriptor& descriptor, SpriteFrame* frame);
    ~ParticleSystem() override;

    // Clears every particle and emits again for the duration.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    // When set, the system removes itself once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    const ParticleDescriptor& getDescriptor() const { return m_descriptor; }
    void setDuration(float seconds) { m_descriptor.duration = seconds; }
    // Seeds the system's own generator (particles never draw from the game's shared one).
    void seed(unsigned value) { m_random.seed(value); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;
    bool initWithDescriptor(const ParticleDescriptor& descriptor, SpriteFrame* frame);
    friend class CreateAccess;

private:
    struct Particle {
        Vec2 position; // parent space
        Vec2 start;    // emitter position at birth
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        Color4F color, colorDelta;
        float timeToLive = 0;
    };
    float vary(float value, float variance);
    void emitOne();

    ParticleDescriptor m_descriptor;
    SpriteFrame* m_frame = nullptr;
    Texture2D* m_white = nullptr;
    std::vector<Particle> m_particles;
    std::minstd_rand m_random{12345u};
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
