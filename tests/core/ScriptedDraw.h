// ScriptedDraw: a stand-in for the shared random generator in rule tests. Each draw answers the
// next number of its script and records the closed range it was asked for, so a test sets what the
// dice say and checks what was asked of them. Running past the script throws (std::out_of_range).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace core::test {

struct ScriptedDraw {
    std::vector<int> answers;
    std::vector<std::pair<int, int>> ranges{};
    std::size_t next = 0;
    int operator()(int lo, int hi) {
        ranges.emplace_back(lo, hi);
        return answers.at(next++);
    }
};

} // namespace core::test
