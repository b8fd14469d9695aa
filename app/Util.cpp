#include "app/Util.h"

#include "app/ButtonScaleChild.h"
#include "app/ResolutionManager.h"
#include "app/TransitionQuillBlock.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameplay/SceneGameplay.h"

#include <cctype>

namespace {

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Takes the running scene back to where it was before a change of screen that could not go on.
void abandonSceneChange() {
    auto& director = engine::Director::getInstance();
    if (engine::Scene* running = director.getRunningScene()) running->removeChildByTag(Util::kOverlayTag);
    director.getEventDispatcher().setEnabled(true);
}

} // namespace

engine::Scene* Util::getSceneBySceneType(SceneType type) {
    switch (type) {
    case SceneType::kSceneGameplay:
        return SceneGameplay::create();
    case SceneType::kSceneLoading:
    case SceneType::kSceneMainMenu:
    case SceneType::kSceneStatistic:
    case SceneType::kSceneTutorial:
        // These screens are not part of the game yet.
        return nullptr;
    }
    return nullptr;
}

void Util::replaceScene(SceneType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > 4) return;
    auto& director = engine::Director::getInstance();
    engine::Scene* running = director.getRunningScene();
    if (running == nullptr) {
        if (engine::Scene* scene = getSceneBySceneType(type)) director.runWithScene(scene);
        return;
    }
    // A change of screen already under way is not started twice.
    if (running->getChildByTag(kOverlayTag) != nullptr) return;

    director.getEventDispatcher().setEnabled(false);
    engine::Node* card = TransitionQuillBlock::createTitleCard(kOverlayBackground, kOverlayTitle, 0.0f);
    running->addChild(card, kOverlayZOrder, kOverlayTag);

    auto handOver = engine::CallFunc::create([type] {
        engine::Scene* next = getSceneBySceneType(type);
        TransitionQuillBlock* transition =
            next != nullptr
                ? TransitionQuillBlock::create(kTransitionDuration, next, kOverlayBackground, kOverlayTitle)
                : nullptr;
        if (transition == nullptr) {
            abandonSceneChange();
            return;
        }
        engine::Director::getInstance().replaceScene(transition);
    });
    engine::Node* title = card->getChildByName(TransitionQuillBlock::kCardTitleName);
    if (title != nullptr) {
        title->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f),
                                                  engine::DelayTime::create(0.03f), handOver));
    } else {
        card->runAction(engine::Sequence::create(engine::DelayTime::create(0.33f), handOver));
    }
}

engine::Sprite* Util::createSprite(const std::string& name, const engine::Vec2& position) {
    if (name.empty()) return nullptr;
    engine::Sprite* sprite =
        hasFrame(name) ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
    if (sprite != nullptr) sprite->setPosition(position);
    return sprite;
}

bool Util::changeTexture(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr || name.empty()) return false;
    if (hasFrame(name)) return sprite->setSpriteFrame(name);
    return sprite->setTexture(name);
}

engine::Label* Util::createLabel(const engine::Vec2& position, const std::string& fontPath,
                                 const std::string& text, float size, engine::TextHAlignment hAlign,
                                 engine::TextVAlignment vAlign) {
    const std::string lower = lowerCase(fontPath);
    engine::Label* label = nullptr;
    if (lower.find(".fnt") != std::string::npos) {
        label = engine::Label::createWithBMFont(fontPath, text, engine::TextHAlignment::Left, 0.0f);
        if (label != nullptr && size > 0) label->setBMFontSize(size);
    } else if (lower.find(".ttf") != std::string::npos) {
        label = engine::Label::createWithTTF(text, fontPath, size, engine::Size::kZero,
                                             engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    } else {
        label = engine::Label::createWithSystemFont(text, fontPath, size);
    }
    if (label == nullptr) return nullptr;
    label->setPosition(position);
    label->setAlignment(hAlign, vAlign);
    return label;
}

ButtonScaleChild* Util::createButton(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, const engine::Vec2& position, float scale,
                                     ClickCallback onClick, const std::string& icon, float iconScale) {
    const auto source =
        hasFrame(normal) ? engine::Widget::TextureResType::Plist : engine::Widget::TextureResType::Local;
    ButtonScaleChild* button = ButtonScaleChild::create(normal, pressed, disabled, source);
    if (button == nullptr) return nullptr;
    button->setZoomScale(-0.1f);
    button->setPosition(position);
    button->addClickEventListener(std::move(onClick));
    button->setScale(scale);
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    if (!icon.empty()) {
        if (engine::Sprite* iconSprite = addSpriteToButton(nullptr, icon)) {
            iconSprite->setScale(iconScale);
            button->addScaleNode(iconSprite);
            engine::Node* holder = button->getScaleChildHolder();
            holder->setAnchorPoint(engine::Vec2::kAnchorMiddle);
            const engine::Size& size = button->getContentSize();
            holder->setPosition(size.width / 2, size.height / 2);
        }
    }
    return button;
}

engine::Sprite* Util::addSpriteToButton(engine::Node* button, const std::string& name) {
    engine::Sprite* sprite = createSprite(name, engine::Vec2::kZero);
    if (sprite == nullptr || button == nullptr) return sprite;
    const engine::Size& size = button->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    button->addChild(sprite);
    return sprite;
}

engine::Size Util::getCellSize() {
    const float cell = ResolutionManager::getInstance()->getCellSize();
    return {cell, cell};
}

int Util::randomCell() {
    return engine::Random::randomInt(1, 6);
}
