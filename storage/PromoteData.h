#pragma once
// PromoteData: the file half of the in-house promotion, one "followed" flag per promoted game kept in
// "data_pr.sav" of the writable directory as a single byte (one promoted game). The promotion manager
// owns one of these; it owns only the flags it read.

#include <array>
#include <cstdint>
#include <string>

namespace storage {

class PromoteData final {
public:
    static constexpr const char* kFileName = "data_pr.sav";
    static constexpr int kPromotionCount = 1;

    /// Reads the file of the writable directory.
    PromoteData();
    /// Reads "data_pr.sav" from `directory` (ending with a separator).
    explicit PromoteData(std::string directory);

    /// Takes the first byte of the file; a missing, empty or unreadable file gives 0 (not followed).
    void loadData();
    /// Replaces the file with the flag byte, atomically; false when it could not be written.
    bool saveData() const;

    /// The promotion last chosen; there is only promoted game 0.
    int getCurrentPromotion() const { return m_currentPromotion; }
    bool isFollowed(int promotion = 0) const;
    void setFollowed(int promotion, bool followed);
    std::string getFilePath() const { return m_directory + kFileName; }

private:
    int m_currentPromotion = 0;
    std::array<std::uint8_t, kPromotionCount> m_followed{};
    std::string m_directory;
};

} // namespace storage
