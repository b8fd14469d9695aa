// Feeds arbitrary bytes to the save journal's decoder, which runs at every start on whatever a crash
// left. Whatever it accepts names plain files of one directory and must survive an encode and decode
// unchanged.
#include "engine/base/SaveWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto files = engine::SaveWriter::decodeJournal(bytes);
    if (!files) return 0;
    for (const auto& [name, contents] : *files) {
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) std::abort();
    }
    const std::string again = engine::SaveWriter::encodeJournal(*files);
    if (again != bytes || engine::SaveWriter::decodeJournal(again) != files) std::abort();
    return 0;
}
