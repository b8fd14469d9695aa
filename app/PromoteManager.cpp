#include "app/PromoteManager.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"

#include <memory>

namespace {

std::unique_ptr<PromoteManager>& instanceSlot() {
    static auto* slot = new std::unique_ptr<PromoteManager>(); // outlives every other static
    return *slot;
}

} // namespace

PromoteManager* PromoteManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new PromoteManager());
        slot->loadData();
        slot->saveData();
    }
    return slot.get();
}

void PromoteManager::resetInstance() {
    instanceSlot().reset();
}

void PromoteManager::hideInhouseAds() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return;
    if (engine::Node* banner = scene->getChildByName(kBannerName)) scene->removeChild(banner, true);
}
