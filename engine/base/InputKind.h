// Where a player's input came from. A finger covers what it touches and cannot hover; a mouse
// points with a small tip and clicks; the keyboard has no location at all. Game code that moves
// things with the input asks for the kind instead of guessing it from the platform.
#pragma once

namespace engine {

enum class InputKind { Finger, Mouse, Keyboard };

} // namespace engine
