// PromoteManager: the game's own promotion of another game. It keeps whether the player has followed
// the promotion (in "data_pr.sav", through storage::PromoteData) and takes the promotion banner off the
// screen when play resumes. A process-wide instance, created on first use; it owns the flags it read
// and nothing on screen.
#pragma once

#include "storage/PromoteData.h"

class PromoteManager final {
public:
    // The node name of the promotion banner in the running scene.
    static constexpr const char* kBannerName = "inhouse_banner";

    // On first use the flags are read and written back at once, so the file exists from then on.
    static PromoteManager* getInstance();
    // Starts again from the file of the current writable directory (a fresh data directory in tests).
    static void resetInstance();

    void loadData() { m_data.loadData(); }
    bool saveData() const { return m_data.saveData(); }
    int getCurrentPromotion() const { return m_data.getCurrentPromotion(); }
    bool isFollowed() const { return m_data.isFollowed(m_data.getCurrentPromotion()); }

    // Removes the running scene's banner (with its actions and listeners); nothing when there is none.
    void hideInhouseAds();

private:
    PromoteManager() = default;

    storage::PromoteData m_data;
};
