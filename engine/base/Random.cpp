/*
 * Keeps one lazily built generator in a function-local static, which both seeding and drawing go
 * through.
 */
#include "engine/base/Random.h"

#include <utility>

namespace engine {

namespace {

std::mt19937 seededFromDevice() {
    std::random_device device;
    return std::mt19937(device());
}

} // namespace

std::mt19937& Random::getGenerator() {
    static std::mt19937 generator = seededFromDevice();
    return generator;
}

void Random::seed(std::uint32_t value) {
    // A first call here builds the device-seeded generator, then overwrites its state.
    getGenerator().seed(value);
}

int Random::randomInt(int low, int high) {
    // The distribution requires low <= high, so (5, 2) becomes (2, 5).
    if (high < low) std::swap(low, high);
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(getGenerator());
}

} // namespace engine
