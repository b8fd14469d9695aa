// Feeds arbitrary text to the settings store's base64 decoder, and arbitrary bytes through an encode
// and decode, which must give them back.
#include "storage/UserDefaultEnc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using storage::UserDefaultEnc;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string decoded = UserDefaultEnc::base64_decode(input);
    if (decoded.size() > input.size()) std::abort();
    if (UserDefaultEnc::base64_decode(UserDefaultEnc::base64_encode(decoded)) != decoded) std::abort();
    const std::string encoded = UserDefaultEnc::base64_encode(input);
    if (encoded.size() % 4 != 0 || UserDefaultEnc::base64_decode(encoded) != input) std::abort();
    return 0;
}
