// ResolutionManager: how much the layouts shrink on screens narrower than 16:9 and how large one board
// cell is. A process-wide singleton, created on first use and never destroyed; it owns only numbers,
// computed once at start-up from the engine's design-space window size.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Singleton.h"

class ResolutionManager final {
public:
    static ResolutionManager* getInstance();

    // Stores the reference layout size, captures the engine's current window size (design units) and
    // computes the ratios. Start-up calls it after the design resolution is set.
    void setStandarResolution(const engine::Size& standard);
    // The same with a window size given by the caller (the engine's window size is the usual one).
    void setStandarResolution(const engine::Size& standard, const engine::Size& window);

    float getStandardScreenRatio() const { return m_standardScreenRatio; }
    float getCurrentScreenRatio() const { return m_currentScreenRatio; }
    // 1 on 16:9 or wider screens; window width / standard width on taller, narrower ones.
    float getScaleRatio() const { return m_scaleRatio; }
    // The board cell edge in design units: the scaled 72 rounded up to a whole unit.
    float getCellSize() const;
    // The cell edge as a fraction of the unscaled 72.
    float getScaleCellRatio() const;
    const engine::Size& getWinSize() const { return m_winSize; }
    const engine::Size& getStandardSize() const { return m_standardSize; }

    // The reference layout size start-up passes: 640 wide, 16:9.
    static constexpr float kStandardWidth = 640.0f;
    static constexpr float kStandardHeight = 1137.7778f;
    // Edge of a board cell at scale ratio 1.
    static constexpr float kBaseCellSize = 72.0f;

private:
    friend class engine::Singleton<ResolutionManager, engine::FreshStart::Keep>;
    ResolutionManager() = default;

    engine::Size m_standardSize{kStandardWidth, kStandardHeight};
    engine::Size m_winSize{kStandardWidth, kStandardHeight};
    float m_standardScreenRatio = kStandardHeight / kStandardWidth;
    float m_currentScreenRatio = kStandardHeight / kStandardWidth;
    float m_scaleRatio = 1.0f;
};
