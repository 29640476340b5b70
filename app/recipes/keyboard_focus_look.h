// The look of the keyboard's focus frame (app/host/keyboard_focus.h), designer values from
// Templates/KeyboardFocus.json. RegisterGameTemplates reads the file at start-up, so a
// malformed one stops the game there (also headless); until then the defaults below hold.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <tuple>

#include "engine/platform/records/record_fields.h"

namespace app {

struct KeyboardFocusLook {
    glm::vec4 color{1.0f, 0.82f, 0.25f, 1.0f};
    glm::vec4 edgeColor{0.11f, 0.17f, 0.3f, 1.0f};  // a dark rim: the frame shows on light and dark
    float padding = 14.0f;                          // canvas units round a button
    glm::vec2 blockFrame{150.0f};                   // canvas units round a block or the chest
    int sortingOrder = 900;                         // above every screen
    using L = KeyboardFocusLook;
    static constexpr auto fields = std::tuple{
        engine::Field{"color", &L::color, "colour of the keyboard focus frame"},
        engine::Field{"edgeColor", &L::edgeColor, "colour of the frame's dark rim"},
        engine::Field{"padding", &L::padding, "canvas units round a focused button"},
        engine::Field{"blockFrame", &L::blockFrame,
                      "canvas units of the frame round a focused block or the chest"},
        engine::Field{"sortingOrder", &L::sortingOrder,
                      "draw order of the frame, above every screen"},
    };
};

// The values of the last RegisterKeyboardFocusLook (the defaults before the first).
const KeyboardFocusLook& KeyboardFocusValues();
// Reads Templates/KeyboardFocus.json; throws engine::AssetError on a malformed file.
void RegisterKeyboardFocusLook();

}  // namespace app
