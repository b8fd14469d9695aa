// Costs of the key-value store: encoding and decoding its file for a settings-sized set of entries,
// and one whole write-out (atomic replace with file and directory sync) in a temporary directory.
#include "engine/base/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

engine::KeyValueStore::Entries settings() {
    engine::KeyValueStore::Entries entries;
    for (int i = 0; i < 20; ++i)
        entries["key_setting_" + std::to_string(i)] = std::string(24 + i, 'Q');
    entries["saved_board"] = std::string(400, 'M');
    return entries;
}

void encodeStore(benchmark::State& state) {
    const auto entries = settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::KeyValueStore::encode(entries));
}
BENCHMARK(encodeStore);

void decodeStore(benchmark::State& state) {
    const std::string text = engine::KeyValueStore::encode(settings());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::KeyValueStore::decode(text));
}
BENCHMARK(decodeStore);

void writeOut(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbp-bench-kv-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        engine::KeyValueStore store(pattern + "/store.kv");
        int round = 0;
        for (auto _ : state) {
            engine::KeyValueStore::Batch batch(store);
            for (const auto& [key, value] : settings())
                store.setStringForKey(key, value + std::to_string(round));
            ++round;
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(writeOut)->Unit(benchmark::kMicrosecond);

} // namespace
