#include "desktop/RewardVideoScreen.h"

#include "app/ButtonScaleChild.h"
#include "app/Util.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kFont = "fonts/11S0BLT.TTF";
constexpr engine::Color4B kText{246, 236, 214, 255};
constexpr engine::Color4B kDimText{176, 168, 152, 255};
constexpr float kFrameWidth = 440.0f;
constexpr float kFrameHeight = 248.0f;
constexpr float kBarHeight = 10.0f;
// Large enough to cover any window the frame is letterboxed in.
constexpr float kBackdropScale = 100.0f;
// The video box's light border, in design units (rounded to whole output pixels, at least one).
constexpr float kFrameBorder = 1.2f;

// The video's picture box with its light border, laid out on the pixels of whatever it is drawn
// into: its edges move to the nearest lines between output pixels and its border is the same whole
// number of pixels (at least one) on every side. A thin outline at fractional pixel positions
// covers pixel centres on some sides and not on others, so it showed on two sides only. Every edge
// sits a quarter pixel past its line, so a GPU's pixel-centre rule and the software rasteriser's
// truncation take the same pixels (an edge a hair short of its line loses a whole column in the
// software one). The snapping is done at each draw, with the renderer's own scale: a picture of
// the frame drawn at another size than the window's is as even as the window.
class PixelBox final : public engine::Node {
public:
    static PixelBox* create(const engine::Vec2& min, const engine::Vec2& max, float border,
                            const engine::Color4B& fill, const engine::Color4B& edge) {
        return engine::createAndInit<PixelBox>(min, max, border, fill, edge);
    }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override {
        const float ppu = renderer.getPixelsPerUnit();
        if (ppu <= 0.0f) return;
        const float originX = static_cast<float>(renderer.getViewportX());
        const float originY =
            static_cast<float>(renderer.getViewportY()) + renderer.getDesignSize().height * ppu;
        // World design units to output pixels (y down) and back.
        const auto toPixels = [&](const engine::Vec2& world) {
            return engine::Vec2{originX + world.x * ppu, originY - world.y * ppu};
        };
        const auto toWorld = [&](const engine::Vec2& pixel) {
            return engine::Vec2{(pixel.x - originX) / ppu, (originY - pixel.y) / ppu};
        };
        const auto snap = [](const engine::Vec2& v) {
            return engine::Vec2{std::round(v.x) + 0.25f, std::round(v.y) + 0.25f};
        };
        const engine::Vec2 bottomLeft = snap(toPixels(nodeToWorld.apply(m_min)));
        const engine::Vec2 topRight = snap(toPixels(nodeToWorld.apply(m_max)));
        const float border = std::max(1.0f, std::round(m_border * ppu));
        const engine::Vec2 inset{border, -border};
        quad(renderer, toWorld(bottomLeft), toWorld(topRight), m_edge);
        quad(renderer, toWorld(bottomLeft + inset), toWorld(topRight - inset), m_fill);
    }

private:
    friend class engine::CreateAccess;
    PixelBox() = default;
    bool init(const engine::Vec2& min, const engine::Vec2& max, float border, const engine::Color4B& fill,
              const engine::Color4B& edge) {
        m_min = min;
        m_max = max;
        m_border = border;
        m_fill = fill;
        m_edge = edge;
        return engine::Node::init();
    }
    void quad(engine::Renderer& renderer, const engine::Vec2& min, const engine::Vec2& max,
              const engine::Color4B& colour) const {
        const engine::Color4B shown = engine::displayedVertexColor(*this, colour);
        // Two triangles fanned from a corner, as the draw node's rectangles: SDL's software renderer
        // turns a quad of the {0, 1, 2, 2, 1, 3} kind into a filled rectangle of its own rounding.
        const engine::Vertex corners[4] = {{min, shown, {0, 0}},
                                           {engine::Vec2{max.x, min.y}, shown, {0, 0}},
                                           {max, shown, {0, 0}},
                                           {engine::Vec2{min.x, max.y}, shown, {0, 0}}};
        static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(nullptr, corners, 4, kFan, 6);
    }

    engine::Vec2 m_min;
    engine::Vec2 m_max;
    float m_border = 1.0f;
    engine::Color4B m_fill;
    engine::Color4B m_edge;
};

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

engine::Label* addText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                       const engine::Color4B& colour) {
    engine::Label* label = Util::createLabel(at, kFont, text, size);
    if (label == nullptr) return nullptr;
    label->setTextColor(colour);
    parent->addChild(label);
    return label;
}

void collectTree(engine::Node* node, std::vector<engine::RefPtr<engine::Node>>& out) {
    out.emplace_back(node);
    for (engine::Node* child : node->getChildren())
        collectTree(child, out);
}

} // namespace

void RewardVideoScreen::present(RewardedVideo& video, Notice notice) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    auto* screen =
        scene != nullptr ? engine::createAndInit<RewardVideoScreen>(&video, std::move(notice)) : nullptr;
    if (screen == nullptr) {
        video.finish(video.getMode() == RewardVideoMode::Completed);
        return;
    }
    scene->addChild(screen, kZOrder, kName);
    screen->holdGame(scene);
}

bool RewardVideoScreen::init(RewardedVideo* video, Notice notice) {
    if (!engine::Layer::init() || video == nullptr) return false;
    m_video = video;
    m_notice = std::move(notice);
    buildContent();

    // Every touch and key stops here while the video plays; back closes it early.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) {
        if (code == engine::KeyCode::Back) onSkipClick(nullptr);
        if (event != nullptr) event->stopPropagation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    schedule([this](float dt) { advance(dt); }, kScheduleKey);
    return true;
}

void RewardVideoScreen::onExit() {
    // Its scene ended under it (the program closing): the paused nodes it keeps, its scene among
    // them, would keep that scene alive, as the scene keeps this screen.
    m_heldNodes.clear();
    m_heldScene.reset();
    engine::Layer::onExit();
}

void RewardVideoScreen::buildContent() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};

    if (auto* backdrop = engine::LayerColor::create(engine::Color4B{14, 17, 20, 255})) {
        // The whole window, the bands beside a letterboxed frame included, as a video would fill it.
        backdrop->setScale(kBackdropScale);
        backdrop->setReachesBorders(true);
        addChild(backdrop);
    }
    addText(this, "Rewarded video", 36, centre + engine::Vec2{0, 250}, kText);

    // The video's frame: a dark picture area with a play mark and the line that says what it stands for.
    if (auto* frame = engine::DrawNode::create()) {
        const engine::Vec2 half{kFrameWidth / 2, kFrameHeight / 2};
        const engine::Vec2 mid = centre + engine::Vec2{0, 50};
        if (auto* box =
                PixelBox::create(mid - half, mid + half, kFrameBorder, engine::Color4B{43, 48, 56, 255},
                                 engine::Color4B{115, 120, 128, 255}))
            frame->addChild(box, -1);
        const engine::Vec2 mark = mid + engine::Vec2{0, 30};
        frame->drawSolidPoly(
            {mark + engine::Vec2{-22, -28}, mark + engine::Vec2{-22, 28}, mark + engine::Vec2{30, 0}},
            engine::Color4F{0.96f, 0.92f, 0.84f, 0.9f});
        addChild(frame);
        addText(this, "A video would play here", 26, mid + engine::Vec2{0, -62}, kDimText);
    }

    // The bar fills from the left over the video's length.
    const engine::Vec2 barAt = centre + engine::Vec2{-kFrameWidth / 2, -100};
    if (auto* track = engine::LayerColor::create(engine::Color4B{60, 64, 70, 255}, kFrameWidth, kBarHeight)) {
        track->setPosition(barAt);
        addChild(track);
    }
    m_barFill = engine::LayerColor::create(engine::Color4B{232, 178, 64, 255}, kFrameWidth, kBarHeight);
    if (m_barFill != nullptr) {
        m_barFill->setPosition(barAt);
        m_barFill->setIgnoreAnchorPointForPosition(false);
        m_barFill->setAnchorPoint(engine::Vec2{0, 0});
        m_barFill->setScaleX(0.0f);
        addChild(m_barFill);
    }
    m_secondsLabel = addText(this, "", 24, centre + engine::Vec2{0, -140}, kDimText);

    m_skipButton = Util::createButton("btn_empty_big", "", "", centre + engine::Vec2{0, -260}, 1.0f,
                                      [this](engine::Ref* sender) { onSkipClick(sender); });
    if (m_skipButton != nullptr) {
        m_skipButton->setName("btn_skip_video");
        // The holder of scaled nodes sits at the button's centre; the face is 10 above it.
        if (engine::Label* title = Util::createLabel({0, 10}, kFont, "SKIP", 36)) {
            title->setTextColor(kText);
            m_skipButton->addScaleNode(title);
        }
        addChild(m_skipButton);
    }
    advance(0.0f);
}

void RewardVideoScreen::advance(float dt) {
    if (m_closed) return;
    m_elapsed += dt;
    const double length = std::max(m_video->getDuration(), 0.1);
    // A video set to be closed early closes itself halfway.
    const bool closesEarly = m_video->getMode() != RewardVideoMode::Completed;
    if (closesEarly && m_elapsed >= length / 2) {
        close(false);
        return;
    }
    if (m_elapsed >= length + kEarnedSeconds) {
        close(true);
        return;
    }
    if (m_elapsed >= length && !m_earned) {
        // The bar is full only when the count has nothing left: the reward is earned, nothing to skip.
        m_earned = true;
        if (m_skipButton != nullptr) m_skipButton->setVisible(false);
        if (m_barFill != nullptr) m_barFill->setScaleX(1.0f);
        if (m_secondsLabel != nullptr) m_secondsLabel->setString(kEarnedText);
        return;
    }
    if (m_earned) return;
    if (m_barFill != nullptr) m_barFill->setScaleX(static_cast<float>(m_elapsed / length));
    if (m_secondsLabel != nullptr) {
        // Whole seconds rounded up: "1 s" until the very end, never "0 s".
        const int left = std::max(1, static_cast<int>(std::ceil(length - m_elapsed)));
        m_secondsLabel->setString("Reward in " + std::to_string(left) + " s");
    }
}

float RewardVideoScreen::getBarFill() const {
    return m_barFill != nullptr ? m_barFill->getScaleX() : 0.0f;
}

std::string RewardVideoScreen::getCountText() const {
    return m_secondsLabel != nullptr ? m_secondsLabel->getString() : std::string();
}

void RewardVideoScreen::onSkipClick(engine::Ref*) {
    close(m_earned);
}

void RewardVideoScreen::close(bool watchedToEnd) {
    if (m_closed) return;
    m_closed = true;
    unscheduleAllCallbacks();
    engine::RefPtr<RewardVideoScreen> keepAlive(this);
    releaseGame();
    removeFromParentAndCleanup(true);
    m_video->finish(watchedToEnd);
    // The game ends straight after a video without reward; this says why.
    if (!watchedToEnd && m_notice) m_notice("Rewarded video", kNoRewardText);
}

void RewardVideoScreen::holdGame(engine::Node* scene) {
    m_heldScene = scene;
    scene->pause();
    dispatcher().pauseEventListenersForTarget(scene, false);
    for (engine::Node* child : scene->getChildren()) {
        if (child == this) continue;
        collectTree(child, m_heldNodes);
        dispatcher().pauseEventListenersForTarget(child, true);
    }
    for (const auto& node : m_heldNodes)
        node->pause();
    engine::AudioEngine::pauseAll();
}

void RewardVideoScreen::releaseGame() {
    engine::AudioEngine::resumeAll();
    for (const auto& node : m_heldNodes) {
        node->resume();
        dispatcher().resumeEventListenersForTarget(node.get(), false);
    }
    m_heldNodes.clear();
    if (m_heldScene) {
        m_heldScene->resume();
        dispatcher().resumeEventListenersForTarget(m_heldScene.get(), false);
        m_heldScene.reset();
    }
}
