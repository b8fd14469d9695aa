/*
 * Builds the whole statistics screen in one pass and settles the daily challenge while doing so.
 * init places the chart board first, because the bonus group hangs from its bottom edge. Before
 * drawing, the bonus group reads today's total, the total seen on the last visit and the target
 * into m_challenge, which the texts, bar and gift then use. A win is stored at that moment and
 * input is switched off; the bar's fill animation later opens the gift popup, and input returns
 * once the popup reports that it is shown.
 */
#include "progress/LayerStatistic.h"

#include "app/ButtonScaleChild.h"
#include "app/ResolutionManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/ActionEase.h"
#include "engine/base/ActionFloat.h"
#include "engine/base/CallFunc.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Sequence.h"
#include "engine/base/Singleton.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TabControl.h"
#include "progress/DailyChallenge.h"
#include "progress/MonthChart.h"
#include "progress/PopupOpenGift.h"
#include "progress/WeekyChart.h"
#include "progress/YearChart.h"
#include "storage/GameManager.h"
#include "storage/StatisticData.h"

#include <algorithm>
#include <string>

namespace {

// Room between the "BONUS" title and its question button.
constexpr float kQuestionGap = 10.0f;

storage::StatisticData* statistics() {
    return engine::Singleton<storage::StatisticData>::getInstance();
}

// One locked style is enough for false. The loop counts through the enum's values, so kCellColor1
// to kCellColor6 must stay consecutive.
bool everyStyleOwned() {
    const storage::GameManager* styles = storage::GameManager::getInstance();
    for (int style = core::kCellColor1; style <= core::kCellColor6; ++style)
        if (!styles->isCellUnlocked(static_cast<core::CellColorType>(style))) return false;
    return true;
}

// Acts on the Director's dispatcher, not just on this layer, so every path that switches input off
// needs a later one that switches it on again.
void setInputEnabled(bool enabled) {
    engine::Director::getInstance().getEventDispatcher().setEnabled(enabled);
}

// The parent owns the new label and the result is borrowed. Null means that nothing was added, so
// callers test it before using the label again.
engine::Label* addLabel(engine::Node* parent, const engine::Vec2& position, const std::string& text,
                        float size, engine::TextHAlignment align, const engine::Color4B& color, int z = 0) {
    engine::Label* label = Util::createLabel(position, LayerStatistic::kFont, text, size, align);
    if (label == nullptr) return nullptr;
    label->setTextColor(color);
    parent->addChild(label, z);
    return label;
}

// The tip of "popup_hover"'s tail, in the sprite's own units from its lower-left corner.
constexpr engine::Vec2 kHoverTailTip{338.0f, 4.0f};
// Room between the "?" button and the gift's bubble; how far the tail's tip reaches onto the gift.
constexpr float kGiftHintGap = 8.0f;
constexpr float kGiftHintTipOverlap = 6.0f;

// The missing points stop at zero: with a target of 500, a total of 320 gives "Get 180 points",
// and a total of 650 gives 0 rather than -150.
std::string giftHintText(int target, int today) {
    return "Get " + std::to_string(std::max(target - today, 0)) +
           " points to unlock new\nblock style!\nToday point: " + std::to_string(today);
}

} // namespace

LayerStatistic* LayerStatistic::create(std::time_t now) {
    return engine::createAndInit<LayerStatistic>(now);
}

// Fails when the back button, the board, a chart or a tab header cannot be made. The title, the
// bubbles, the bonus bar and the gift popup may be missing, so code that uses them tests for null.
bool LayerStatistic::init(std::time_t now) {
    if (!engine::Layer::init()) return false;
    engine::Director& director = engine::Director::getInstance();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    const float scale = ResolutionManager::getInstance()->getScaleRatio();
    // Only x is scaled, so widths and x positions given to children below are in the layer's
    // units, not in screen units.
    setScaleX(scale);

    // Made at zero because its final place depends on its own width, which is known only once it
    // exists.
    m_backButton = Util::createButton("btn_back", "", "", engine::Vec2::kZero, 0.9f,
                                      [](engine::Ref*) { leaveForMainMenu(); });
    if (m_backButton == nullptr) return false;
    // Made only to be measured and never added to the scene; without the picture its height counts
    // as 0.
    const engine::Sprite* home = Util::createSprite("ic_home");
    const float homeHeight = home != nullptr ? home->getContentSize().height : 0.0f;
    const float backY = m_visibleSize.height - homeHeight / 2 - 120.0f;
    // The margin is the gap from the layer's left edge to the button's left edge. For a button 100
    // wide the middle lies at x = 70 when the layer is unscaled and at x = 40 otherwise.
    m_backButton->setPosition(
        {(scale == 1.0f ? 20.0f : -10.0f) + m_backButton->getContentSize().width / 2, backY});
    addChild(m_backButton);
    if (engine::Sprite* title =
            Util::createSprite("title_game", {m_visibleOrigin.x + m_visibleSize.width * 0.5f, backY})) {
        title->setScale(0.5f);
        addChild(title);
    }

    // Must come before the bonus group, which needs m_board and its position.
    if (!initChartBoard()) return false;
    initBonusGroup(m_board->getPositionY() - m_board->getContentSize().height * 0.5f, now);

    // Created after the bar's animation was started, but that animation needs
    // kChallengeFillSeconds before it asks for the popup, so the field is set by then. The z of 10
    // draws it over the rest of the layer.
    giftPopup = PopupOpenGift::create();
    if (giftPopup != nullptr) addChild(giftPopup, 10);
    return true;
}

bool LayerStatistic::initChartBoard() {
    m_board = Util::createSprite("chart_board", {m_visibleSize.width / 2 + m_visibleOrigin.x,
                                                 m_visibleSize.height / 2 + m_visibleOrigin.y});
    if (m_board == nullptr) return false;
    addChild(m_board);
    const engine::Size board = m_board->getContentSize();

    storage::StatisticData* data = statistics();
    weekChart = WeekyChart::create(data->getWeekStatisticData());
    monthChart = MonthChart::create(data->getMonthStatisticData());
    yearChart = YearChart::create(data->getYearStatisticData());
    if (weekChart == nullptr || monthChart == nullptr || yearChart == nullptr) return false;

    m_tabs = engine::TabControl::create();
    m_tabs->setContentSize({board.width, board.height - 40.0f});
    m_tabs->setHeaderSelectedZoom(0.0f);
    m_tabs->setHeaderWidth(120.0f);
    m_tabs->setHeaderHeight(40.0f);
    m_tabs->setHeaderDockPlace(engine::TabControl::Dock::Top);
    m_tabs->setPosition({board.width - 180.0f, board.height / 2});
    const char* names[] = {"btn_week", "btn_month", "btn_year"};
    // Names and charts share one order, and the index becomes the tab's index. The tab listener
    // below relies on the same order, so a new or moved tab means changing all three.
    StatisticChart* charts[] = {weekChart, monthChart, yearChart};
    for (int i = 0; i < 3; ++i) {
        const std::string selected = std::string(names[i]) + "_click";
        // Only the first picture is the plain one; the other four slots share the "_click"
        // picture, such as "btn_week" with "btn_week_click".
        engine::TabHeader* header = engine::TabHeader::create(
            "", names[i], selected, selected, selected, selected, engine::Widget::TextureResType::Plist);
        if (header == nullptr) return false;
        header->addClickEventListener(
            [](engine::Ref*) { SoundManager::getInstance()->playSoundEffectBtnClick(); });
        charts[i]->setPosition({board.width / 2 - 103.0f, board.height / 2 - 160.0f});
        m_tabs->insertTab(i, header, charts[i]);
    }
    m_tabs->setSelectTab(0);
    // Set after tab 0 was selected, so the listener is not yet in place for that first selection.
    // Any index other than 0 and 1 is taken as the year chart.
    m_tabs->setTabChangedEventListener([this](int index, engine::TabControl::EventType) {
        if (index == 0)
            weekChart->checkAndRunFillAction();
        else if (index == 1)
            monthChart->checkAndRunFillAction();
        else
            yearChart->checkAndRunFillAction();
    });
    m_board->addChild(m_tabs);

    for (float y : {board.height / 2 - 155.0f, board.height / 2 + 85.0f}) {
        engine::Sprite* line = Util::createSprite("line_seperate", {board.width / 2, y});
        if (line == nullptr) continue;
        // Stretches the line to the board's width less 45 on each side and keeps the picture's own
        // height.
        line->setContentSize({board.width - 90.0f, line->getContentSize().height});
        m_board->addChild(line);
    }
    m_todayLabel = addLabel(m_board, {board.width / 2 - 224.0f, board.height / 2 + 140.0f},
                            "Today: " + std::to_string(data->todayScore()), 24.0f,
                            engine::TextHAlignment::Left, kTextColor);
    // Anchored at the left middle, so a longer score grows to the right and the start of the text
    // stays in place.
    if (m_todayLabel != nullptr) m_todayLabel->setAnchorPoint({0.0f, 0.5f});
    return true;
}

// Compares today's total with the one stored by the last visit, so that a style is won only on the
// visit that first sees the target reached. With target 500, last 300 and today 650, the bar runs
// from 60 to 100 and a style is won. On the next visit last is 650, wasBelow is false and nothing
// more is won.
void LayerStatistic::readChallenge(std::time_t now) {
    storage::StatisticData* data = statistics();
    ChallengeState& c = m_challenge;
    c.target = data->todayChallengeValue(now);
    c.today = data->todayScore();
    // Has to be read before today's total is stored over it below; otherwise both percentages
    // would be equal and no visit would ever win.
    const int last = data->getLastScoreInStatisticScene();
    const int pNow = daily_challenge::percentOf(c.today, c.target);
    const int pLast = daily_challenge::percentOf(last, c.target);
    c.shown = std::min(pNow, 100);
    c.wasBelow = pLast < 100;
    c.fromLast = std::min(pLast, 100);
    // Stored on every visit, reached or not, so that the next bar starts where this one ended.
    data->setLastScoreInStatisticScene(c.today);
    if (pNow >= 100 && c.wasBelow) {
        // Nothing may interrupt the win until its popup is up; with every style owned nothing is won.
        setInputEnabled(false);
        storage::GameManager* styles = storage::GameManager::getInstance();
        // Gives 0 when no style is left to win; no popup will follow then, so input is switched
        // back on at once.
        c.won = styles->getRandomCellLocked();
        if (c.won != 0)
            styles->unlockCell(static_cast<core::CellColorType>(c.won));
        else
            setInputEnabled(true);
    }
}

void LayerStatistic::initBonusGroup(float y, std::time_t now) {
    const float scale = ResolutionManager::getInstance()->getScaleRatio();
    engine::Widget* outside = engine::Widget::create();
    // Dividing by the layer's scale cancels it: at a scale of 0.8 a visible width of 720 becomes
    // 900 units, which are drawn 720 wide again.
    outside->setContentSize({m_visibleSize.width / scale, m_visibleSize.height / scale});
    outside->setPosition(
        {m_visibleOrigin.x + m_visibleSize.width / 2, m_visibleOrigin.y + m_visibleSize.height / 2});
    outside->setTouchEnabled(true);
    // The widget listens for taps anywhere to close both bubbles, but lets them through, so it
    // does not block the controls it overlaps.
    outside->setSwallowTouches(false);
    outside->addClickEventListener([this](engine::Ref*) {
        if (bonusHint != nullptr) bonusHint->setVisible(false);
        if (giftHint != nullptr) giftHint->setVisible(false);
    });
    addChild(outside);

    // Must run before the group is built: the bubbles' texts, the percentage and the bar are all
    // made from m_challenge.
    readChallenge(now);

    engine::Node* group = engine::Node::create();
    group->setPosition({m_visibleOrigin.x + m_visibleSize.width * 0.5f, y});
    addChild(group);
    // The title starts at x = -230, in line with "Today:" and the bar below: centred there it ran
    // off the left edge of narrow screens and under the question button. The bubble and the button
    // keep their places relative to the title's middle.
    const engine::Vec2 titleStart{-230.0f, -40.0f};
    engine::Vec2 bonusAt = titleStart;
    float titleWidth = 0.0f;
    if (engine::Label* title =
            addLabel(group, titleStart, "BONUS", 36.0f, engine::TextHAlignment::Left, kTextColor)) {
        title->setAnchorPoint({0.0f, 0.5f});
        titleWidth = title->getContentSize().width;
        // Moves from the title's left end to its middle: a title 120 wide gives x = -230 + 60 =
        // -170. Without a title it stays at the start.
        bonusAt.x += titleWidth / 2;
    }

    bonusHint = Util::createSprite("popup_hover");
    if (bonusHint != nullptr) {
        const engine::Size hint = bonusHint->getContentSize();
        bonusHint->setFlippedX(true);
        bonusHint->setVisible(false);
        // Half the bubble's size is added because it is placed by its middle; its lower-left
        // corner thus lies 32 right of and 28 above the title's middle.
        bonusHint->setPosition({bonusAt.x + hint.width / 2 + 32.0f, bonusAt.y + hint.height / 2 + 28.0f});
        group->addChild(bonusHint, 5);
        m_bonusHintLabel = addLabel(bonusHint, {hint.width / 2, hint.height / 2 + 12.0f},
                                    daily_challenge::reachTargetText(m_challenge.target), 26.0f,
                                    engine::TextHAlignment::Center, kChallengeColor);
    }
    // Just after the title, whatever its width.
    float questionHalf = 0.0f;
    // The button's position is passed when it is created, so its half width is taken beforehand
    // from a sprite of the same picture. With a title 120 wide and a picture 50 wide, the button's
    // middle is at -230 + 120 + 10 + 25 = -75.
    if (const engine::Sprite* probe = Util::createSprite("ic_question"))
        questionHalf = probe->getContentSize().width / 2;
    const engine::Vec2 questionAt{titleStart.x + titleWidth + kQuestionGap + questionHalf, titleStart.y};
    m_questionButton = Util::createButton("ic_question", "", "", questionAt, 1.0f, [this](engine::Ref*) {
        SoundManager::getInstance()->playSoundEffectBtnClick();
        toggleBubble(bonusHint, giftHint);
    });
    if (m_questionButton != nullptr) group->addChild(m_questionButton);

    engine::Sprite* frame = Util::createSprite("progress_back", {0.0f, bonusAt.y - 80.0f});
    if (frame == nullptr) return;
    group->addChild(frame);
    addChallengeBar(frame);
    // Used when there is no question button: the gift's bubble then only has to stay clear of the
    // title.
    float clearOfX = titleStart.x + titleWidth + kGiftHintGap;
    if (m_questionButton != nullptr) {
        clearOfX = m_questionButton->getPositionX() +
                   m_questionButton->getContentSize().width * m_questionButton->getScaleX() / 2 +
                   kGiftHintGap;
    }
    // Comes last because it needs the gift button and its bubble, and both must already hang under
    // the group for their coordinates to be converted.
    placeGiftHint(group, clearOfX);
}

void LayerStatistic::placeGiftHint(engine::Node* group, float clearOfX) {
    if (giftHint == nullptr || giftButton == nullptr) return;
    // The bubble stands on the bar with its tail's tip on the gift's top edge. Above the bar there is
    // only the row of "BONUS ?", under the chart board: the bubble takes the width right of the "?"
    // button and shrinks to it where its own is more, so it covers neither the title nor the board's
    // date labels.
    const engine::Size gift = giftButton->getContentSize();
    const engine::Vec2 tipOnButton{gift.width / 2, gift.height - kGiftHintTipOverlap};
    // Button and group have different parents, so the point goes through world space. The layer's
    // own scale applies on both ways and cancels out.
    const engine::Vec2 tipInGroup = group->convertToNodeSpace(giftButton->convertToWorldSpace(tipOnButton));
    // Measures how far one unit to the right on the button reaches in the group, which accounts
    // for any scale between the two.
    const float groupUnitsPerButtonUnit =
        (group->convertToNodeSpace(giftButton->convertToWorldSpace(tipOnButton + engine::Vec2{1.0f, 0.0f})) -
         tipInGroup)
            .x;
    const engine::Size hint = giftHint->getContentSize();
    // The free width in the button's units, since the bubble is the button's child. The lower
    // limit on the divisor prevents a division by zero.
    const float room = (tipInGroup.x - clearOfX) / std::max(groupUnitsPerButtonUnit, 0.01f);
    // Divided by the tail's x, not the full width, because only the part left of the tail reaches
    // towards the question button. A room of 270 gives 270 / 338, about 0.8; below 169 the scale
    // stays at 0.5, and with ample room the bubble is never enlarged.
    const float scale = std::clamp(room / kHoverTailTip.x, 0.5f, 1.0f);
    giftHint->setScale(scale);
    const engine::Vec2 centreToTip{kHoverTailTip.x - hint.width / 2, kHoverTailTip.y - hint.height / 2};
    // The bubble is placed by its middle, so the scaled way from middle to tip is taken off. For a
    // bubble 360 by 140 that way is (158, -66); at scale 0.8 the middle lies 126.4 left of and
    // 52.8 above the tip.
    giftHint->setPosition(tipOnButton - centreToTip * scale);
}

void LayerStatistic::addChallengeBar(engine::Sprite* frame) {
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    const ChallengeState& c = m_challenge;
    // The z of 1 keeps the number readable above the bar, which is added afterwards with the
    // default order; the location icon and the gift go above both.
    m_percentLabel = addLabel(frame, centre, std::to_string(c.shown) + "%", 56.0f,
                              engine::TextHAlignment::Center, kTextColor, 1);

    m_challengeBar = engine::Slider::create();
    m_challengeBar->loadProgressBarTexture("progress_square", engine::Widget::TextureResType::Plist);
    m_challengeBar->setCapInsets(engine::Rect{15.0f, 0.0f, 40.0f, 70.0f});
    m_challengeBar->setScale9Enabled(true);
    m_challengeBar->setContentSize({size.width - 4.0f, size.height - 4.0f});
    // Counts in tenths of a percent so that the fill moves smoothly: 60 percent is set as 600.
    m_challengeBar->setMaxPercent(1000);
    m_challengeBar->setPercent(c.shown * 10);
    // The slider only displays progress, so the player must not be able to drag it.
    m_challengeBar->setEnabled(false);
    m_challengeBar->setTouchEnabled(false);
    m_challengeBar->setPosition(centre);
    frame->addChild(m_challengeBar);

    if (engine::Sprite* location = Util::createSprite("ic_location", {40.0f, 35.0f}))
        frame->addChild(location, 2);

    giftButton = Util::createButton("ic_gift", "", "", {size.width - 42.0f, size.height / 2}, 1.0f,
                                    [this](engine::Ref*) {
                                        SoundManager::getInstance()->playSoundEffectBtnClick();
                                        toggleBubble(giftHint, bonusHint);
                                    });
    if (giftButton != nullptr) {
        frame->addChild(giftButton, 3);
        giftHint = Util::createSprite("popup_hover");
        if (giftHint != nullptr) {
            const engine::Size hint = giftHint->getContentSize();
            giftHint->setVisible(false);
            // As a child of the button, the bubble moves with it and disappears when the button is
            // hidden.
            giftButton->addChild(giftHint, 5);
            // Centred lines: left-aligned, the shorter two left a wide empty margin on their right.
            m_giftHintLabel =
                addLabel(giftHint, {hint.width / 2, hint.height / 2 + 12.0f}, giftHintText(c.target, c.today),
                         24.0f, engine::TextHAlignment::Center, kChallengeColor);
        }
    }

    // Runs whenever the last visit was still below the target, even without new points. Otherwise
    // the bar keeps the full value set above.
    if (c.wasBelow) {
        auto* fill =
            engine::ActionFloat::create(kChallengeFillSeconds, static_cast<float>(c.fromLast),
                                        static_cast<float>(c.shown), [this](float value) {
                                            // One value drives both displays: 63.47 becomes 634
                                            // tenths on the bar and "63%" in the label, as the
                                            // integer division drops the rest.
                                            const int tenths = static_cast<int>(value * 10.0f);
                                            m_challengeBar->setPercent(tenths);
                                            if (m_percentLabel != nullptr)
                                                m_percentLabel->setString(std::to_string(tenths / 10) + "%");
                                        });
        // The callback comes after the fill in the sequence, so the gift appears only when the bar
        // has reached its end.
        auto* run = engine::Sequence::create(engine::EaseIn::create(fill, 0.5f),
                                             engine::CallFunc::create([this] { onChallengeBarFilled(); }));
        run->setTag(kChallengeActionTag);
        m_challengeBar->runAction(run);
    }
    // A style won on this visit is already unlocked here, so winning the last locked one makes
    // everyStyleOwned true and hides the gift from the start.
    if (!c.wasBelow || everyStyleOwned()) {
        if (giftButton != nullptr) giftButton->setVisible(false);
        if (m_bonusHintLabel != nullptr) m_bonusHintLabel->setString(daily_challenge::kCompletedText);
    }
}

// Runs after every fill, but goes on only if readChallenge won a style; that is also the only case
// in which input is still off.
void LayerStatistic::onChallengeBarFilled() {
    if (m_challenge.won == 0) return;
    // The casts give the list one element type, since the button and the bubbles are of different
    // classes.
    for (engine::Node* node : {static_cast<engine::Node*>(giftButton), static_cast<engine::Node*>(giftHint),
                               static_cast<engine::Node*>(bonusHint)})
        if (node != nullptr) node->setVisible(false);
    if (giftPopup == nullptr) {
        // Without its popup the style is still won; the player must not be left without input.
        setInputEnabled(true);
        return;
    }
    // Added before the popup is shown so that its shown state cannot be missed; that state is what
    // gives input back.
    giftPopup->addPopupEventListener([](BasePopup*, PopupStateType state) {
        if (state == kPopupStateShown) setInputEnabled(true);
    });
    giftPopup->prepareAndShow(static_cast<core::CellColorType>(m_challenge.won));
}

// Tapping the same button again closes its bubble, and opening one closes the other, so the two
// are not open together. Either may be null.
void LayerStatistic::toggleBubble(engine::Sprite* shown, engine::Sprite* other) {
    if (shown != nullptr) shown->setVisible(!shown->isVisible());
    if (other != nullptr && other->isVisible()) other->setVisible(false);
}

// Static, so the back button's callback needs no pointer to the layer that the scene change
// replaces.
void LayerStatistic::leaveForMainMenu() {
    SoundManager::getInstance()->playSoundEffectBtnClick();
    Util::replaceScene(SceneType::kSceneMainMenu);
}
