/*
 * Turns an XML descriptor into an emitter and runs it as a node. Creation parses the file, finds
 * the picture and keeps a reference to it; each update then emits, ages and moves particles, and
 * each draw rebuilds one batch of triangles from them. Emission and particle life end separately:
 * m_active governs emission alone, so living particles carry on after it turns false. When both
 * are over the update unschedules itself, and a reset is needed to emit again.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/FileUtils.h"
#include "engine/base/ResourceReport.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace engine {

namespace {

// Reads up to four numbers separated by whitespace. The first missing or unreadable one ends the
// reading and leaves the remaining channels at the fallback: "1 0.5" over a white fallback gives
// (1, 0.5, 1, 1).
Color4F parseColor(const pugi::xml_node& node, const char* name, const Color4F& fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    std::istringstream in(attribute.as_string());
    Color4F color = fallback;
    float channels[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
    for (float& channel : channels) {
        float value = 0.0f;
        if (!(in >> value)) break;
        channel = value;
    }
    color = Color4F{channels[0], channels[1], channels[2], channels[3]};
    return color;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

} // namespace

std::optional<ParticleDescriptor> parseParticleDescriptor(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    const pugi::xml_node n = document.child("particles");
    if (!n) return std::nullopt;
    ParticleDescriptor d;
    // An absent attribute reads as 0, and NaN or infinity is turned into 0 too, because either
    // would spread through every particle computed from it.
    const auto number = [&n](const char* name) {
        const float v = n.attribute(name).as_float();
        return std::isfinite(v) ? v : 0.0f;
    };
    d.texture = n.attribute("texture").as_string();
    // The upper bound also limits the memory that initWithDescriptor() reserves.
    d.maxParticles = std::clamp(n.attribute("maxParticles").as_int(), 0, 10000);
    d.duration = number("duration");
    d.emissionRate = std::clamp(number("emissionRate"), 0.0f, 100000.0f);
    d.lifespan = number("lifespan");
    d.lifespanVariance = number("lifespanVariance");
    d.angle = number("angle");
    d.angleVariance = number("angleVariance");
    d.speed = number("speed");
    d.speedVariance = number("speedVariance");
    d.gravityX = number("gravityX");
    d.gravityY = number("gravityY");
    d.radialAccel = number("radialAccel");
    d.radialAccelVariance = number("radialAccelVariance");
    d.tangentialAccel = number("tangentialAccel");
    d.tangentialAccelVariance = number("tangentialAccelVariance");
    d.positionVarianceX = number("positionVarianceX");
    d.positionVarianceY = number("positionVarianceY");
    d.startSize = number("startSize");
    d.startSizeVariance = number("startSizeVariance");
    d.endSize = number("endSize");
    d.endSizeVariance = number("endSizeVariance");
    d.startSpin = number("startSpin");
    d.startSpinVariance = number("startSpinVariance");
    d.endSpin = number("endSpin");
    d.endSpinVariance = number("endSpinVariance");
    d.startColor = parseColor(n, "startColor", Color4F{1, 1, 1, 1});
    d.startColorVariance = parseColor(n, "startColorVariance", Color4F{0, 0, 0, 0});
    d.endColor = parseColor(n, "endColor", Color4F{1, 1, 1, 1});
    d.endColorVariance = parseColor(n, "endColorVariance", Color4F{0, 0, 0, 0});
    // Only the exact word "additive" selects additive blending; an absent or different value gives
    // Normal.
    d.blend = std::string_view(n.attribute("blend").as_string()) == "additive" ? BlendMode::Additive
                                                                               : BlendMode::Normal;
    return d;
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plist);
    // An unreadable file is parsed as an empty string, which has no root element, so it ends in
    // the same null result as a file that was not found.
    const std::optional<ParticleDescriptor> descriptor =
        path.empty() ? std::nullopt
                     : parseParticleDescriptor(FileUtils::readWholeFile(path).value_or(std::string()));
    if (!descriptor) {
        ResourceReport::damaged(path.empty() ? plist : path); // the effect is left out
        return nullptr;
    }
    SpriteFrame* frame = nullptr;
    if (!descriptor->texture.empty()) {
        const size_t slash = path.find_last_of('/');
        // The folder keeps its trailing slash, so "fx/smoke.plist" gives "fx/" and the picture
        // name can be appended directly. An image beside the descriptor wins; the name is tried as
        // a sprite frame only when that image fails to load.
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        if (Texture2D* texture = TextureCache::getInstance()->addImage(folder + descriptor->texture))
            frame = SpriteFrame::createWithTexture(texture);
        else
            frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(descriptor->texture);
        // A picture that is named but not found fails the creation. Only an empty texture name
        // goes on with a null frame and so gets the white square.
        if (frame == nullptr) return nullptr;
    }
    return createWithDescriptor(*descriptor, frame);
}

ParticleSystem* ParticleSystem::createWithDescriptor(const ParticleDescriptor& descriptor,
                                                     SpriteFrame* frame) {
    return createAndInitWith<ParticleSystem>(&ParticleSystem::initWithDescriptor, descriptor, frame);
}

// Exactly one picture source is set up: the given frame, or a white texture in its place.
// Whichever is kept is retained here and released in the destructor.
bool ParticleSystem::initWithDescriptor(const ParticleDescriptor& descriptor, SpriteFrame* frame) {
    m_descriptor = descriptor;
    m_frame = frame;
    if (frame != nullptr)
        frame->retain();
    else {
        m_white = Texture2D::createSolid(255, 255, 255, 255);
        if (m_white != nullptr) m_white->retain();
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    // Emission stops at maxParticles, so the list does not reallocate while running.
    m_particles.reserve(static_cast<size_t>(descriptor.maxParticles));
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (m_frame != nullptr) m_frame->release();
    if (m_white != nullptr) m_white->release();
}

// Also picks up a system that was reset while outside a running scene. One that had already
// finished stays idle when it enters again.
void ParticleSystem::onEnter() {
    Node::onEnter();
    // Only a system with something to do keeps the frame loop busy.
    if (m_active || !m_particles.empty()) scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    markGraphChanged();
    // When the node is not running only the state is reset; onEnter() schedules the update later
    // because m_active is now true.
    if (isRunning()) scheduleUpdate();
}

// Leaves the update scheduled on purpose: it still has to age the living particles, and it does
// the idling and auto-removal once none are left.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_descriptor.duration;
    m_emitCounter = 0.0f;
}

// Picks evenly between value - variance and value + variance: 10 with a variance of 3 gives 7 to
// 13. A zero variance draws nothing from the generator, so adding, removing or reordering varied
// fields changes what a given seed produces.
float ParticleSystem::vary(float value, float variance) {
    if (variance == 0.0f) return value;
    std::uniform_real_distribution<float> draw(-1.0f, 1.0f);
    return value + variance * draw(m_random);
}

void ParticleSystem::emitOne() {
    const ParticleDescriptor& d = m_descriptor;
    Particle p;
    // Copied at birth, so moving the emitter later shifts neither the particle nor the centre of
    // its radial acceleration.
    p.start = getPosition();
    p.position = p.start + Vec2{vary(0, d.positionVarianceX), vary(0, d.positionVarianceY)};
    // The floor keeps the lifetime positive, since the rates below divide by it.
    p.timeToLive = std::max(0.0001f, vary(d.lifespan, d.lifespanVariance));
    const float angle = vary(d.angle, d.angleVariance) * kDegrees;
    const float speed = vary(d.speed, d.speedVariance);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = vary(d.radialAccel, d.radialAccelVariance);
    p.tangentialAccel = vary(d.tangentialAccel, d.tangentialAccelVariance);
    p.size = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    // An end size of exactly -1 means the particle keeps its start size, which makes sizeDelta 0.
    const float endSize = d.endSize == -1.0f ? p.size : std::max(0.0f, vary(d.endSize, d.endSizeVariance));
    // Deltas are rates per second: growing from 20 to 50 over 2 seconds gives 15.
    p.sizeDelta = (endSize - p.size) / p.timeToLive;
    p.rotation = vary(d.startSpin, d.startSpinVariance);
    p.rotationDelta = (vary(d.endSpin, d.endSpinVariance) - p.rotation) / p.timeToLive;
    const Color4F start{clamp01(vary(d.startColor.r, d.startColorVariance.r)),
                        clamp01(vary(d.startColor.g, d.startColorVariance.g)),
                        clamp01(vary(d.startColor.b, d.startColorVariance.b)),
                        clamp01(vary(d.startColor.a, d.startColorVariance.a))};
    const Color4F end{
        clamp01(vary(d.endColor.r, d.endColorVariance.r)), clamp01(vary(d.endColor.g, d.endColorVariance.g)),
        clamp01(vary(d.endColor.b, d.endColorVariance.b)), clamp01(vary(d.endColor.a, d.endColorVariance.a))};
    p.color = start;
    p.colorDelta = Color4F{(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                           (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    Node::update(dt);
    // A paused or backward step changes nothing, not even the scheduling.
    if (dt <= 0.0f) return;
    const ParticleDescriptor& d = m_descriptor;
    if (m_active && d.emissionRate > 0.0f) {
        // The fraction left over is carried to the next update. At a rate of 30 with dt 0.05 the
        // counter gains 1.5: one particle is emitted and 0.5 stays, so the next update emits two.
        m_emitCounter += dt * d.emissionRate;
        while (m_emitCounter >= 1.0f && static_cast<int>(m_particles.size()) < d.maxParticles) {
            emitOne();
            m_emitCounter -= 1.0f;
        }
        // While the list is full the backlog is held to one particle; otherwise the time spent
        // full would pile up and burst out as soon as places came free.
        if (static_cast<int>(m_particles.size()) >= d.maxParticles)
            m_emitCounter = std::min(m_emitCounter, 1.0f);
    }
    if (m_active) {
        m_elapsed += dt;
        // Runs after the emission above, so a duration of 0 still emits for one update. Negative
        // durations other than kDurationInfinity end the same way.
        if (d.duration != kDurationInfinity && m_elapsed >= d.duration) m_active = false;
    }
    // Particles born in this update pass through here as well and age by the full dt.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Removes by moving the last particle into the gap, which is cheap but changes the
            // drawing order. The index stays put so that the moved particle is still updated in
            // this pass.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 radial = p.position - p.start;
        const float distance = radial.length();
        // A particle still at its birth point has no outward direction; the zero vector avoids
        // dividing by zero and leaves only gravity acting on it.
        radial = distance > 0.0f ? radial / distance : Vec2{0, 0};
        // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel =
            Vec2{d.gravityX, d.gravityY} + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity is advanced first and the position then uses the new value; swapping the two
        // lines would change the paths.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = Color4F{p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt};
        ++i;
    }
    if (!m_particles.empty() || m_active) {
        markGraphChanged();
        return;
    }
    unscheduleUpdate(); // finished: idle until the next restart
    // Kept as the last statement, because the parent may hold the final reference to this object.
    if (m_autoRemove && getParent() != nullptr) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_particles.empty()) return;
    // Particles are kept in the parent's space: undo this node's own transform.
    const AffineTransform parentToWorld =
        AffineTransform::concat(getNodeToParentTransform().invert(), nodeToWorld);
    Texture2D* texture = m_frame != nullptr ? m_frame->getTexture() : m_white;
    // Listed in the same order as `corners` below: lower left, lower right, upper left, upper
    // right. The picture's v runs downward, so the lower corners take 1.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    if (m_frame != nullptr) {
        const PixelRect& r = m_frame->getRectInPixels();
        const float w = static_cast<float>(r.width);
        const float h = static_cast<float>(r.height);
        uv[0] = m_frame->uvAt(0, h);
        uv[1] = m_frame->uvAt(w, h);
        uv[2] = m_frame->uvAt(0, 0);
        uv[3] = m_frame->uvAt(w, 0);
    }
    // The buffers are members so that their capacity is reused from frame to frame.
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& p : m_particles) {
        // Clamps before converting, as stepping can drift slightly outside 0 to 1 and would wrap
        // in a byte. For example, 0.5 becomes 128.
        const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
        const Color4B color = displayedVertexColor(
            *this, Color4B{channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a)});
        const float half = p.size * 0.5f;
        // Rotation in degrees, clockwise like node rotation.
        const float c = std::cos(-p.rotation * kDegrees);
        const float s = std::sin(-p.rotation * kDegrees);
        // The quad is a square with sides of p.size, so a frame that is not square is stretched to
        // fit.
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const int base = static_cast<int>(m_vertices.size());
        for (int k = 0; k < 4; ++k) {
            const Vec2 local{corners[k].x * c - corners[k].y * s + p.position.x,
                             corners[k].x * s + corners[k].y * c + p.position.y};
            m_vertices.push_back(Vertex{parentToWorld.apply(local), color, uv[k]});
        }
        // Two triangles share the edge between corners 1 and 2; for the second particle base is 4,
        // giving 4, 5, 6 and 6, 5, 7.
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    renderer.drawTriangles(texture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()), m_descriptor.blend);
}

} // namespace engine
