// Util: the helpers every screen uses: the scene factory and the animated change of screen, the
// creation of sprites, labels and buttons with the game's conventions (pictures are looked up among
// the loaded sprite frames first, fonts are chosen by file extension, buttons shrink while pressed),
// the board cell size and the random cell colour. Static functions only; every object they create
// is handed to the engine's reference counting and belongs to whoever adds it to the scene graph.
// The scene factory is defined in SceneFactory.cpp, the only file of app/ that includes the screens,
// and the change of screen in SceneChange.cpp, so that the screens and the title-card transition can
// use the helpers of Util.cpp without including anything above themselves.
#pragma once

#include "app/SceneType.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextAlignment.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
class Ref;
class Scene;
class Sprite;
} // namespace engine

class BasePopup;
class ButtonScaleChild;

class Util final {
public:
    Util() = delete;

    using ClickCallback = std::function<void(engine::Ref* sender)>;

    // A new, initialised scene of the given type, or null when the type is unknown, its screen is not
    // part of this build, or its initialisation fails.
    static engine::Scene* getSceneBySceneType(SceneType type);
    // A new block style popup (hidden, as every popup starts), or null while the game has none.
    // Defined beside the scene factory, which knows the screens and their popups.
    static BasePopup* createBlockStylePopup();
    // Covers the running screen with the game's title card and hands over to the new screen beneath
    // it; input stays off for the whole change. Nothing happens for a type the factory cannot make.
    static void replaceScene(SceneType type);

    // A sprite of the frame `name` if one is loaded, else of the image file `name`; null for an empty
    // name or a picture that is neither.
    static engine::Sprite* createSprite(const std::string& name,
                                        const engine::Vec2& position = engine::Vec2::kZero);
    // Shows the frame `name` if one is loaded, else the image file `name`. False when neither exists
    // (the sprite is left unchanged).
    static bool changeTexture(engine::Sprite* sprite, const std::string& name);

    // A bitmap-font label for a path with ".fnt", a TrueType label for ".ttf" (either written in any
    // case), else a label in the system font of that name. Null when the font cannot be loaded.
    static engine::Label* createLabel(const engine::Vec2& position, const std::string& fontPath,
                                      const std::string& text, float size,
                                      engine::TextHAlignment hAlign = engine::TextHAlignment::Center,
                                      engine::TextVAlignment vAlign = engine::TextVAlignment::Center);

    // A button that shrinks to 90 % while pressed, with an optional icon that shrinks with it.
    // Empty picture names mean "none". Null when the normal picture cannot be loaded.
    static ButtonScaleChild* createButton(const std::string& normal, const std::string& pressed,
                                          const std::string& disabled, const engine::Vec2& position,
                                          float scale, ClickCallback onClick, const std::string& icon = "",
                                          float iconScale = 1.0f);
    // A sprite for `name` at (0, 0); when `button` is given it is centred on the button and added to it.
    static engine::Sprite* addSpriteToButton(engine::Node* button, const std::string& name);

    // The square of one board cell, in design units.
    static engine::Size getCellSize();
    // A cell colour from 1 to 6, drawn from the engine's shared random generator.
    static int randomCell();

    // The screen-change overlay: z-order and tag in the running scene, and its two pictures.
    static constexpr int kOverlayZOrder = 222;
    static constexpr int kOverlayTag = 666;
    static constexpr const char* kOverlayBackground = "bg_game.png";
    static constexpr const char* kOverlayTitle = "title_game";
    static constexpr float kTransitionDuration = 0.6f;
};
