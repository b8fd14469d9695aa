// Feeds arbitrary bytes to the desktop host's state decoder (desktop_host.json). Whatever it reads,
// whole or in part, must encode to a text that decodes whole to the same state.
#include "desktop/host/DesktopHostState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesktopHostState::Decoded decoded = DesktopHostState::decode(text);
    const DesktopHostState::Decoded again = DesktopHostState::decode(decoded.state.encode());
    if (!again.intact || again.state != decoded.state) std::abort();
    return 0;
}
