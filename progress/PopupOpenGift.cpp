/*
 * Builds all parts of the popup up front and then plays them as a timed chain of actions. init()
 * leaves the content node at opacity 0; prepareAndShow() sets the cell's style, opens the popup
 * and starts the gift's flight, whose callback sets off the stars and the delayed fade of the
 * content. reset() puts the gift and the content back to their starting state, so that the chain
 * can run again. The gift, the particles and the cell may be null and are checked before use,
 * while the reveal relies on the content node that init() makes.
 */
#include "progress/PopupOpenGift.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/ResolutionManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "board/CellCom.h"
#include "engine/base/BezierTo.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "popups/PopupFonts.h"
#include "progress/DarkPlate.h"

#include <algorithm>

namespace {
constexpr const char* kTextFont = "fonts/11S0BLT.TTF";
// Room between the revealed content and the edges of its plate, and the least room left on screen.
constexpr float kPlatePadding = 26.0f;
constexpr float kPlateScreenMargin = 8.0f;
} // namespace

PopupOpenGift* PopupOpenGift::create() {
    return engine::createAndInit<PopupOpenGift>();
}

engine::Vec2 PopupOpenGift::centre() const {
    return visibleOrigin() + engine::Vec2{visibleSize().width / 2, visibleSize().height / 2};
}

// Shared by init() and reset(), so that each flight starts from the place where the gift was first
// put.
engine::Vec2 PopupOpenGift::giftHome() const {
    return {visibleOrigin().x + visibleSize().width * 0.5f + 240.0f, 212.0f};
}

bool PopupOpenGift::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    giftSprite = Util::createSprite("ic_gift", giftHome());
    if (giftSprite != nullptr) addChild(giftSprite, 2);

    particles = engine::ParticleSystem::create("particalStar.plist");
    if (particles != nullptr) {
        particles->setPosition(centre() + engine::Vec2{0.0f, 80.0f});
        particles->setScale(0.5f);
        // Holds the stars back until runPartical() restarts the system.
        particles->stopSystem();
        addChild(particles, 1);
    }

    content = engine::Node::create();
    content->setPosition(centre() + engine::Vec2{0.0f, 80.0f});
    // The reveal fades this one node, so its opacity has to reach the children; the holder and the
    // cell's node below switch cascading on as well, or the new cell would not fade with the rest.
    content->setCascadeOpacityEnabled(true);
    content->setOpacity(0);
    // Order 3 puts the content over the gift (2) and the stars (1), which share its spot at 80
    // above the centre.
    addChild(content, 3);
    if (engine::Label* title = Util::createLabel({0.0f, 120.0f}, kPopupFont, "NEW BLOCK STYLE", 40.0f)) {
        // As wide as on the 16:9 screen at most: on a wide one the plate would span the whole screen.
        fitLabelWithin(title,
                       {std::min(visibleSize().width, ResolutionManager::kStandardWidth) - 80.0f, 90.0f});
        content->addChild(title);
    }
    engine::Sprite* holder = Util::createSprite("block_style_holder", engine::Vec2::kZero);
    if (holder != nullptr) {
        holder->setCascadeOpacityEnabled(true);
        content->addChild(holder);
        engine::Node* cellNode = engine::Node::create();
        newCell = CellCom::create(core::kCellColor1);
        if (newCell != nullptr) {
            cellNode->setCascadeOpacityEnabled(true);
            cellNode->addComponent(newCell);
            cellNode->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
            holder->addChild(cellNode);
        }
    }
    // Shared by the button and the hint, so that they move together: the hint lands at -120 - 150
    // = -270.
    const engine::Vec2 okAt{0.0f, -120.0f};
    m_okButton = Util::createButton("btn_empty_big", "", "", okAt, 0.9f, [this](engine::Ref*) {
        SoundManager::getInstance()->playSoundEffectBtnClick();
        hide();
    });
    if (m_okButton != nullptr) {
        if (engine::Label* ok = Util::createLabel(engine::Vec2::kZero, kPopupFont, "OK", 36.0f)) {
            const engine::Size button = m_okButton->getContentSize();
            // The holder of the scaled nodes sits at the button's centre.
            ok->setPosition({0.0f, 10.0f});
            fitLabelWithin(ok, {button.width - 40.0f, button.height * 0.6f});
            m_okButton->addScaleNode(ok);
        }
        content->addChild(m_okButton);
    }
    if (engine::Label* hint = Util::createLabel(okAt + engine::Vec2{0.0f, -150.0f}, kTextFont, kHintText,
                                                24.0f, engine::TextHAlignment::Left)) {
        hint->setTextColor({214, 184, 139, 255});
        hint->enableOutline({106, 57, 12, 255}, 2);
        content->addChild(hint);
    }
    // Must come after the title, holder, button and hint are added, because the plate is measured
    // from the children the content has at this moment.
    addContentPlate();
    return true;
}

// The popup has no panel, and its content opens over the statistics chart: without a backing of its
// own the hint ran into the chart's date labels and the new cell into its average. One dark plate
// behind the title, the cell, OK and the hint gives them a place of their own; it fades with them.
void PopupOpenGift::addContentPlate() {
    // Marks the first box, which is taken as it is; a union with the default rectangle could
    // stretch the bounds to a point that no child covers.
    bool any = false;
    engine::Rect bounds;
    for (const engine::Node* child : content->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        bounds = any ? bounds.unionWithRect(box) : box;
        any = true;
    }
    if (!any) return;
    const float widest = visibleSize().width - 2 * kPlateScreenMargin;
    // The width is capped to the screen, the height is not. With 480 visible the cap is 464, so
    // bounds 400 wide give a plate of 452, and bounds 430 wide would give 482 and are held at 464.
    const engine::Size size{std::min(bounds.size.width + 2 * kPlatePadding, widest),
                            bounds.size.height + 2 * kPlatePadding};
    engine::DrawNode* plate = dark_plate::create(size);
    if (plate == nullptr) return;
    plate->setPosition({bounds.getMidX(), bounds.getMidY()});
    // The negative order draws the plate behind its siblings although it is added last; as a child
    // of the content it also takes part in the reveal.
    content->addChild(plate, -1);
    m_contentPlate = plate;
}

void PopupOpenGift::prepareAndShow(core::CellColorType style) {
    if (newCell != nullptr) newCell->changeSprWithCustomCellColorType(style);
    show();
    runAnimGift();
}

// Without a gift picture there is no flight to carry the callback, so the stars and the reveal
// start at once.
void PopupOpenGift::runAnimGift() {
    if (giftSprite == nullptr) {
        runPartical();
        showNewBlockStyle();
        return;
    }
    const engine::Vec2 middle = centre();
    engine::BezierConfig path;
    path.controlPoint1 = middle + engine::Vec2{-70.0f, -120.0f};
    path.controlPoint2 = middle + engine::Vec2{-30.0f, -50.0f};
    path.endPosition = middle + engine::Vec2{0.0f, 80.0f};
    // The callback fires after 0.3 + 0.8 + 0.6 = 1.7 s, when the gift has arrived and grown. The
    // gift then waits 0.8 s and is gone at 2.8 s, just before the content starts to appear at 1.7
    // + 1.2 = 2.9 s. Changing one of these times means checking it against the delay in
    // showNewBlockStyle().
    auto* flight =
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::BezierTo::create(0.8f, path),
                                 engine::ScaleTo::create(0.6f, 2.3f), engine::CallFunc::create([this] {
                                     runPartical();
                                     showNewBlockStyle();
                                 }),
                                 engine::DelayTime::create(0.8f), engine::FadeOut::create(0.3f));
    flight->setTag(kGiftActionTag);
    giftSprite->runAction(flight);
}

void PopupOpenGift::runPartical() {
    if (particles != nullptr) particles->resetSystem();
    SoundManager::getInstance()->playSoundEffect("sound/filled_row.mp3");
}

// The delay leaves time for the gift to fade out of the spot that the content takes; the fade then
// ends 2.0 s after this call.
void PopupOpenGift::showNewBlockStyle() {
    auto* reveal = engine::Sequence::create(engine::DelayTime::create(1.2f), engine::FadeIn::create(0.8f));
    reveal->setTag(kRevealActionTag);
    content->runAction(reveal);
}

BasePopup::ActionList PopupOpenGift::animationShowPopup() {
    // The scale action has no duration, so it sets full size in one step and only the fade is seen
    // as motion.
    return {engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.0f, 1.0f)};
}

BasePopup::ActionList PopupOpenGift::animationHidePopup() {
    return {engine::FadeOut::create(0.2f)};
}

// A finished run leaves the gift in the middle, at scale 2.3 and transparent, and the content
// opaque. The actions are stopped before the values are restored, or a running one would overwrite
// them; stopping the flight before its callback also keeps the reveal from starting.
void PopupOpenGift::reset() {
    BasePopupShowFomBtm::reset();
    if (giftSprite != nullptr) {
        giftSprite->stopAllActions();
        giftSprite->setPosition(giftHome());
        giftSprite->setScale(1.0f);
        giftSprite->setOpacity(255);
    }
    if (content != nullptr) {
        content->stopAllActions();
        content->setOpacity(0);
    }
}
