// BasePopupShowFomBtm: the popup every concrete popup derives from. It keeps the base's show and hide
// animations as they are; it exists so that every popup shares one place for a common look.
#pragma once

#include "popups/BasePopup.h"

class BasePopupShowFomBtm : public BasePopup {
public:
    ActionList animationShowPopup() override;
    ActionList animationHidePopup() override;

protected:
    BasePopupShowFomBtm() = default;
};
