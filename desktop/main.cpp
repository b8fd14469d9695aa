// quill-block-puzzle: the desktop game. Everything but the process entry lives in desktop/Program.
#include "desktop/Program.h"
#include "desktop/StopSignals.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    desktop::installStopSignals();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return desktop::runProgram(args, std::cout, std::cerr);
}
