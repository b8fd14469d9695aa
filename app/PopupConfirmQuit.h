// PopupConfirmQuit: the main menu's quit confirmation, opened by the back key. YES writes the settings
// out and ends the program; CANCEL closes it and the in-house advertisement it brought. Owns its panel,
// message and buttons through the scene graph.
#pragma once

#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class Label;
class Node;
class Ref;
} // namespace engine
class ButtonScaleChild;

class PopupConfirmQuit : public BasePopupShowFomBtm {
public:
    static constexpr const char* kMessage = "ARE YOU SURE YOU\nWANT TO QUIT THIS GAME?";
    // Node names the tests and the bot find the buttons by.
    static constexpr const char* kYesName = "quit_yes";
    static constexpr const char* kCancelName = "quit_cancel";

    static PopupConfirmQuit* create();
    bool init() override;

    // Asks the host for its in-house advertisement, then shows the popup.
    virtual void prepareAndShow();

    void onOKClick(engine::Ref* sender);
    void onClosePopupClick(engine::Ref* sender);

    engine::Node* getContent() const { return m_content; }
    engine::Label* getMessage() const { return m_message; }
    ButtonScaleChild* getYesButton() const { return m_yesButton; }
    ButtonScaleChild* getCancelButton() const { return m_cancelButton; }

protected:
    PopupConfirmQuit() = default;
    friend class engine::CreateAccess;

private:
    ButtonScaleChild* addTextButton(const char* text, const char* name, float x,
                                    void (PopupConfirmQuit::*onClick)(engine::Ref*));

    engine::Node* m_content = nullptr; // child of this popup; the rest are its descendants
    engine::Label* m_message = nullptr;
    ButtonScaleChild* m_yesButton = nullptr;
    ButtonScaleChild* m_cancelButton = nullptr;
};
