#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/TextAnchor.h"

class Button;
class GameObject;
class Image;
class ObjectiveController;
class Text;

// The pieces every scene layout is made of, in 480 × 800 canvas pixels, so that the game scene,
// the home menu, the loading screens and the map share one look.
class LayoutWidgets {
public:
    static inline const Color WHITE = Color::white();
    static inline const Color INK{0.29f, 0.14f, 0.45f, 1};  // text on the popups' cream
    static inline const Color DIM{0.05f, 0.02f, 0.12f, 0.62f};

    // Canvas planes: backdrops far behind, the menus in front, popups over both.
    static constexpr float BACKDROP_PLANE = 19;
    static constexpr float MENU_PLANE = 5;
    static constexpr float POPUP_PLANE = 1;

    static GameObject* Camera(float orthographicSize = 5);
    static GameObject* Canvas(const std::string& name, float plane, int order = 0);
    // A full-screen picture on its own canvas behind everything.
    static GameObject* Backdrop(const char* sprite);

    // A bar across the top of the safe area, `height` tall, whose picture runs on to the screen's
    // top and sides.
    static GameObject* TopBar(GameObject* canvas, const std::string& name, float height, bool raycast);
    static GameObject* Widget(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
    // Centred in its parent.
    static GameObject* Centred(GameObject* parent, const std::string& name, Vector2 position, Vector2 size);
    static Image* AddImage(GameObject* object, const char* sprite, bool raycast = false);
    static Text* AddLabel(GameObject* object, const std::string& content, int size, Color colour,
                          TextAnchor alignment = TextAnchor::MiddleCenter);
    // A picture that is a button bound to `operation`.
    static Button* AddButton(GameObject* object, const char* sprite, const std::string& operation,
                             std::function<void()> call);
    // A wide button with a text label.
    static Button* WideButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& label,
                              Vector2 position, Vector2 size, const std::string& operation, std::function<void()> call);
    // A round button with an icon.
    static Button* RoundButton(GameObject* parent, const std::string& name, const char* icon, Vector2 position,
                               float size, const std::string& operation, std::function<void()> call);
    // A screen-covering layer that dims what is below and takes its presses.
    static GameObject* DimLayer(GameObject* parent);
    // A popup panel with a title.
    static GameObject* Panel(GameObject* parent, const std::string& name, Vector2 size, const std::string& title,
                             Text** titleText = nullptr);
    // How an objective cell looks: its size, its picture's size, and its number's size and ink.
    struct CellStyle {
        Vector2 size;
        float picture;
        int fontSize;
        Color ink;
    };
    static const CellStyle HUD_CELL;    // white on the HUD bar
    static const CellStyle PANEL_CELL;  // ink on a popup's cream

    // A row of objective cells (picture over number) `width` wide, with its fixed score and egg cells.
    static ObjectiveController* ObjectiveRow(GameObject* parent, const std::string& name, Vector2 position,
                                             float width, const CellStyle& style = PANEL_CELL);
};
