/*
 * Both hooks return the lists BasePopup builds, made anew on each call.
 */
#include "popups/BasePopupShowFomBtm.h"

BasePopup::ActionList BasePopupShowFomBtm::animationShowPopup() {
    return BasePopup::animationShowPopup();
}

BasePopup::ActionList BasePopupShowFomBtm::animationHidePopup() {
    return BasePopup::animationHidePopup();
}
