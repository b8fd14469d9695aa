// A game controller's inputs as keys: which button is which key, the stick's dead zone, held
// directions repeating, and a controller pulled out letting go of what it held. SDL's controller
// events are made by hand here; the whole game played through SDL's virtual controller is in
// tests/desktop/GamepadPlayTest.cpp.
#include "engine/platform/sdl/SdlGamepads.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

class SdlGamepadsTest : public ::testing::Test {
protected:
    // What the sink heard: each key with true for a press, false for a release.
    using Heard = std::pair<KeyCode, bool>;
    std::vector<Heard> m_keys;
    SdlGamepads m_pads{[this](KeyCode code, bool down) { m_keys.emplace_back(code, down); }};

    static Heard down(KeyCode code) { return {code, true}; }
    static Heard up(KeyCode code) { return {code, false}; }
    void button(SDL_JoystickID pad, SDL_GameControllerButton which, bool pressed, double now = 0.0) {
        SDL_Event event{};
        event.type = pressed ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = pad;
        event.cbutton.button = static_cast<Uint8>(which);
        EXPECT_TRUE(m_pads.handleEvent(event, now));
    }
    void axis(SDL_JoystickID pad, SDL_GameControllerAxis which, Sint16 value, double now = 0.0) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = static_cast<Uint8>(which);
        event.caxis.value = value;
        EXPECT_TRUE(m_pads.handleEvent(event, now));
    }
    std::vector<Heard> take() { return std::exchange(m_keys, {}); }
};

TEST_F(SdlGamepadsTest, EachButtonIsTheKeyOfItsPartAndTheOthersAreLeftAlone) {
    const std::pair<SDL_GameControllerButton, KeyCode> cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Back},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::PreviousItem},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PreviousItem},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::NextItem},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::NextItem},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Menu},
        {SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::None},
    };
    for (const auto& [which, code] : cases) {
        button(1, which, true);
        button(1, which, false);
        const std::vector<Heard> expected =
            code == KeyCode::None ? std::vector<Heard>{} : std::vector<Heard>{down(code), up(code)};
        EXPECT_EQ(take(), expected) << which;
    }
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_FALSE(m_pads.handleEvent(other, 0.0));
}

TEST_F(SdlGamepadsTest, TheLeftStickPressesTheDirectionItLeansMostAndLetsGoInsideTheSmallerDeadZone) {
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, 12000);  // inside the dead zone
    axis(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767); // the right stick is not a d-pad
    axis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(take().empty());
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, 20000);
    EXPECT_EQ(take(), std::vector<Heard>{down(KeyCode::RightArrow)});
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, 12000);  // back a little: still held
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, -11000); // leaning less up than right: still right
    EXPECT_TRUE(take().empty());
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, -30000); // up now leans most (SDL's y grows downwards)
    EXPECT_EQ(take(), (std::vector<Heard>{up(KeyCode::RightArrow), down(KeyCode::UpArrow)}));
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, -5000);
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(take(), std::vector<Heard>{up(KeyCode::UpArrow)});
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(take(), std::vector<Heard>{down(KeyCode::LeftArrow)});
}

TEST_F(SdlGamepadsTest, AHeldDirectionRepeatsAfterADelayAndButtonsDoNot) {
    button(1, SDL_CONTROLLER_BUTTON_A, true, 10.0);
    button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 10.0);
    EXPECT_EQ(take(), (std::vector<Heard>{down(KeyCode::Return), down(KeyCode::LeftArrow)}));
    EXPECT_NEAR(m_pads.timeToNextRepeat(10.0), SdlGamepads::kRepeatDelay, 1e-9);
    m_pads.update(10.0 + SdlGamepads::kRepeatDelay - 0.01);
    EXPECT_TRUE(take().empty());
    m_pads.update(10.0 + SdlGamepads::kRepeatDelay);
    m_pads.update(10.0 + SdlGamepads::kRepeatDelay + SdlGamepads::kRepeatInterval);
    EXPECT_EQ(take(), (std::vector<Heard>{down(KeyCode::LeftArrow), down(KeyCode::LeftArrow)}));
    // After a stall, one repeat and not a burst of the missed ones.
    m_pads.update(20.0);
    EXPECT_EQ(take(), std::vector<Heard>{down(KeyCode::LeftArrow)});
    EXPECT_NEAR(m_pads.timeToNextRepeat(20.0), SdlGamepads::kRepeatInterval, 1e-9);
    button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 20.05);
    EXPECT_EQ(take(), std::vector<Heard>{up(KeyCode::LeftArrow)});
    EXPECT_EQ(m_pads.timeToNextRepeat(20.05), -1.0); // A, still held, never repeats
    m_pads.update(30.0);
    EXPECT_TRUE(take().empty());
}

TEST_F(SdlGamepadsTest, APulledOutControllerOrALostFocusLetsGoOfWhatWasHeld) {
    button(1, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    button(2, SDL_CONTROLLER_BUTTON_B, true);
    axis(2, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    take();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 2;
    EXPECT_TRUE(m_pads.handleEvent(removed, 0.0));
    EXPECT_EQ(take(), (std::vector<Heard>{up(KeyCode::Back), up(KeyCode::RightArrow)}));
    button(2, SDL_CONTROLLER_BUTTON_B, false); // a late release of the gone controller: nothing
    EXPECT_TRUE(take().empty());
    m_pads.releaseAll();
    EXPECT_EQ(take(), std::vector<Heard>{up(KeyCode::UpArrow)});
    EXPECT_EQ(m_pads.timeToNextRepeat(0.0), -1.0);
}

} // namespace
} // namespace engine
