// What the main thread spent on pictures in the frame under way: every picture it decoded itself
// or waited for a worker to decode, with the time that took. Frames are meant to find their
// pictures decoded; the frame-time log reports what a slow frame decoded, and tests check that a
// screen's first showing decodes nothing. Main thread only; it owns nothing but its notes.
#pragma once

#include <string>
#include <vector>

namespace engine {

class MainThreadDecodes final {
public:
    struct Decode {
        std::string path;
        double milliseconds = 0.0;
    };

    // Notes a decode (or a wait for one) of the picture at `path`.
    static void note(std::string path, double milliseconds);
    // The decodes noted since the last take, and forgets them.
    static std::vector<Decode> take();
    // How many decodes were noted since the process started.
    static long total();
};

} // namespace engine
