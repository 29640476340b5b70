#include "app/recipes/keyboard_focus_look.h"

#include "app/recipes/template_values.h"

namespace app {

namespace {
KeyboardFocusLook g_look;  // one look per process, like the templates
}  // namespace

const KeyboardFocusLook& KeyboardFocusValues() { return g_look; }

void RegisterKeyboardFocusLook() { g_look = ReadTemplateValues<KeyboardFocusLook>("KeyboardFocus"); }

}  // namespace app
