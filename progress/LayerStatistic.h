#pragma once
// LayerStatistic: everything on the statistics screen: the back button and the title, the chart board
// with today's score and the three tabbed charts, and the daily challenge ("BONUS") with its progress
// bar, its two explaining bubbles and the gift button. The first visit after today's total reached the
// day's target wins a block style not owned yet and presents it in the gift popup. All of it is owned
// through the scene graph; the fields borrow what they name. Built whole for one moment `now`.

#include "engine/base/Geometry.h"
#include "engine/base/Layer.h"

#include <ctime>

namespace engine {
class Label;
class Slider;
class Sprite;
class TabControl;
} // namespace engine
class ButtonScaleChild;
class MonthChart;
class PopupOpenGift;
class WeekyChart;
class YearChart;

class LayerStatistic : public engine::Layer {
public:
    static LayerStatistic* create(std::time_t now);

    /// The challenge's numbers as this visit saw them, in percent of the target.
    struct ChallengeState {
        int target = 0;
        int today = 0;
        int shown = 0;    // today's progress, at most 100
        int fromLast = 0; // where the bar starts: the last visit's progress, at most 100
        bool wasBelow = true;
        int won = 0; // the style won on this visit, 0 for none
    };
    const ChallengeState& getChallengeState() const { return m_challenge; }

    WeekyChart* getWeekChart() const { return weekChart; }
    MonthChart* getMonthChart() const { return monthChart; }
    YearChart* getYearChart() const { return yearChart; }
    engine::TabControl* getTabControl() const { return m_tabs; }
    engine::Sprite* getBonusHint() const { return bonusHint; }
    engine::Sprite* getGiftHint() const { return giftHint; }
    ButtonScaleChild* getGiftButton() const { return giftButton; }
    ButtonScaleChild* getBackButton() const { return m_backButton; }
    ButtonScaleChild* getQuestionButton() const { return m_questionButton; }
    engine::Label* getBonusHintLabel() const { return m_bonusHintLabel; }
    engine::Label* getGiftHintLabel() const { return m_giftHintLabel; }
    engine::Label* getPercentLabel() const { return m_percentLabel; }
    engine::Label* getTodayLabel() const { return m_todayLabel; }
    engine::Slider* getChallengeBar() const { return m_challengeBar; }
    PopupOpenGift* getGiftPopup() const { return giftPopup; }

    static constexpr const char* kFont = "fonts/11S0BLT.TTF";
    static inline const engine::Color4B kTextColor{106, 57, 12, 255};
    static inline const engine::Color4B kChallengeColor{222, 126, 73, 255};
    static constexpr float kChallengeFillSeconds = 0.5f;
    static constexpr int kChallengeActionTag = 402;

protected:
    LayerStatistic() = default;
    friend class engine::CreateAccess;
    bool init(std::time_t now);
    /// The challenge group, hanging from `y` (the chart board's bottom edge).
    void initBonusGroup(float y, std::time_t now);

private:
    bool initChartBoard();
    void readChallenge(std::time_t now);
    void addChallengeBar(engine::Sprite* frame);
    // Places the gift's bubble on the bar, its tail on the gift and its left edge right of `clearOfX`
    // (in `group`'s space).
    void placeGiftHint(engine::Node* group, float clearOfX);
    void onChallengeBarFilled();
    void toggleBubble(engine::Sprite* shown, engine::Sprite* other);
    static void leaveForMainMenu();

    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
    WeekyChart* weekChart = nullptr;
    MonthChart* monthChart = nullptr;
    YearChart* yearChart = nullptr;
    engine::Sprite* bonusHint = nullptr;
    engine::Sprite* giftHint = nullptr;
    ButtonScaleChild* giftButton = nullptr;
    PopupOpenGift* giftPopup = nullptr;

    engine::Sprite* m_board = nullptr;
    engine::TabControl* m_tabs = nullptr;
    ButtonScaleChild* m_backButton = nullptr;
    ButtonScaleChild* m_questionButton = nullptr;
    engine::Label* m_bonusHintLabel = nullptr;
    engine::Label* m_giftHintLabel = nullptr;
    engine::Label* m_percentLabel = nullptr;
    engine::Label* m_todayLabel = nullptr;
    engine::Slider* m_challengeBar = nullptr;
    ChallengeState m_challenge;
};
