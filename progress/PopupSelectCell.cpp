/*
 * Lays out the block style popup and turns a tap on an owned style into the stored choice. init()
 * works from the panel inwards, placing the header, preview, grid and close button in their
 * parents' coordinates. GameManager holds the state they share: the grid asks it about ownership
 * while it is built, the preview asks for the style in use at each reload. A tap goes through
 * onCellSelect(), which moves the check, stores the style, redraws the preview and then calls the
 * owner's callback.
 */
#include "progress/PopupSelectCell.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "board/CellCom.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "popups/PopupFonts.h"
#include "storage/GameManager.h"

PopupSelectCell* PopupSelectCell::create() {
    return engine::createAndInit<PopupSelectCell>();
}

bool PopupSelectCell::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    panel = Util::createSprite("popup_panel",
                               visibleOrigin() + engine::Vec2{size.width / 2, size.height / 2 + 30.0f});
    // Without the panel picture the popup still counts as made but stays empty: the grid, preview
    // and check remain null.
    if (panel == nullptr) return true;
    panel->setCascadeOpacityEnabled(true);
    panel->setContentSize(panel->getContentSize() * 1.35f);
    // On a narrow screen the whole panel shrinks, so that its sides and the close button stay in view.
    const float across = size.width - 20.0f;
    // This is a scale, so the children shrink too, while the growth above changes only the panel's
    // own size. A visible width of 640 leaves 620, so a panel 775 wide gets 0.8.
    if (panel->getContentSize().width > across) panel->setScale(across / panel->getContentSize().width);
    addChild(panel);
    const engine::Size area = panel->getContentSize();

    engine::Sprite* header =
        Util::createSprite("holder_gameover_score", {area.width / 2, area.height / 2 + 210.0f});
    // In panel coordinates, for a missing header; with a header it is replaced by a point in
    // header coordinates. The preview's parent below is chosen by the same test and must stay in
    // step with it.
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
    // The grid is anchored at its lower left corner, so half the spare width centres it.
    scrollView->setPosition({(area.width - scrollView->getContentSize().width) * 0.5f, 120.0f});
    panel->addChild(scrollView);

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
    return true;
}

void PopupSelectCell::initScrollView() {
    const float cell = Util::getCellSize().width;
    const float pitch = cell + 32.0f;
    scrollView = engine::ScrollView::create();
    scrollView->setAnchorPoint(engine::Vec2::kZero);
    scrollView->setContentSize({pitch * 4, 340.0f});
    scrollView->setInnerContainerSize({pitch * 4, pitch * 2});
    scrollView->setScrollBarEnabled(false);
    scrollView->setCascadeOpacityEnabled(true);
    // Read back from the view, because the rows are counted down from the container's top while y
    // grows upwards. With a cell of 80 the pitch is 112, and a height of 340 puts the rows at y =
    // 284 and 172.
    const float h = scrollView->getInnerContainerSize().height;
    const storage::GameManager* styles = storage::GameManager::getInstance();
    for (int i = core::kCellColor1; i <= core::kCellColor6; ++i) {
        const auto style = static_cast<core::CellColorType>(i);
        // Styles count from 1, places from 0: style 4 gets column 3 of row 0, style 5 column 0 of
        // row 1.
        const int column = (i - 1) % 4;
        const int row = (i - 1) / 4;
        const engine::Vec2 at{cell / 2 + 16.0f + pitch * static_cast<float>(column),
                              h - (cell / 2 + 16.0f + pitch * static_cast<float>(row))};
        // Only an owned style gets a touch listener here; neither onCellSelect() nor
        // changeSelectedCell() checks ownership again.
        if (styles->isCellUnlocked(style)) {
            ButtonScaleChild* button = Util::createButton("block_style_holder", "", "", at, 1.0f, nullptr,
                                                          CellCom::frameNameFor(i), 1.0f);
            if (button == nullptr) continue;
            // The tag carries the style: getStyleEntry() finds the entry by it and onCellSelect()
            // reads the choice from it.
            button->setTag(i);
            button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onCellSelect(sender, type);
            });
            scrollView->addChild(button);
            // When the style in use has no button, checkMark stays null and onCellSelect() makes
            // it at the first choice.
            if (style == styles->getCellSelected()) {
                checkMark = Util::createSprite("ic_check", at + kCheckOffset);
                if (checkMark != nullptr) scrollView->addChild(checkMark, 1);
            }
        } else if (engine::Sprite* holder = Util::createSprite("block_style_holder", at)) {
            holder->setCascadeOpacityEnabled(true);
            holder->setTag(i);
            const engine::Size box = holder->getContentSize();
            if (engine::Sprite* lock = Util::createSprite("block_locked", {box.width / 2, box.height / 2}))
                holder->addChild(lock);
            scrollView->addChild(holder);
        }
    }
}

engine::Node* PopupSelectCell::getStyleEntry(core::CellColorType style) const {
    return scrollView != nullptr ? scrollView->getChildByTag(static_cast<int>(style)) : nullptr;
}

// Rebuilds the preview from nothing, so repeated calls do not stack holders. A cell that cannot be
// made leaves the bare holder.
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
    if (touchEventType != engine::Widget::TouchEventType::Ended) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    SoundManager::getInstance()->playSoundEffectCellStyleClick();
    if (checkMark == nullptr) {
        checkMark = Util::createSprite("ic_check");
        if (checkMark != nullptr) scrollView->addChild(checkMark, 1);
    }
    // The button and the check are both children of the scroll view, so the button's position
    // needs no conversion.
    if (checkMark != nullptr) checkMark->setPosition(button->getPosition() + kCheckOffset);
    const auto style = static_cast<core::CellColorType>(button->getTag());
    // Must come before the reload, which reads the style back from the manager and would otherwise
    // draw the previous one.
    storage::GameManager::getInstance()->changeSelectedCell(style);
    reloadCellSelectedUI();
    // Called last, when the manager and the preview already agree; choosing the style already in
    // use calls it too.
    if (m_onCellSelected) m_onCellSelected(style);
}
