/*
 * Gathers what a player could see and tap at this moment into a StateSnapshot, and turns such a
 * snapshot into JSON for a page. TakeStateSnapshot fills the fields in stages and returns early
 * with what it has when something it needs is missing or the camera is moving, so the later fields
 * then keep their defaults. Points stay in display pixels throughout; ToPageJson alone converts
 * them to CSS coordinates. Block points are collected beside their alternatives, which SpreadApart
 * uses on landscape displays.
 */
#include "app/host/state_snapshot.h"

#include "app/autoplay/tap_points.h"
#include "app/host/keyboard_focus.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/text/texts.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/model/built_in_player.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_input.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"
#include "game/rules/level_manager.h"
#include "game/tower_view/tower_framing.h"

namespace app {

namespace {

// On a landscape display (a close-up of blocks a fingertip wide) a block's point within a
// fingertip of another target moves, among the points a tap reaches it at, to the one nearest
// its first that keeps a fingertip from the others (else the one with the most room): where a
// finger aims at one block of two that touch on screen.
void SpreadApart(StateSnapshot& snapshot, const std::vector<std::vector<glm::vec2>>& choices,
                 float fingertip) {
    // Distance from a point to the nearest other target: blocks except the one asked about,
    // buttons and the chest. With no other target it stays at 1e9, which passes as enough room.
    auto room = [&](size_t self, glm::vec2 at) {
        float least = 1e9f;
        for (size_t i = 0; i < snapshot.blocks.size(); ++i)
            if (i != self) least = std::min(least, glm::length(snapshot.blocks[i].tap - at));
        for (const SnapshotButton& b : snapshot.buttons)
            least = std::min(least, glm::length(b.tap - at));
        if (snapshot.chest) least = std::min(least, glm::length(*snapshot.chest - at));
        return least;
    };
    // Points are changed in place, so a move can crowd or free blocks already visited; further
    // rounds settle that. The fixed count ends the loop even if two blocks keep displacing each
    // other.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < snapshot.blocks.size(); ++i) {
            // Read again each round, so distances are measured from where the previous round left
            // the block.
            const glm::vec2 first = snapshot.blocks[i].tap;
            if (room(i, first) >= fingertip) continue;
            glm::vec2 best = first;
            for (glm::vec2 p : choices[i]) {
                // Any point with enough room beats one without. Among those that fit, the shorter
                // move wins: for a fingertip of 44, room 46 at distance 5 beats room 60 at
                // distance 20. While none fits, more room wins, so 30 beats 20.
                const bool fits = room(i, p) >= fingertip, bestFits = room(i, best) >= fingertip;
                if (fits && (!bestFits || glm::length(p - first) < glm::length(best - first)))
                    best = p;
                else if (!fits && !bestFits && room(i, p) > room(i, best))
                    best = p;
            }
            snapshot.blocks[i].tap = best;
        }
}

// One call per key, out of line: initializer lists copied every value twice over, inline.
[[gnu::noinline]] void Put(engine::Json& object, std::string_view key, engine::Json value) {
    object[key] = std::move(value);
}

}  // namespace

// Callers must expect partly filled snapshots: labels and buttons are there without a tower, but
// the chest, blocks and focus come only after all the early returns.
StateSnapshot TakeStateSnapshot(int width, int height) {
    StateSnapshot snapshot;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return snapshot;
    engine::Scene& scene = runtime->scene();
    auto* manager = scene.FindObjectOfType<game::GameManager>();
    if (manager) {
        snapshot.state = std::string(game::GameStateName(manager->GameState()));
        snapshot.level = manager->Progress.Level;
        snapshot.coins = manager->Progress.coins;
        snapshot.musicOn = manager->Progress.musicOn;
        snapshot.sfxOn = manager->Progress.sfxOn;
        snapshot.hapticOn = manager->Progress.hapticOn;
    }
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    snapshot.language = engine::Texts::Language();
    snapshot.reducedMotion = engine::ReducedMotion::On();
    snapshot.largerText = game::ComfortSettings::LargerText();
    snapshot.motionTweens = engine::ReducedMotion::RunningTweens();
    for (const auto& object : scene.objects()) {
        // Skips everything hidden, so particles and labels of inactive objects aren't counted
        // either.
        if (!object->activeInHierarchy()) continue;
        if (auto* p = object->GetComponent<engine::ParticleSystem>())
            snapshot.motionParticles += p->particleCount();
        if (auto* e = object->GetComponent<engine::UiParticleEmitter>())
            snapshot.motionParticles += e->shownCount();
        if (auto* label = object->GetComponent<engine::Label>(); label && !label->text.empty())
            snapshot.labels.push_back(label->text);
        auto* button = object->GetComponent<engine::Button>();
        auto* rect = object->GetComponent<engine::RectTransform>();
        if (!button || !rect || !button->IsInteractable()) continue;
        bool onCanvas = false;
        engine::UiFrame frame = rect->ComputeFrame(width, height, &onCanvas);
        // The centre is worked out in the rectangle's own space before being mapped: rectMin (-50,
        // -20) with size (100, 40) gives (0, 0), which ToScreen turns into display pixels.
        const glm::vec2 centre = frame.ToScreen(frame.rectMin + frame.rectSize * 0.5f);
        // A button under a panel (the HUD's under the settings) takes no tap now.
        if (onCanvas &&
            engine::UiEventDispatcher::Raycast(scene, centre, width, height).button == button)
            snapshot.buttons.push_back({object->name(), centre});
    }

    // A missing manager is reported as locked input, so a reader doesn't take a scene without one
    // as ready for a move.
    auto* flow = scene.FindObjectOfType<game::GameplayManager>();
    // The one gate the block selection flow opens and shuts.
    snapshot.inputLocked = !flow || !flow->MayStartMove();
    auto* levels = scene.FindObjectOfType<game::LevelManager>();
    game::Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    game::GameplayDice* dice = flow ? flow->gameplayDice.get() : nullptr;
    if (!tower) return snapshot;
    snapshot.blocksStanding = tower->GetCurrentNumberOfBlocks();
    if (!dice) return snapshot;
    snapshot.diceLeft = static_cast<int>(dice->AllDicesLeft.size());
    engine::Camera* camera = engine::Camera::main();
    auto* ray = scene.FindObjectOfType<game::GameplayInput>();
    // Both are only tested for presence; without them no tap points are offered.
    if (!camera || !ray) return snapshot;
    // While the camera eases to a new framing, or is about to, the blocks' points move under a
    // finger: none is offered until it rests (the input stays open, as the game's gate says).
    if (auto* framing = tower->GetComponent<game::TowerFraming>();
        framing && (framing->easing() || framing->reframeDue()))
        return snapshot;
    // A chest dropping to the new top is a moving target: listed once it has landed.
    if (game::Treasure* chest = tower->treasure.get();
        chest && chest->isTreasureClickable && !chest->dropping())
        if (auto tap = TapPointOf(chest->gameObject());
            tap && !engine::UiEventDispatcher::Raycast(scene, *tap, width, height).hitUi)
            snapshot.chest = *tap;
    // The built-in player's pull, so a scripted player can follow the game's own careful one.
    const game::Block* chosen = nullptr;
    // chosen stays null when there is no match or manager, or when the player's move isn't a pull,
    // and then no block is marked.
    if (const game::Match* match = flow->match(); match && manager) {
        const game::PlayerMove move = game::ChooseMove(*match, manager->Progress.coins);
        if (move.kind == game::PlayerMove::Kind::Pull) chosen = tower->BlockById(move.block);
    }
    // Each listed block's points a tap reaches (off the UI, where they may move apart).
    const bool landscape = engine::Canvas::Landscape(width, height);
    // choices[i] belongs to snapshot.blocks[i]. Both are appended in the same pass, after the last
    // continue; a skip between the two would pair blocks with the wrong points.
    std::vector<std::vector<glm::vec2>> choices;
    for (int f = 0; f < tower->floorCount(); ++f) {
        game::Floor* floor = tower->floor(f);
        // When the floor returns no list, its blocks are all reported with safe as false.
        auto safeOnes = floor->GetBlockPossibleToSafelyRemove();
        for (game::Block* block : floor->Blocks()) {
            if (!dice->DiceAllow(block)) continue;
            std::vector<glm::vec2> points = TapPointsOf(block->gameObject());
            // The aim point is chosen from the full list, before points under the UI are dropped.
            // If the UI covers it, the block is left out even if other points of it are free.
            auto tap = AimPoint(points);
            if (!tap || engine::UiEventDispatcher::Raycast(scene, *tap, width, height).hitUi)
                continue;
            // Only SpreadApart reads the alternatives, so on a portrait display the extra raycasts
            // are spared.
            if (landscape)
                std::erase_if(points, [&](glm::vec2 p) {
                    return engine::UiEventDispatcher::Raycast(scene, p, width, height).hitUi;
                });
            // points is moved from here and must not be read further down.
            choices.push_back(std::move(points));
            SnapshotBlock entry;
            entry.tap = *tap;
            entry.floor = f;
            entry.color = game::BlockColorNames().Name(block->blockData->BlockColor);
            entry.shape = game::BlockShapeNames().Name(block->blockData->BlockShape);
            entry.safe =
                safeOnes && std::find(safeOnes->begin(), safeOnes->end(), block) != safeOnes->end();
            entry.chosen = block == chosen;
            snapshot.blocks.push_back(std::move(entry));
        }
    }
    // Has to come after the buttons, chest and blocks are all in place, since room is measured
    // against them. The fingertip scales with the display: at a pixel ratio of 2 it is 88 pixels.
    if (landscape) SpreadApart(snapshot, choices, 44.0f * engine::Screen::pixelRatio());
    // The focus point is set only if the focused object is still among the current targets;
    // otherwise it stays empty.
    if (auto* keys = scene.FindObjectOfType<KeyboardFocus>(); keys && keys->focused())
        for (const KeyboardFocus::Target& t : KeyboardFocus::Targets())
            if (t.object == keys->focused()) snapshot.focus = t.point;
    return snapshot;
}

engine::Json ToPageJson(const StateSnapshot& snapshot, const engine::CanvasGeometry& canvas) {
    // Returns an object rather than a bare pair so that callers can add their own keys beside x
    // and y.
    auto point = [&](glm::vec2 pixels) {
        glm::vec2 css = engine::PointerToCss(pixels, canvas);
        engine::Json at = engine::Json::object();
        Put(at, "x", css.x);
        Put(at, "y", css.y);
        return at;
    };
    // Keeps the snapshot's order, which runs from floor index 0 upwards.
    engine::Json blocks = engine::Json::array();
    for (const SnapshotBlock& b : snapshot.blocks) {
        engine::Json entry = point(b.tap);
        Put(entry, "floor", b.floor);
        Put(entry, "color", b.color);
        Put(entry, "shape", b.shape);
        Put(entry, "safe", b.safe);
        Put(entry, "chosen", b.chosen);
        blocks.push_back(std::move(entry));
    }
    engine::Json buttons = engine::Json::array();
    engine::Json labels = engine::Json::array();
    for (const std::string& text : snapshot.labels) labels.push_back(text);
    for (const SnapshotButton& b : snapshot.buttons) {
        engine::Json entry = point(b.tap);
        Put(entry, "name", b.name);
        buttons.push_back(std::move(entry));
    }
    engine::Json settings = engine::Json::object();
    Put(settings, "music", snapshot.musicOn);
    Put(settings, "sound", snapshot.sfxOn);
    Put(settings, "haptics", snapshot.hapticOn);
    // These are running counts, unlike reducedMotion, which is the switch itself; together they
    // let a reader check that motion really stops.
    engine::Json motion = engine::Json::object();
    Put(motion, "tweens", snapshot.motionTweens);
    Put(motion, "particles", snapshot.motionParticles);
    // The nested values are moved in below, so each is finished before its Put and is not used
    // again after it.
    engine::Json page = engine::Json::object();
    Put(page, "state", snapshot.state);
    Put(page, "level", snapshot.level);
    Put(page, "coins", snapshot.coins);
    Put(page, "diceLeft", snapshot.diceLeft);
    Put(page, "blocksStanding", snapshot.blocksStanding);
    Put(page, "inputLocked", snapshot.inputLocked);
    Put(page, "settings", std::move(settings));
    Put(page, "blocks", std::move(blocks));
    Put(page, "buttons", std::move(buttons));
    Put(page, "reducedMotion", snapshot.reducedMotion);
    Put(page, "largerText", snapshot.largerText);
    Put(page, "motion", std::move(motion));
    Put(page, "language", snapshot.language);
    Put(page, "labels", std::move(labels));
    // Focus and chest are left out altogether when unset, not written as null, so a reader has to
    // test for the key.
    if (snapshot.focus) Put(page, "focus", point(*snapshot.focus));
    if (snapshot.chest) Put(page, "chest", point(*snapshot.chest));
    return page;
}

}  // namespace app
