#pragma once
// Random: the process's one shared random generator, a 32-bit Mersenne twister. It is seeded once from
// the system's random device on first use, unless a caller seeds it first for a reproducible run.
// Every random choice of the game draws from it. The generator lives until the process ends.

#include <cstdint>
#include <random>

namespace engine {

class Random final {
public:
    Random() = delete;

    /// The shared generator, for callers that hand it to a standard distribution themselves.
    static std::mt19937& getGenerator();

    /// Seeds the shared generator; from then on its sequence is reproducible. Meant to be called once,
    /// before the first draw (for example from a command-line seed); a later call restarts the sequence.
    static void seed(std::uint32_t value);

    /// A uniform integer of the closed range [low, high], by the standard uniform distribution.
    /// Reversed bounds are taken in the right order.
    static int randomInt(int low, int high);
};

} // namespace engine
