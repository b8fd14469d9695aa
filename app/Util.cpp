/*
 * Puts the engine's creation calls behind a few shared conventions. Picture names go through one
 * test against the loaded frames, which selects the sheet or file variant of the engine call.
 * Creation failures come back as null before any property is set, so callers must check the
 * result. Buttons are assembled from the same sprite helper, which can also deliver an icon
 * without a parent.
 */
#include "app/Util.h"

#include "app/ButtonScaleChild.h"
#include "app/ResolutionManager.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <cctype>

namespace {

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters only, whatever the locale; the bytes of other characters in a path
        // pass through untouched.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

engine::Sprite* Util::createSprite(const std::string& name, const engine::Vec2& position) {
    if (name.empty()) return nullptr;
    engine::Sprite* sprite =
        hasFrame(name) ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
    if (sprite != nullptr) sprite->setPosition(position);
    return sprite;
}

bool Util::changeTexture(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr || name.empty()) return false;
    // A loaded frame settles the matter: its result is returned and a file of the same name is not
    // tried.
    if (hasFrame(name)) return sprite->setSpriteFrame(name);
    return sprite->setTexture(name);
}

engine::Label* Util::createLabel(const engine::Vec2& position, const std::string& fontPath,
                                 const std::string& text, float size, engine::TextHAlignment hAlign,
                                 engine::TextVAlignment vAlign) {
    // The lower-case copy serves only the comparison. The loaders get the path as written, since
    // file names can be case-sensitive.
    const std::string lower = lowerCase(fontPath);
    engine::Label* label = nullptr;
    // The extension is looked for anywhere in the path, with ".fnt" tested first, so "a.ttf.fnt"
    // makes a bitmap-font label.
    if (lower.find(".fnt") != std::string::npos) {
        label = engine::Label::createWithBMFont(fontPath, text, engine::TextHAlignment::Left, 0.0f);
        // A size of zero or less keeps the bitmap font's own size.
        if (label != nullptr && size > 0) label->setBMFontSize(size);
    } else if (lower.find(".ttf") != std::string::npos) {
        label = engine::Label::createWithTTF(text, fontPath, size, engine::Size::kZero,
                                             engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    } else {
        label = engine::Label::createWithSystemFont(text, fontPath, size);
    }
    if (label == nullptr) return nullptr;
    label->setPosition(position);
    // Replaces the left and top alignment passed at creation, so the three kinds of label end up
    // aligned alike.
    label->setAlignment(hAlign, vAlign);
    return label;
}

ButtonScaleChild* Util::createButton(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, const engine::Vec2& position, float scale,
                                     ClickCallback onClick, const std::string& icon, float iconScale) {
    // The normal picture decides for the pressed and disabled ones too, so the three must come
    // from the same kind of source.
    const auto source =
        hasFrame(normal) ? engine::Widget::TextureResType::Plist : engine::Widget::TextureResType::Local;
    ButtonScaleChild* button = ButtonScaleChild::create(normal, pressed, disabled, source);
    if (button == nullptr) return nullptr;
    // The zoom is added to the scale while pressed: 1 − 0.1 = 0.9.
    button->setZoomScale(-0.1f);
    button->setPosition(position);
    button->addClickEventListener(std::move(onClick));
    button->setScale(scale);
    // With both cascades on, fading or tinting the button reaches its icon as well.
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    if (!icon.empty()) {
        // Passing no button yields an icon without a parent, leaving addScaleNode to place it; a
        // node can have only one parent. An icon that cannot be loaded is left out and the button
        // is still returned.
        if (engine::Sprite* iconSprite = addSpriteToButton(nullptr, icon)) {
            iconSprite->setScale(iconScale);
            button->addScaleNode(iconSprite);
            engine::Node* holder = button->getScaleChildHolder();
            holder->setAnchorPoint(engine::Vec2::kAnchorMiddle);
            const engine::Size& size = button->getContentSize();
            // The holder's anchor and position are both central, so the icon shrinks towards the
            // button's middle: (100, 40) on a 200 × 80 button.
            holder->setPosition(size.width / 2, size.height / 2);
        }
    }
    return button;
}

engine::Sprite* Util::addSpriteToButton(engine::Node* button, const std::string& name) {
    engine::Sprite* sprite = createSprite(name, engine::Vec2::kZero);
    // Without a button the sprite is returned unattached at (0, 0), which createButton relies on
    // for its icon.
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
