#include "app/ResolutionManager.h"

#include "engine/base/Director.h"
#include "engine/base/Singleton.h"

#include <cmath>

ResolutionManager* ResolutionManager::getInstance() {
    // Numbers of the window, not of the data directory: a fresh start keeps them.
    return engine::Singleton<ResolutionManager, engine::FreshStart::Keep>::getInstance();
}

void ResolutionManager::setStandarResolution(const engine::Size& standard) {
    setStandarResolution(standard, engine::Director::getInstance().getWinSize());
}

void ResolutionManager::setStandarResolution(const engine::Size& standard, const engine::Size& window) {
    m_standardSize = standard;
    m_winSize = window;
    m_standardScreenRatio = standard.width > 0.0f ? standard.height / standard.width : 0.0f;
    m_currentScreenRatio = window.width > 0.0f ? window.height / window.width : 0.0f;
    // Only screens taller and narrower than the reference shrink the layouts; wider ones keep 1.
    if (m_standardScreenRatio < m_currentScreenRatio && standard.width > 0.0f) {
        m_scaleRatio = window.width / standard.width;
    } else {
        m_scaleRatio = 1.0f;
    }
}

float ResolutionManager::getCellSize() const {
    return std::ceil(m_scaleRatio * kBaseCellSize);
}

float ResolutionManager::getScaleCellRatio() const {
    return getCellSize() / kBaseCellSize;
}
