// The tower template: the tower model and the camera framing, with its values from
// Templates/Tower.json.
#include "app/scene/dice_scene.h"
#include "app/recipes/template_recipes.h"
#include "app/recipes/template_values.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/tower.h"
#include "game/tower_view/tower_framing.h"

namespace app {

namespace {

// How the camera frames the tower.
struct Framing {
    float margin = 0.08f;        // free border on each side, fraction of the display
    float headroom = 1.7f;       // world units above the top floor for the chest and its counter
    float bottomReserve = 0.0f;  // canvas units kept free under the tower (the HUD's bottom bar)

    static constexpr auto fields = std::tuple{
        engine::Field{"margin", &Framing::margin},
        engine::Field{"headroom", &Framing::headroom},
        engine::Field{"bottomReserve", &Framing::bottomReserve},
    };
};

struct TowerValues {
    Framing framing;
    static constexpr auto fields = std::tuple{
        engine::Field{"framing", &TowerValues::framing, engine::Nested<Framing>{}},
    };
};

}  // namespace

void RegisterTower() {
    const Framing v = ReadTemplateValues<TowerValues>("Tower").framing;
    const float groundDepth = -game::PhysicsLayersConfiguration::instance().GroundHeight;
    const game::DiceBandDef band = ReadDiceBand();  // the tower stays below the dice tray
    engine::Templates::Register("Tower", [=](engine::GameObject& root) {
        root.AddComponent<game::Tower>();
        auto* frame = root.AddComponent<game::TowerFraming>();
        frame->margin = v.margin;
        frame->headroom = v.headroom;
        frame->groundDepth = groundDepth;
        frame->referenceResolution = band.referenceResolution;
        frame->topReserve = band.topInset + band.height;
        frame->bottomReserve = v.bottomReserve;
    });
}

}  // namespace app
