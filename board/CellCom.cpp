/*
 * Draws one coloured cell through a single sprite that is made on first need and then reused.
 * Entry and both colour-changing methods go through reloadSprCell, which also records whether the
 * shown colour differs from the cell's own; the board uses that flag to find previewed cells.
 */
#include "board/CellCom.h"

#include "app/Util.h"
#include "engine/base/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

CellCom::CellCom() {
    setName(kComponentName);
}

CellCom* CellCom::create(core::CellColorType type) {
    return engine::createAndInit<CellCom>(type);
}

bool CellCom::init(core::CellColorType type) {
    if (!engine::Component::init()) return false;
    m_cellColorType = type;
    return true;
}

core::CellColorType CellCom::getCellColorType() const {
    return m_cellColorType;
}
void CellCom::setCellColorType(core::CellColorType type) {
    // Stores the colour only; the sprite and the flag follow at the next reload.
    m_cellColorType = type;
}
bool CellCom::getIsWrongSpr() const {
    return m_isWrongSpr;
}
void CellCom::setIsWrongSpr(bool wrong) {
    m_isWrongSpr = wrong;
}

void CellCom::onEnter() {
    engine::Component::onEnter();
    changeSprWithCurrentCellColorType();
}

std::string CellCom::frameNameFor(int type) {
    return "block_" + std::to_string(type - 1);
}

float CellCom::nodeScaleFor(float cellWidth) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameNameFor(2));
    // A cell 80 wide with a picture 156 wide gives 78 / 156 = 0.5.
    const float frameWidth = frame ? frame->getOriginalSize().width : 0.0f;
    // Without the cell pictures there is nothing to measure; the nodes then keep their size.
    return frameWidth > 0.0f ? (cellWidth - 2.0f) / frameWidth : 1.0f;
}

void CellCom::reloadSprCell(core::CellColorType shown) {
    engine::Node* owner = getOwner();
    if (!m_sprite && owner) {
        // The picture of colour 2 is a placeholder, replaced below by the shown colour's.
        m_sprite = Util::createSprite(frameNameFor(2), engine::Vec2::kZero);
        if (m_sprite) {
            m_sprite->setGrayscale(m_gray);
            owner->addChild(m_sprite);
        }
    }
    // Updated before the sprite check, so the flag is right even without a sprite.
    m_isWrongSpr = shown != m_cellColorType;
    if (!m_sprite) return;
    // A colour outside the six (say from a damaged save) has no picture: the cell stays invisible.
    if (!core::isCellColor(shown)) {
        m_sprite->setVisible(false);
        return;
    }
    m_sprite->setVisible(true);
    Util::changeTexture(m_sprite, frameNameFor(shown));
}

void CellCom::changeSprWithCurrentCellColorType() {
    reloadSprCell(m_cellColorType);
}

void CellCom::changeSprWithCustomCellColorType(core::CellColorType type) {
    reloadSprCell(type);
}

void CellCom::grayCellSpr() {
    // Remembered so that a sprite made later starts grey too.
    m_gray = true;
    if (m_sprite) m_sprite->setGrayscale(true);
}
