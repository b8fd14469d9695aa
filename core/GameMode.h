// The kind of game being played. Only the classic game deals, saves and scores; the puzzle mode is
// named so that the stored and passed values keep their meaning.
#pragma once

#include <cstdint>

namespace core {

enum GameMode : std::int32_t {
    kGameModeClassic = 0,
    kGameModePuzzle = 1,
};

} // namespace core
