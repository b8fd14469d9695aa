#pragma once
// PopupSelectCell: the block style popup. It shows the six styles in a grid, the owned ones as buttons
// and the others locked, marks the style in use with a check and previews it; choosing an owned style
// makes it the style in use at once. A tap on a locked style shakes its padlock and opens a hint under
// the grid that tells, in the daily challenge's words, how it is won; the next tap anywhere closes
// it. Its panel, grid, preview, check and hint are its children; the fields borrow them. `setOnCellSelected`
// tells the owner (so a board on screen can redraw its cells).

#include "core/CellTypes.h"
#include "engine/ui/Widget.h"
#include "popups/BasePopupShowFomBtm.h"

#include <functional>

namespace engine {
class Label;
class Node;
class Ref;
class ScrollView;
class Sprite;
} // namespace engine

class PopupSelectCell : public BasePopupShowFomBtm {
public:
    using CellSelectedCallback = std::function<void(core::CellColorType style)>;

    static PopupSelectCell* create();
    bool init() override;

    void initScrollView();
    void reloadCellSelectedUI();
    void onCellSelect(engine::Ref* sender, engine::Widget::TouchEventType touchEventType);
    /// Opens the hint on how to win `style`, or closes it when it already shows for that style.
    void onLockedCellTapped(core::CellColorType style);
    void prepareAndShow() { show(); }
    /// The base's reset; the hint closes with the popup.
    void reset() override;

    virtual CellSelectedCallback getOnCellSelected() const { return m_onCellSelected; }
    virtual void setOnCellSelected(CellSelectedCallback callback) { m_onCellSelected = std::move(callback); }

    engine::Sprite* getPanel() const { return panel; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getPreview() const { return preview; }
    engine::Sprite* getCheckMark() const { return checkMark; }
    /// The grid entry of `style` (a button when owned, a locked holder otherwise), or null.
    engine::Node* getStyleEntry(core::CellColorType style) const;
    /// The hint on how to win a locked style (a text box, child of the panel), its text, and the
    /// style it answers (none while it is closed).
    engine::Sprite* getLockedHint() const { return m_lockedHint; }
    engine::Label* getLockedHintLabel() const { return m_lockedHintLabel; }
    core::CellColorType getLockedHintStyle() const { return m_lockedHintStyle; }

    static inline const engine::Vec2 kCheckOffset{24.0f, -10.0f};

protected:
    PopupSelectCell() = default;
    friend class engine::CreateAccess;

private:
    void addLockedEntry(core::CellColorType style, const engine::Vec2& at);
    void addLockedHint();
    void addOutsideTapCatcher();
    void hideLockedHint();
    void shakePadlock(engine::Node* holder);
    // The lowest edge of the grid's entries, in panel coordinates.
    float gridBottom() const;

    engine::Sprite* panel = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* preview = nullptr;
    engine::Sprite* checkMark = nullptr;
    CellSelectedCallback m_onCellSelected;
    engine::Sprite* m_lockedHint = nullptr; // child of `panel`
    engine::Label* m_lockedHintLabel = nullptr;
    core::CellColorType m_lockedHintStyle = core::kCellColorNone;
};
