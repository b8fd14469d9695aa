#include "desktop/NoticeToast.h"

#include "app/Util.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/FadeOut.h"
#include "engine/base/RemoveSelf.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "fonts/11S0BLT.TTF";
constexpr engine::Color4B kBox{24, 20, 16, 225};
constexpr engine::Color4B kTitleColour{255, 214, 120, 255};
constexpr engine::Color4B kTextColour{246, 236, 214, 255};
constexpr float kTitleSize = 28.0f;
constexpr float kTextSize = 24.0f;
constexpr float kPadding = 14.0f;
constexpr float kLineGap = 6.0f;
constexpr float kFootMargin = 14.0f; // from the bottom of the visible area, below every screen's buttons

} // namespace

void NoticeToast::show(const std::string& title, const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return;
    scene->removeChildByName(kName);
    if (auto* toast = engine::createAndInit<NoticeToast>(title, text)) scene->addChild(toast, kZOrder, kName);
}

bool NoticeToast::init(const std::string& title, const std::string& text) {
    if (!engine::Node::init()) return false;
    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const float maxLine = visible.width - 6 * kPadding;

    engine::Label* titleLabel = Util::createLabel({0, 0}, kFont, title, kTitleSize);
    engine::Label* textLabel = Util::createLabel({0, 0}, kFont, text, kTextSize);
    if (titleLabel == nullptr || textLabel == nullptr) return false;
    titleLabel->setTextColor(kTitleColour);
    textLabel->setTextColor(kTextColour);
    // Only a text too long for one line wraps (a wrapping label is as wide as its line).
    if (textLabel->getContentSize().width > maxLine) textLabel->setMaxLineWidth(maxLine);
    const engine::Size titleSize = titleLabel->getContentSize();
    const engine::Size textSize = textLabel->getContentSize();
    const float width = std::min(std::max(titleSize.width, textSize.width), maxLine) + 2 * kPadding;
    const float height = titleSize.height + kLineGap + textSize.height + 2 * kPadding;

    // The box is drawn from its bottom-left corner; the labels are centred on its middle line.
    auto* box = engine::LayerColor::create(kBox, width, height);
    if (box == nullptr) return false;
    box->setPosition(engine::Vec2{-width / 2, 0});
    addChild(box);
    titleLabel->setPosition(engine::Vec2{0, height - kPadding - titleSize.height / 2});
    textLabel->setPosition(engine::Vec2{0, kPadding + textSize.height / 2});
    addChild(titleLabel);
    addChild(textLabel);

    setPosition(origin + engine::Vec2{visible.width / 2, kFootMargin});
    setCascadeOpacityEnabled(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    return true;
}
