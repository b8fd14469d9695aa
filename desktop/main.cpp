// quill-block-puzzle: the desktop game. Everything but the process entry lives in desktop/Program.
#include "desktop/Program.h"
#include "desktop/StopSignals.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef __linux__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures decode into buffers of several megabytes that go once uploaded (a GPU renderer
    // keeps its own copy). Once such a mapped buffer has been freed, glibc raises its threshold and
    // serves the next ones from its heap, where freed pixels stay resident; a fixed threshold keeps
    // each in a mapping of its own, handed back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    desktop::installStopSignals();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return desktop::runProgram(args, std::cout, std::cerr);
}
