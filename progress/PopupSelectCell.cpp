/*
 * Builds the style grid once in init() and afterwards changes only the check mark, the preview and
 * the hint. Each grid entry carries its style as its tag, which is how a tap is turned back into a
 * style and how getStyleEntry() finds an entry again. A tap on an unlocked entry goes through
 * onCellSelect(), which stores the style in the GameManager, rebuilds the preview from there and
 * then calls the owner's callback. A tap on a locked one goes through onLockedCellTapped(), which
 * opens, refreshes or closes the single hint box that all locked styles share.
 */
#include "progress/PopupSelectCell.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "board/CellCom.h"
#include "engine/base/RotateTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/Singleton.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "popups/PopupFonts.h"
#include "progress/DailyChallenge.h"
#include "storage/GameManager.h"
#include "storage/StatisticData.h"

#include <algorithm>

namespace {

// The hint is the quit popup's text box, in the empty part of the panel under the grid: the whole
// grid stays in view, so the padlock that was tapped can shake while the hint says how to win it.
constexpr float kHintGap = 28.0f; // from the grid's lowest holder to the box
constexpr float kHintMaxWidth = 480.0f;
constexpr float kHintPanelInset = 48.0f; // clear of the panel's rim
constexpr float kHintTextSize = 26.0f;
constexpr const char* kHintFont = "fonts/11S0BLT.TTF";
constexpr engine::Color4B kHintColor{222, 126, 73, 255}; // the challenge's own colour
constexpr const char* kPadlockName = "padlock";
constexpr int kShakeActionTag = 601;

} // namespace

PopupSelectCell* PopupSelectCell::create() {
    return engine::createAndInit<PopupSelectCell>();
}

bool PopupSelectCell::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    panel = Util::createSprite("popup_panel",
                               visibleOrigin() + engine::Vec2{size.width / 2, size.height / 2 + 30.0f});
    // Without its panel the popup still counts as made, but the grid, preview and hint stay null;
    // that is why getStyleEntry(), reloadCellSelectedUI() and hideLockedHint() check for null.
    if (panel == nullptr) return true;
    // Added before the panel so that it lies beneath it.
    addOutsideTapCatcher();
    panel->setCascadeOpacityEnabled(true);
    // Growing the content size instead of the scale gives more room without enlarging the
    // children.
    panel->setContentSize(panel->getContentSize() * 1.35f);
    // On a narrow screen the whole panel shrinks, so that its sides and the close button stay in view.
    const float across = size.width - 20.0f;
    // With 480 visible, 460 may be used, so a panel 500 wide is scaled to 0.92. The scale applies
    // to the children too, so the layout below can go on using the unscaled size.
    if (panel->getContentSize().width > across) panel->setScale(across / panel->getContentSize().width);
    addChild(panel);
    const engine::Size area = panel->getContentSize();

    engine::Sprite* header =
        Util::createSprite("holder_gameover_score", {area.width / 2, area.height / 2 + 210.0f});
    // In panel coordinates, for the case that the header is missing. With a header the preview
    // becomes its child, and the position is replaced by one in the header's coordinates.
    engine::Vec2 previewAt{area.width / 2, area.height / 2 + 190.0f};
    if (header != nullptr) {
        header->setCascadeOpacityEnabled(true);
        header->setContentSize(header->getContentSize() * 1.1f);
        panel->addChild(header);
        const engine::Size box = header->getContentSize();
        if (engine::Label* title = Util::createLabel({box.width / 2, box.height / 2 + 45.0f}, kPopupFont,
                                                     "SELECTED BLOCK", 28.0f)) {
            fitLabelWithin(title, {box.width - 60.0f, 60.0f});
            header->addChild(title);
        }
        previewAt = {box.width / 2, box.height / 2 - 20.0f};
    }
    preview = engine::Node::create();
    preview->setCascadeOpacityEnabled(true);
    preview->setPosition(previewAt);
    (header != nullptr ? static_cast<engine::Node*>(header) : panel)->addChild(preview);
    reloadCellSelectedUI();

    initScrollView();
    // The view's width is known only after initScrollView(). Half of what the panel has left over
    // goes on each side, which works because the view is anchored at its bottom-left corner.
    scrollView->setPosition({(area.width - scrollView->getContentSize().width) * 0.5f, 120.0f});
    panel->addChild(scrollView);

    // Made only to be measured: the button's centre is set so that its right edge ends 40 inside
    // the panel. With a half width of 30 in a panel 540 wide, the centre is at 470 and the edge at
    // 500.
    const engine::Sprite* closeImage = Util::createSprite("btn_x");
    const float closeHalf = closeImage != nullptr ? closeImage->getContentSize().width / 2 : 0.0f;
    if (ButtonScaleChild* close = Util::createButton(
            "btn_x", "btn_x_click", "", {area.width - closeHalf - 40.0f, area.height - 40.0f}, 1.0f,
            [this](engine::Ref*) {
                SoundManager::getInstance()->playSoundEffectBtnClick();
                hide();
            })) {
        close->setTag(kCloseButtonTag);
        panel->addChild(close);
    }
    addLockedHint();
    return true;
}

// Beneath the panel and the grid, so that their buttons take their taps first; it lets every tap
// through and closes the hint on one that no button took.
void PopupSelectCell::addOutsideTapCatcher() {
    engine::Widget* outside = engine::Widget::create();
    outside->setAnchorPoint({0.5f, 0.5f});
    outside->setContentSize(visibleSize());
    outside->setPosition(visibleOrigin() + engine::Vec2{visibleSize().width / 2, visibleSize().height / 2});
    outside->setTouchEnabled(true);
    // A tap must still reach whatever else lies under this full-screen area.
    outside->setSwallowTouches(false);
    outside->addClickEventListener([this](engine::Ref*) { hideLockedHint(); });
    addChild(outside);
}

// Makes the box hidden and its label empty; the text, the height on the panel and the visibility
// are set by onLockedCellTapped(). The box works without its label, so a missing label only leaves
// it blank.
void PopupSelectCell::addLockedHint() {
    m_lockedHint = Util::createSprite("box_holder_text_rate");
    if (m_lockedHint == nullptr) return;
    const engine::Size area = panel->getContentSize();
    // A panel 560 wide gives 560 - 96 = 464; one 600 wide would give 504 and is held at 480.
    const float width = std::min(kHintMaxWidth, area.width - 2 * kHintPanelInset);
    m_lockedHint->setContentSize({width, m_lockedHint->getContentSize().height});
    m_lockedHint->setCascadeOpacityEnabled(true);
    m_lockedHint->setVisible(false);
    panel->addChild(m_lockedHint, 5);
    const engine::Size box = m_lockedHint->getContentSize();
    m_lockedHintLabel = Util::createLabel({box.width / 2, box.height / 2}, kHintFont, "", kHintTextSize,
                                          engine::TextHAlignment::Center);
    if (m_lockedHintLabel == nullptr) return;
    m_lockedHintLabel->setTextColor(kHintColor);
    m_lockedHint->addChild(m_lockedHintLabel);
}

void PopupSelectCell::initScrollView() {
    const float cell = Util::getCellSize().width;
    // Each cell has 16 free on either side, hence the 32 here and the 16 added to the first
    // position. A cell of 60 gives a pitch of 92 and column centres at 46, 138, 230 and 322.
    const float pitch = cell + 32.0f;
    scrollView = engine::ScrollView::create();
    scrollView->setAnchorPoint(engine::Vec2::kZero);
    scrollView->setContentSize({pitch * 4, 340.0f});
    scrollView->setInnerContainerSize({pitch * 4, pitch * 2});
    scrollView->setScrollBarEnabled(false);
    scrollView->setCascadeOpacityEnabled(true);
    // Read back from the view so that the rows are counted down from the real top of the inner
    // container, whatever height it has.
    const float h = scrollView->getInnerContainerSize().height;
    const storage::GameManager* styles = storage::GameManager::getInstance();
    for (int i = core::kCellColor1; i <= core::kCellColor6; ++i) {
        const auto style = static_cast<core::CellColorType>(i);
        // Four to a row, counting styles from 1: style 4 gives column 3, row 0, and style 5 gives
        // column 0, row 1. The inner container has room for two rows, so more than eight styles
        // would need it taller.
        const int column = (i - 1) % 4;
        const int row = (i - 1) / 4;
        const engine::Vec2 at{cell / 2 + 16.0f + pitch * static_cast<float>(column),
                              h - (cell / 2 + 16.0f + pitch * static_cast<float>(row))};
        if (styles->isCellUnlocked(style)) {
            // No click callback is passed, because the touch listener added below does the work.
            ButtonScaleChild* button = Util::createButton("block_style_holder", "", "", at, 1.0f, nullptr,
                                                          CellCom::frameNameFor(i), 1.0f);
            if (button == nullptr) continue;
            button->setTag(i);
            button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onCellSelect(sender, type);
            });
            scrollView->addChild(button);
            // The check is made here only when the style in use has an unlocked button; otherwise
            // onCellSelect() makes it at the first choice.
            if (style == styles->getCellSelected()) {
                checkMark = Util::createSprite("ic_check", at + kCheckOffset);
                if (checkMark != nullptr) scrollView->addChild(checkMark, 1);
            }
        } else {
            addLockedEntry(style, at);
        }
    }
}

// A padlock on a holder; an invisible touch area over it opens the hint on how to win the style.
// The entry stays a plain sprite, not a button: it is no style one may choose.
void PopupSelectCell::addLockedEntry(core::CellColorType style, const engine::Vec2& at) {
    engine::Sprite* holder = Util::createSprite("block_style_holder", at);
    if (holder == nullptr) return;
    holder->setCascadeOpacityEnabled(true);
    // The same tag an unlocked button would have, so getStyleEntry() finds the entry either way.
    holder->setTag(static_cast<int>(style));
    const engine::Size box = holder->getContentSize();
    // The name lets shakePadlock() find the padlock again. If the picture is missing, the entry
    // still opens the hint and only the shake is left out.
    if (engine::Sprite* lock = Util::createSprite("block_locked", {box.width / 2, box.height / 2}))
        holder->addChild(lock, 0, kPadlockName);
    engine::Widget* touchArea = engine::Widget::create();
    touchArea->setAnchorPoint({0.5f, 0.5f});
    touchArea->setContentSize(box);
    touchArea->setPosition({box.width / 2, box.height / 2});
    touchArea->setTouchEnabled(true);
    touchArea->addClickEventListener([this, style](engine::Ref*) { onLockedCellTapped(style); });
    holder->addChild(touchArea);
    scrollView->addChild(holder);
}

engine::Node* PopupSelectCell::getStyleEntry(core::CellColorType style) const {
    return scrollView != nullptr ? scrollView->getChildByTag(static_cast<int>(style)) : nullptr;
}

// Throws away the old preview and builds a new one from the style the GameManager holds, so the
// new style has to be stored there before this is called.
void PopupSelectCell::reloadCellSelectedUI() {
    if (preview == nullptr) return;
    preview->removeAllChildrenWithCleanup(true);
    engine::Sprite* holder = Util::createSprite("block_style_holder", engine::Vec2::kZero);
    if (holder == nullptr) return;
    holder->setCascadeOpacityEnabled(true);
    preview->addChild(holder);
    CellCom* cell = CellCom::create(storage::GameManager::getInstance()->getCellSelected());
    if (cell == nullptr) return;
    engine::Node* node = engine::Node::create();
    node->setCascadeOpacityEnabled(true);
    node->addComponent(cell);
    node->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    holder->addChild(node);
}

void PopupSelectCell::onCellSelect(engine::Ref* sender, engine::Widget::TouchEventType touchEventType) {
    // The listener hears every phase of a touch; acting on the end alone gives one choice per tap.
    if (touchEventType != engine::Widget::TouchEventType::Ended) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    SoundManager::getInstance()->playSoundEffectCellStyleClick();
    hideLockedHint();
    // Covers a grid that was built without a check; after that the same sprite is moved from
    // button to button.
    if (checkMark == nullptr) {
        checkMark = Util::createSprite("ic_check");
        if (checkMark != nullptr) scrollView->addChild(checkMark, 1);
    }
    if (checkMark != nullptr) checkMark->setPosition(button->getPosition() + kCheckOffset);
    const auto style = static_cast<core::CellColorType>(button->getTag());
    // Stored first, since the preview reads it back, and the owner is told last, so that its
    // callback already finds the new style in place.
    storage::GameManager::getInstance()->changeSelectedCell(style);
    reloadCellSelectedUI();
    if (m_onCellSelected) m_onCellSelected(style);
}

void PopupSelectCell::onLockedCellTapped(core::CellColorType style) {
    SoundManager::getInstance()->playSoundEffectBtnClick();
    engine::Node* holder = getStyleEntry(style);
    if (m_lockedHint == nullptr || holder == nullptr) return;
    // A second tap on the same style closes the hint. A tap on another locked style leaves the box
    // open, records the new style and shakes that padlock; neither the text nor the place of the
    // box depends on the style.
    if (m_lockedHint->isVisible() && m_lockedHintStyle == style) {
        hideLockedHint();
        return;
    }
    // Today's target is the statistics' own, drawn for the day the first time it is asked for.
    auto* statistics = engine::Singleton<storage::StatisticData>::getInstance();
    const int target = statistics->todayChallengeValue();
    if (m_lockedHintLabel != nullptr) {
        m_lockedHintLabel->setString(daily_challenge::lockedStyleText(
            target, statistics->todayScore(), statistics->getLastScoreInStatisticScene()));
        const engine::Size box = m_lockedHint->getContentSize();
        // Fitted after each change of text, because the length varies; this leaves 12 free on
        // every side of the box.
        fitLabelWithin(m_lockedHintLabel, {box.width - 24.0f, box.height - 24.0f});
    }
    // Puts the top edge of the box kHintGap below the grid: with the grid's foot at 150 and a box
    // 80 high, the centre is at 150 - 28 - 40 = 82 and the top at 122.
    m_lockedHint->setPosition({panel->getContentSize().width / 2,
                               gridBottom() - kHintGap - m_lockedHint->getContentSize().height / 2});
    m_lockedHint->setVisible(true);
    m_lockedHintStyle = style;
    shakePadlock(holder);
}

float PopupSelectCell::gridBottom() const {
    // The view's own lower edge serves as the answer when no entry could be made; the first entry
    // found replaces it, even if it lies higher.
    float lowest = scrollView->getPositionY();
    bool any = false;
    for (int i = core::kCellColor1; i <= core::kCellColor6; ++i) {
        const engine::Node* entry = getStyleEntry(static_cast<core::CellColorType>(i));
        if (entry == nullptr) continue;
        // The entries live inside the scroll view and the hint on the panel, so the corner goes
        // through world space; this takes in how far the grid is scrolled and cancels the panel's
        // scale.
        const float foot = panel->convertToNodeSpace(entry->convertToWorldSpace(engine::Vec2::kZero)).y;
        lowest = any ? std::min(lowest, foot) : foot;
        any = true;
    }
    return lowest;
}

// A short wobble of the padlock that was tapped, so the hint below reads as its answer.
void PopupSelectCell::shakePadlock(engine::Node* holder) {
    engine::Node* padlock = holder->getChildByName(kPadlockName);
    if (padlock == nullptr) return;
    // A quick second tap can cut a shake short and leave the padlock tilted, so the old one is
    // stopped and the angle set to zero first. The new one takes 0.28 s and ends upright.
    padlock->stopActionByTag(kShakeActionTag);
    padlock->setRotation(0.0f);
    auto* shake = engine::Sequence::create(
        engine::RotateTo::create(0.05f, -14.0f), engine::RotateTo::create(0.1f, 12.0f),
        engine::RotateTo::create(0.08f, -6.0f), engine::RotateTo::create(0.05f, 0.0f));
    shake->setTag(kShakeActionTag);
    padlock->runAction(shake);
}

void PopupSelectCell::hideLockedHint() {
    if (m_lockedHint != nullptr) m_lockedHint->setVisible(false);
    // Cleared together with the visibility, so that getLockedHintStyle() names a style only while
    // the hint is open.
    m_lockedHintStyle = core::kCellColorNone;
}

void PopupSelectCell::reset() {
    BasePopupShowFomBtm::reset();
    hideLockedHint();
}
