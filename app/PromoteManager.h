// PromoteManager: the game's own promotion of another game. It keeps whether the player has followed
// the promotion (in "data_pr.sav", through storage::PromoteData), can put the promotion banner on the
// running screen and takes it off again when play resumes. A process-wide instance, created on first
// use and dropped by a fresh start (engine::dropProcessStores), so the next use reads the file of the
// current writable directory; it owns the flags it read. The banner belongs to the scene it was added
// to.
#pragma once

#include "engine/base/Singleton.h"
#include "storage/PromoteData.h"

class PromoteManager final {
public:
    // The node name of the promotion banner in the running scene.
    static constexpr const char* kBannerName = "inhouse_banner";
    static constexpr const char* kBannerImage = "banner-promote.jpg";
    static constexpr int kBannerZOrder = 1000;

    // On first use the flags are read and written back at once, so the file exists from then on.
    static PromoteManager* getInstance();

    void loadData() { m_data.loadData(); }
    bool saveData() const { return m_data.saveData(); }
    int getCurrentPromotion() const { return m_data.getCurrentPromotion(); }
    bool isFollowed() const { return m_data.isFollowed(m_data.getCurrentPromotion()); }

    // Puts the banner at the top of the running scene, as wide as the window; a tap on it follows the
    // promotion. False (and nothing shown) once the promotion was followed, while a banner is up, or
    // without a scene or the picture. No screen of the game calls it.
    bool showInhouseAds();
    // Removes the running scene's banner (with its actions and listeners); nothing when there is none.
    void hideInhouseAds();
    // Opens the promoted game's store page, remembers that the player went there (saved at once) and
    // takes the banner away.
    void followPromotion();

private:
    friend class engine::Singleton<PromoteManager>;
    PromoteManager() = default;
    // Reads the flags and writes them back, so the file exists from the first use on.
    void init();

    storage::PromoteData m_data;
};
