/*
 * Builds a short-lived message plate and hangs it on the running scene. show() removes the earlier
 * toast, has init() lay out the labels, plate and fade sequence, then shifts the finished toast
 * clear of the buttons before attaching it. No pointer is stored: current() finds the toast by its
 * name among the scene's children. Since the sequence ends by removing the toast, a pointer from
 * either method should not be held across frames.
 */
#include "desktop/NoticeToast.h"

#include "app/Util.h"
#include "desktop/ToastPlacement.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/RemoveSelf.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/RoundedRect.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kFont = "fonts/11S0BLT.TTF";
constexpr float kTitleSize = 26.0f;
constexpr float kTextSize = 24.0f;
// Between the content and each side of the plate; half of it is also the least distance kept from
// the screen's edge.
constexpr float kPadding = 20.0f;
constexpr float kGap = 6.0f;
constexpr float kCornerRadius = 18.0f;
// From the bottom of the visible area to the plate's centre, as a share of its height: below the
// holder of the game screen and the summary's buttons.
constexpr float kBottomMargin = 0.08f;
// The least room between the plate and a button it moves away from.
constexpr float kButtonGap = 8.0f;
constexpr engine::Color4B kTitleColour{250, 206, 110, 255};
constexpr engine::Color4B kTextColour{246, 240, 228, 255};
// Components run from 0 to 1 here, unlike the 0 to 255 of the label colours.
constexpr engine::Color4F kPlateColour{0.09f, 0.08f, 0.07f, 0.86f};

// The text's first kMaxLines lines; a longer text ends with an ellipsis line.
std::string firstLines(const std::string& text) {
    std::string out;
    int lines = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        // Only one closing newline is dropped: "a\n" gives "a", while "a\n\n" keeps an empty
        // second line. Empty text stops here at once and gives an empty string.
        if (end == from && end == text.size()) break; // the text's closing newline
        // Tested after the closing newline, so six lines ending in a newline stay whole; a seventh
        // line is replaced by the ellipsis. Lines made by wrapping are not counted.
        if (lines == NoticeToast::kMaxLines) return out + "\n…";
        if (lines > 0) out += '\n';
        out += text.substr(from, end - from);
        ++lines;
        from = end + 1;
    }
    return out;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Color4B& colour) {
    // Null stands for an absent part; init then gives it no height and no gap.
    if (text.empty()) return nullptr;
    engine::Label* label = Util::createLabel(engine::Vec2::kZero, kFont, text, size);
    if (label == nullptr) return nullptr;
    label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // A short text keeps its own width, so that the plate fits it; a long one wraps.
    if (label->getContentSize().width > NoticeToast::kMaxTextWidth)
        label->setMaxLineWidth(NoticeToast::kMaxTextWidth);
    label->setTextColor(colour);
    parent->addChild(label, 1);
    return label;
}

} // namespace

NoticeToast* NoticeToast::current() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene != nullptr ? dynamic_cast<NoticeToast*>(scene->getChildByName(kName)) : nullptr;
}

NoticeToast* NoticeToast::show(const std::string& title, const std::string& text, float shownSeconds) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    // Must come before the new toast is added, because both carry the same name and current()
    // looks up by name.
    if (NoticeToast* earlier = current()) earlier->removeFromParentAndCleanup(true);
    auto* toast = engine::createAndInit<NoticeToast>(title, text, shownSeconds);
    if (toast == nullptr) return nullptr;
    // Off the buttons of the screen, which the player may want to tap while it shows.
    auto& director = engine::Director::getInstance();
    // The plate may range from 10 units above the visible bottom to 10 below the visible top: for
    // a height of 1136 from 0, that is 10 to 1126.
    const float bottom = director.getVisibleOrigin().y + kPadding / 2.0f;
    const float top = bottom + director.getVisibleSize().height - kPadding;
    // init has already chosen the resting place; only the height may change from here, and x stays
    // centred.
    const engine::Vec2 at = toast->getPosition();
    toast->setPosition(engine::Vec2{
        at.x, toast_placement::clearHeight(toast_placement::shownButtonBoxes(*scene), toast->getContentSize(),
                                           at.x, at.y, bottom, top, kButtonGap)});
    scene->addChild(toast, kZOrder, kName);
    return toast;
}

bool NoticeToast::init(const std::string& title, const std::string& text, float shownSeconds) {
    if (!engine::Node::init()) return false;
    // The whole text is kept, so getText() also returns lines that the plate cuts off.
    m_title = title;
    m_text = text;
    // Lets the fades, which run on the toast itself, reach the labels and the plate.
    setCascadeOpacityEnabled(true);

    engine::Label* titleLabel = addLabel(this, title, kTitleSize, kTitleColour);
    engine::Label* textLabel = addLabel(this, firstLines(text), kTextSize, kTextColour);
    const float titleHeight = titleLabel != nullptr ? titleLabel->getContentSize().height : 0.0f;
    const float textHeight = textLabel != nullptr ? textLabel->getContentSize().height : 0.0f;
    float width = 0.0f;
    for (const engine::Label* label : {titleLabel, textLabel})
        if (label != nullptr) width = std::max(width, label->getContentSize().width);
    const float gap = titleLabel != nullptr && textLabel != nullptr ? kGap : 0.0f;
    // Heights are laid out around the node's origin with y upward. A title of 30 and a text of 24
    // make 60 with the gap, so the title centres at 15 and the text at -18, leaving 6 between
    // them.
    const float contentHeight = titleHeight + gap + textHeight;
    if (titleLabel != nullptr)
        titleLabel->setPosition(engine::Vec2{0.0f, contentHeight / 2.0f - titleHeight / 2.0f});
    if (textLabel != nullptr)
        textLabel->setPosition(engine::Vec2{0.0f, -contentHeight / 2.0f + textHeight / 2.0f});

    const engine::Size plate{width + 2.0f * kPadding, contentHeight + 2.0f * kPadding};
    if (engine::DrawNode* back = engine::DrawNode::create()) {
        back->drawSolidPoly(engine::roundedRectPolygon(plate.width, plate.height, kCornerRadius),
                            kPlateColour);
        // The plate can only be made once the labels are measured; order 0 still draws it beneath
        // them, as they were added at 1.
        addChild(back, 0);
    }
    // show() needs this size to work out which buttons the plate would cover.
    setContentSize(plate);

    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // A tall plate rises so as to stay whole on screen.
    const float y = std::max(visible.height * kBottomMargin, plate.height / 2.0f + kPadding / 2.0f);
    // For a visible height of 1136 the margin is about 91: a plate 100 high centres there, while
    // one 200 high centres at 110 and keeps 10 units beneath it.
    setPosition(origin + engine::Vec2{visible.width / 2.0f, y});

    // Starts invisible, so the toast does not flash at full strength before the fade in.
    setOpacity(0);
    // With the default time the toast lives 0.15 + 2 + 0.4 = 2.55 seconds. Removal has to be the
    // last step, or the fades after it would be lost.
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInSeconds),
                                       engine::DelayTime::create(shownSeconds),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    return true;
}
