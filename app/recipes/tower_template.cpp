// The tower template: the tower model and the camera framing, with its values from
// Templates/Tower.json.
#include <algorithm>

#include "app/recipes/dice_tray_values.h"
#include "app/recipes/template_recipes.h"
#include "app/recipes/template_values.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"
#include "game/tower_view/tower_framing.h"

namespace app {

namespace {

// How the camera frames the tower.
struct Framing {
    float margin = 0.08f;         // free border on each side, fraction of the display
    float headroom = 1.7f;        // world units above the top floor for the chest and its counter
    float chestHalfWidth = 1.5f;  // half the width of the chest and its counter, world units
    float verticalAlign = 0.5f;   // where a width-limited tower sits: 0 bottom, 1 top
    float topReserve = 0.0f;      // canvas units kept free over the tower, at least the dice band
    float bottomReserve = 0.0f;   // canvas units kept free under the tower (the HUD's bottom bar)
    // Landscape: the fraction of the width the tower keeps to, and its reserves.
    float landscapeRight = 0.5f, landscapeTopReserve = 0.0f, landscapeBottomReserve = 0.0f;
    // Landscape: the least points (CSS pixels) per world unit; a taller tower is panned.
    float landscapeUnitPoints = 0.0f;

    static constexpr auto fields = std::tuple{
        engine::Field{"margin", &Framing::margin,
                      "free border on each side, fraction of the display"},
        engine::Field{"headroom", &Framing::headroom,
                      "world units above the top floor for the chest and its counter"},
        engine::Field{"chestHalfWidth", &Framing::chestHalfWidth, engine::Float{0.0f},
                      "world units of half the chest's width with its counter"},
        engine::Field{"verticalAlign", &Framing::verticalAlign, engine::Float{0.0f, 1.0f},
                      "where a width-limited tower sits: 0 bottom, 1 top"},
        engine::Field{"topReserve", &Framing::topReserve, engine::Float{0.0f},
                      "canvas units kept free over the tower, at least the dice band"},
        engine::Field{"bottomReserve", &Framing::bottomReserve,
                      "canvas units kept free under the tower"},
        engine::Field{"landscapeRight", &Framing::landscapeRight, engine::Float{0.1f, 1.0f},
                      "landscape: the fraction of the width the tower keeps to, from the left"},
        engine::Field{"landscapeTopReserve", &Framing::landscapeTopReserve, engine::Float{0.0f},
                      "landscape: canvas units kept free over the tower"},
        engine::Field{"landscapeBottomReserve", &Framing::landscapeBottomReserve,
                      engine::Float{0.0f}, "landscape: canvas units kept free under the tower"},
        engine::Field{"landscapeUnitPoints", &Framing::landscapeUnitPoints, engine::Float{0.0f},
                      "landscape: the least points (CSS pixels) per world unit, so blocks stand "
                      "a fingertip apart; a tower too tall for it is framed from its top and "
                      "panned by a drag (0: the whole tower always)"},
    };
};

struct TowerValues {
    Framing framing;
    static constexpr auto fields = std::tuple{
        engine::Field{"framing", &TowerValues::framing, engine::Nested<Framing>{},
                      "how the camera frames the tower"},
    };
};

}  // namespace

engine::Json TowerValuesSchema() {
    return engine::SchemaOf<TowerValues>();
}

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
        frame->chestHalfWidth = v.chestHalfWidth;
        frame->verticalAlign = v.verticalAlign;
        frame->topReserve = std::max(band.topInset + band.height, v.topReserve);
        frame->bottomReserve = v.bottomReserve;
        frame->landscapeRight = v.landscapeRight;
        frame->landscapeTopReserve = v.landscapeTopReserve;
        frame->landscapeBottomReserve = v.landscapeBottomReserve;
        frame->landscapeUnitPoints = v.landscapeUnitPoints;
        // The rules of the level now playing say which blocks the close-up brings into view.
        frame->allows = [](const game::Block* block) {
            engine::Scene* scene = engine::Scene::Active();
            auto* flow = scene ? scene->FindObjectOfType<game::GameplayManager>() : nullptr;
            game::GameplayDice* dice = flow ? flow->gameplayDice.get() : nullptr;
            return dice && dice->DiceAllow(block);
        };
    });
}

}  // namespace app
