#pragma once
// WebTestHook: what the page tells a browser test about the running game, as JSON texts through
// functions the page exports (see shell.html's qbpTest): the frames stepped and drawn and the time
// spent on them, the running screen (or that the game has ended), whether the game is in the
// background, the back keys the running screen heard, where the letterbox puts the game's frame on
// the page, the score, the board's occupied positions, the music and sound switches; the page point
// of the centre of a node that shows, by name (to tap buttons as a player does), with its box; the
// notice toast's words and box; and, to
// drag a block with real mouse events, the page point of a held block that fits somewhere and, while
// it is dragged, how far the pointer still has to move for the block to land on a place where it
// fits. It reads the running scene and only listens to it; qbp_test_share asks the host to share a
// text as the game does, and the next state tells its outcome; qbp_test_finish_tutorial marks the
// tutorial done, as a player who finished it has it.

namespace engine {
class WebPlatform;
}

class WebTestHook final {
public:
    WebTestHook() = delete;
    // Makes the hook answer about the game on this platform (borrowed; it lives as long as the page).
    static void install(engine::WebPlatform& platform);
};
