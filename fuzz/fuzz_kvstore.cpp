// Feeds arbitrary bytes to the key-value store's file decoder. Whatever it accepts must survive an
// encode and decode unchanged.
#include "engine/base/KeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = engine::KeyValueStore::decode(text);
    if (!entries) return 0;
    const std::string again = engine::KeyValueStore::encode(*entries);
    if (again != text || engine::KeyValueStore::decode(again) != entries) std::abort();
    return 0;
}
