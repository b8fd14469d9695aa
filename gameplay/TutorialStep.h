// The steps of the tutorial, in the order the player meets them. The number is what the settings
// keep as the step reached, so the values never change.
#pragma once

#include <cstdint>

enum TutorialStep : std::int32_t {
    kTutorialStepNone = 0,     // not started
    kTutorialStepFirst = 1,    // a horizontal bar of four into a row gap clears four columns
    kTutorialStepSecond = 2,   // a vertical bar of four into a column gap clears four rows
    kTutorialStepFinished = 3, // a classic game runs
};
