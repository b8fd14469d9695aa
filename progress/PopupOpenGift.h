#pragma once
// PopupOpenGift: presents a block style just won on the statistics screen. A gift icon flies to the
// middle and grows, stars burst from it and the new style fades in, on a dark plate of its own, with
// a hint where to choose it.
// Its pictures, the star particles and the content are its children; the fields borrow them.

#include "core/CellTypes.h"
#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine
class ButtonScaleChild;
class CellCom;

class PopupOpenGift : public BasePopupShowFomBtm {
public:
    static PopupOpenGift* create();
    bool init() override;

    /// Shows `style` in the popup, opens it and starts the gift's flight.
    void prepareAndShow(core::CellColorType style);
    void runAnimGift();
    void runPartical();
    void showNewBlockStyle();

    ActionList animationShowPopup() override;
    ActionList animationHidePopup() override;
    float getAlphaValueDarkLayer() override { return 200.0f; }
    void reset() override;

    engine::Sprite* getGiftSprite() const { return giftSprite; }
    engine::Node* getContent() const { return content; }
    engine::ParticleSystem* getParticles() const { return particles; }
    CellCom* getNewCell() const { return newCell; }
    ButtonScaleChild* getOkButton() const { return m_okButton; }
    /// The dark plate behind the revealed content (inside `content`), or null.
    engine::Node* getContentPlate() const { return m_contentPlate; }

    static constexpr const char* kHintText =
        "Go to \"MainMenu > Settings > Block Style\" \nto select new block.";
    static constexpr int kGiftActionTag = 501;
    static constexpr int kRevealActionTag = 502;

protected:
    PopupOpenGift() = default;
    friend class engine::CreateAccess;

private:
    engine::Vec2 giftHome() const;
    engine::Vec2 centre() const;
    void addContentPlate();

    engine::Sprite* giftSprite = nullptr;
    engine::Node* content = nullptr;
    engine::ParticleSystem* particles = nullptr;
    CellCom* newCell = nullptr; // component of a node inside `content`
    ButtonScaleChild* m_okButton = nullptr;
    engine::Node* m_contentPlate = nullptr; // child of `content`
};
