// The level map's templates: the screen's tree is Templates/MapScreen.json and one row's is
// Templates/MapRow.json (the screen makes its rows from it). This file binds the screen to its
// component ("mapScreen"), gives each row its MapRow, and binds the map's buttons.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "game/gui/map_row.h"
#include "game/gui/map_screen.h"

namespace app {

namespace {

// Registers the row separately from the screen. It does not use RegisterScreen, because that
// expects the file's root to carry the component under a kind; here the code adds MapRow after the
// build.
void RegisterMapRow() {
    using game::MapRow;
    // The lambda below keeps this shared pointer, so the file is parsed once and every row is
    // built from the same loaded template.
    auto row = LoadScreenTemplate("MapRow", ScreenKinds());
    // "MapRow" appears twice on purpose: the button and the plate are both bound from that one
    // node.
    const std::vector<engine::UiNodeBinding<MapRow>> bindings = {
        {"MapRow", &MapRow::button}, {"MapRow", &MapRow::plate},
        {"Number", &MapRow::numberText}, {"Mark", &MapRow::markText},
        {"Best", &MapRow::bestText}, {"Lock", &MapRow::lockGO}};
    // Checked before registering, so a row file lacking one of these nodes fails here and not when
    // a row is made.
    row->Require(bindings);
    engine::Templates::Register("MapRow", [row, bindings](engine::GameObject& root) {
        engine::UiBuilt built = row->Build(root);
        MapRow* owner = root.AddComponent<MapRow>();
        for (const engine::UiNodeBinding<MapRow>& b : bindings) b.fill(*owner, built);
        const char* stars[] = {"Star1", "Star2", "Star3"};
        // The stars fill an array, so they are looked up by name and not through the member
        // bindings: i = 0 takes "Star1" and i = 2 takes "Star3".
        for (int i = 0; i < 3; ++i) owner->starImages[i] = built.Get<engine::UiImage>(stars[i]);
        // Called last, once the bindings and the stars are set.
        owner->Bound();
    });
}

}  // namespace

void RegisterMapScreen() {
    // The row goes first, so its template already exists when a map screen can be made.
    RegisterMapRow();
    using game::MapScreen;
    RegisterScreen<MapScreen>(
        {"MapScreen",
         "mapScreen",
         {{"List", &MapScreen::list},
          {"Rows", &MapScreen::rowsParent},
          {"MapCoinsText", &MapScreen::coinsText},
          {"StarsText", &MapScreen::starsText},
          {"DailyText", &MapScreen::dailyText}},
         [](engine::GameObject& root, const engine::UiBuilt& built) {
             MapScreen* map = root.GetComponent<MapScreen>();
             // The listeners capture this Ref by value and test it on each click; a click that
             // finds it empty does nothing.
             engine::Ref<MapScreen> self = map;
             if (engine::Button* back = built.Get<engine::Button>("MapBack"))
                 back->onClick.AddListener([self] {
                     if (self) self->Close();
                 });
             // As with the back button, a tree without this button is accepted and simply gets no
             // listener.
             if (engine::Button* daily = built.Get<engine::Button>("DailyButton"))
                 daily->onClick.AddListener([self] {
                     if (self) self->PlayDaily();
                 });
         }});
}

}  // namespace app
