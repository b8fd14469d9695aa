#pragma once
// UserDataOld: the reader of an earlier version's best-score file, "data.sav" in the writable
// directory (8 bytes, little-endian: best score, the sound switch and three further flags). The game
// only imports it once (see LegacyImport.h). It owns the values it read; it is reached through
// engine::Singleton<UserDataOld>.

#include <cstdint>
#include <string>
#include <string_view>

namespace storage {

class UserDataOld {
public:
    static constexpr const char* kFileName = "data.sav";

    /// Reads the file of the writable directory.
    UserDataOld();
    /// Reads "data.sav" from `directory` (ending with a separator).
    explicit UserDataOld(std::string directory);
    virtual ~UserDataOld() = default;

    virtual bool init() { return true; }

    /// Takes the values of the file; a missing or unreadable file, or the bytes a short file lacks,
    /// give the defaults: best score 0, sound on, flags 1, 0, 1. The music switch is always 0.
    void loadData();
    /// Takes the values of a file's bytes, as loadData() does.
    void loadFromBytes(std::string_view bytes);
    bool isExistFile() const;
    void deleteFile() const;

    std::int32_t getBestScore() const { return bestScore; }
    bool isSoundOn() const { return soundOn != 0; }
    bool isMusicOn() const { return musicOn != 0; }
    std::uint8_t getFlag(int index) const { return index >= 0 && index < 3 ? flags[index] : 0; }
    std::string getFilePath() const { return m_directory + fileName; }

private:
    std::int32_t bestScore = 0;
    std::uint8_t soundOn = 1;
    std::uint8_t flags[3] = {1, 0, 1}; // kept as read; the game has no use for them
    std::uint8_t musicOn = 0;
    std::string fileName = kFileName;
    std::string m_directory;
};

} // namespace storage
