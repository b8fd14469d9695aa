/*
 * Shows a promotion picture across the top of the running scene and turns a tap on it into a visit
 * to the promoted game's store page. The saved flag of the current promotion gates the banner:
 * once followPromotion has set it, showInhouseAds returns false. No pointer to the banner is kept
 * as a member; showing and hiding both look it up by node name in the running scene, which also
 * prevents a second one there.
 */
#include "app/PromoteManager.h"

#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/render/Sprite.h"
#include "host/GAManager.h"
#include "host/HostSettings.h"
#include "host/NativeUtils.h"

namespace {

// True when `touch` lies on `node`'s picture.
bool touches(const engine::Node* node, const engine::Touch* touch) {
    const engine::Vec2 local = node->convertTouchToNodeSpace(touch);
    const engine::Size& size = node->getContentSize();
    // Measured in the node's own unscaled units, so the banner's scale needs no handling here;
    // points exactly on an edge count as inside.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

PromoteManager* PromoteManager::getInstance() {
    // Dropped at a fresh start with the data directory it read its flags from.
    return engine::Singleton<PromoteManager>::getInstance();
}

void PromoteManager::init() {
    // Loading has to come first: saving before it would write the defaults over flags already on
    // disk.
    loadData();
    saveData();
}

bool PromoteManager::showInhouseAds() {
    if (isFollowed()) return false;
    auto& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr || scene->getChildByName(kBannerName) != nullptr) return false;
    engine::Sprite* banner = Util::createSprite(kBannerImage);
    if (banner == nullptr) return false;
    const engine::Size& visible = director.getVisibleSize();
    const engine::Vec2& origin = director.getVisibleOrigin();
    banner->setName(kBannerName);
    banner->setAnchorPoint({0.5f, 1.0f});
    banner->setPosition(origin.x + visible.width / 2, origin.y + visible.height);
    const float width = banner->getContentSize().width;
    // One factor for both axes keeps the proportions: a picture 1280 wide in a 640 wide area gets
    // 0.5. A width of 0 skips the division.
    if (width > 0) banner->setScale(visible.width / width);

    // The banner takes the touches on its picture; a tap that ends on it follows the promotion.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [banner](engine::Touch* touch, engine::Event*) {
        return banner->isVisible() && touches(banner, touch);
    };
    listener->onTouchEnded = [this, banner](engine::Touch* touch, engine::Event*) {
        // Tested again at release, so a finger that slides off the picture before lifting follows
        // nothing.
        if (touches(banner, touch)) followPromotion();
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, banner);
    scene->addChild(banner, kBannerZOrder);
    return true;
}

void PromoteManager::hideInhouseAds() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return;
    if (engine::Node* banner = scene->getChildByName(kBannerName)) scene->removeChild(banner, true);
}

void PromoteManager::followPromotion() {
    NativeUtils::openPackageGame(HostSettings::promotedGameIdentifier());
    m_data.setFollowed(m_data.getCurrentPromotion(), true);
    GAManager::getInstance()->trackingUx("Promote_ClickInhouseBanner");
    saveData();
    // Followed once, the banner has done its work; it is not shown again.
    hideInhouseAds();
}
