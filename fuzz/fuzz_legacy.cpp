// Feeds arbitrary bytes to the legacy best-score file reader.
#include "storage/UserDataOld.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One static reader serves all inputs, so the checks below also demand that a short file
    // leaves no score or switch behind from a longer one read before.
    static storage::UserDataOld legacy("/nonexistent-qbp-fuzz/");
    legacy.loadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (legacy.isMusicOn()) std::abort();
    if (size < 5 && !legacy.isSoundOn()) std::abort();
    if (size < 4 && legacy.getBestScore() != 0) std::abort();
    return 0;
}
