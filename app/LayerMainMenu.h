// LayerMainMenu: the main menu's title, its play button and the row of four small buttons (statistics,
// rating, sharing, settings) on the bookshelf. Play starts or resumes the classic game and counts the
// plays over all launches; settings opens the settings popup, which lies above everything of the
// layer. The pictures, buttons and the popup are its children, owned through the scene graph.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Layer.h"

namespace engine {
class Ref;
class Sprite;
} // namespace engine

class ButtonScaleChild;
class PopupSetting;

class LayerMainMenu : public engine::Layer {
public:
    // Node names the tests and the bot find the buttons by.
    static constexpr const char* kPlayName = "menu_play";
    static constexpr const char* kStatisticName = "menu_statistic";
    static constexpr const char* kRateName = "menu_rate";
    static constexpr const char* kShareName = "menu_share";
    static constexpr const char* kSettingName = "menu_setting";

    // The share sheet's title and text.
    static constexpr const char* kShareTitle = "Best New Brain Puzzle 2018!";
    static constexpr const char* kShareText =
        "Supper Cool Puzzle for challenge your brain. Enjoy now for FREE!";

    static LayerMainMenu* create();
    bool init() override;

    ButtonScaleChild* getPlayButton() const { return m_playButton; }
    ButtonScaleChild* getStatisticButton() const { return m_statisticButton; }
    ButtonScaleChild* getRateButton() const { return m_rateButton; }
    ButtonScaleChild* getShareButton() const { return m_shareButton; }
    ButtonScaleChild* getSettingButton() const { return m_settingButton; }
    PopupSetting* getPopupSetting() const { return m_popupSetting; }

    void playClassicGameClicked(engine::Ref* sender);
    void onStatisticClick(engine::Ref* sender);
    void onRateClick(engine::Ref* sender);
    void onShareClick(engine::Ref* sender);
    void onSettingClick(engine::Ref* sender);

protected:
    LayerMainMenu() = default;
    friend class engine::CreateAccess;

private:
    void initSmallButtons(const engine::Vec2& play);

    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
    engine::Sprite* m_title = nullptr; // children of this layer
    ButtonScaleChild* m_playButton = nullptr;
    ButtonScaleChild* m_statisticButton = nullptr;
    ButtonScaleChild* m_rateButton = nullptr;
    ButtonScaleChild* m_shareButton = nullptr;
    ButtonScaleChild* m_settingButton = nullptr;
    PopupSetting* m_popupSetting = nullptr;
};
