// The shop's templates: the screen's tree is Templates/ShopScreen.json and one offer's is
// Templates/ShopRow.json (the screen makes one per offer). This file binds the screen to its
// component ("shopScreen"), gives each row its ShopRow, and binds the done button.
#include <string>

#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "game/gui/shop_row.h"
#include "game/gui/shop_screen.h"

namespace app {

namespace {

// Registers one offer's row as a template of its own. The ShopRow component is added by the code
// after the build, so the file needs no kind for it, and RegisterScreen, which requires the
// component on the file's root, is not used.
void RegisterShopRow() {
    using game::ShopRow;
    auto row = LoadScreenTemplate("ShopRow", ScreenKinds());
    // "ShopAction" is listed twice because the button and its plate are both bound from the same
    // node. The list is used twice as well: Require checks it once at registration, and the
    // lambda's own copy fills each new row.
    const std::vector<engine::UiNodeBinding<ShopRow>> bindings = {
        {"ShopTitle", &ShopRow::titleText},       {"ShopDetail", &ShopRow::detailText},
        {"ShopActionText", &ShopRow::actionText}, {"ShopAction", &ShopRow::actionButton},
        {"ShopAction", &ShopRow::actionPlate},    {"HintIcon", &ShopRow::hintIcon}};
    row->Require(bindings);
    engine::Templates::Register("ShopRow", [row, bindings](engine::GameObject& root) {
        engine::UiBuilt built = row->Build(root);
        ShopRow* owner = root.AddComponent<ShopRow>();
        for (const engine::UiNodeBinding<ShopRow>& b : bindings) b.fill(*owner, built);
        // Node names count from 1 and the arrays from 0, so i = 0 binds "Swatch1" and "Symbol1".
        // The last pair is numbered kSwatches, so raising that constant calls for more nodes in
        // the row file.
        for (int i = 0; i < ShopRow::kSwatches; ++i) {
            const std::string n = std::to_string(i + 1);
            owner->swatches[i] = built.Get<engine::UiImage>("Swatch" + n);
            owner->symbols[i] = built.Get<engine::UiImage>("Symbol" + n);
        }
        // Has to stay last: by now the bound members, swatches and symbols have all been assigned.
        owner->Bound();
    });
}

}  // namespace

void RegisterShopScreen() {
    // Registered before the screen, which makes its rows from this template.
    RegisterShopRow();
    using game::ShopScreen;
    // Leaves the kinds argument at its default, ScreenKinds(), as the shop adds no component
    // besides its own.
    RegisterScreen<ShopScreen>({"ShopScreen",
                                "shopScreen",
                                {{"ShopList", &ShopScreen::list},
                                 {"ShopRows", &ShopScreen::rowsParent},
                                 {"ShopCoinsText", &ShopScreen::coinsText}},
                                [](engine::GameObject& root, const engine::UiBuilt& built) {
                                    // Held as a Ref and copied into the listener, which outlives
                                    // this function; the test at the click makes a late call on an
                                    // empty Ref do nothing.
                                    engine::Ref<ShopScreen> self = root.GetComponent<ShopScreen>();
                                    if (auto* done = built.Get<engine::Button>("ShopDone"))
                                        done->onClick.AddListener([self] {
                                            if (self) self->Close();
                                        });
                                }});
}

}  // namespace app
