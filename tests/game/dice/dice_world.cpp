/*
 * Builds a runtime with a camera, a game manager and the dice presentation, starts throws by
 * broadcasting OnSetDices, and steps simulated time in frames of kStep. SetUp has to run before
 * Throw, SinceThrow and RunTo, because it creates the runtime they read. Throw stamps thrownAt
 * from the unscaled clock, and SinceThrow and RunTo measure from that stamp. DiceLog stamps its
 * entries from the same clock, so subtracting thrownAt from a logged time gives seconds after the
 * throw.
 */
#include "game/dice/dice_world.h"

#include "app/scene/dice_scene.h"
#include "app/scene/view_setup.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/dice/dice_box_anim.h"
#include "game/dice/dice_box_throw.h"

namespace test_support {

std::vector<float> DiceLog::TimesOf(const std::string& what) const {
    std::vector<float> times;
    for (const Entry& e : entries)
        if (e.what == what) times.push_back(e.at);
    return times;
}

// OnDisable removes the same object and method pairs, so a listener added here needs its
// counterpart there.
void DiceLog::OnEnable() {
    game::Bus<game::Message::OnRerollVisible>::AddListener(
        game::MakeCallback(this, &DiceLog::RerollVisible));
    game::Bus<game::Message::OnClickableBlocksForceUpdate>::AddListener(
        game::MakeCallback(this, &DiceLog::ForceUpdate));
}

void DiceLog::OnDisable() {
    game::Bus<game::Message::OnRerollVisible>::RemoveListener(
        game::MakeCallback(this, &DiceLog::RerollVisible));
    game::Bus<game::Message::OnClickableBlocksForceUpdate>::RemoveListener(
        game::MakeCallback(this, &DiceLog::ForceUpdate));
}

void DiceLog::RerollVisible(bool visible) {
    entries.push_back({visible ? "reroll shown" : "reroll hidden",
                       engine::Runtime::Current()->time().unscaledTime});
}

void DiceLog::ForceUpdate() {
    entries.push_back({"force update", engine::Runtime::Current()->time().unscaledTime});
}

void DiceWorld::SetUp() {
    BusTest::SetUp();
    env = std::make_unique<testenv::CoreEnvironment>();
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    runtime = std::make_unique<engine::Runtime>();
    haptics = std::make_unique<ScopedCountingHaptics>();
    engine::Scene& scene = runtime->scene();
    app::AddMainCameraAndLight(scene);
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    app::AddDicePresentation(scene);
    thrower = scene.FindObjectOfType<game::DiceBoxThrow>();
    tray = scene.FindObjectOfType<game::DiceBoxAnim>();
    diceCamera = scene.Find("DiceCamera")->GetComponent<engine::Camera>();
    log = scene.CreateGameObject("DiceLog")->AddComponent<DiceLog>();
    // The game manager's first frames: Menu, PreGameplay, Gameplay.
    runtime->StepFrames(3, kStep);
}

void DiceWorld::TearDown() {
    // The scene goes before the environment it was built under. The raw pointers thrower, tray,
    // diceCamera and log must not be used after this.
    runtime.reset();
    haptics.reset();
    env.reset();
    BusTest::TearDown();
}

// The k / 6 term shifts the shape by one for each full round of colours: k = 0 gives (0, 0), k = 6
// gives (0, 1). Pairs repeat after 36, so k = 100 equals k = 28, both (4, 2).
game::BlockDataList DiceWorld::Faces(int n, int first) {
    game::BlockDataList faces;
    for (int k = first; k < first + n; ++k)
        faces.push_back(std::make_shared<game::BlockData>(
            static_cast<game::BlockColor>(k % 6), static_cast<game::BlockShape>((k + k / 6) % 6)));
    return faces;
}

void DiceWorld::Throw(int count, game::BlockDataList up) {
    lastAll = Faces(6 * count);
    lastUp = up.empty() ? Faces(count, 100) : up;
    thrownAt = runtime->time().unscaledTime;
    game::Bus<game::Message::OnSetDices>::Broadcast(count, lastAll, lastUp);
}

float DiceWorld::SinceThrow() const {
    return runtime->time().unscaledTime - thrownAt;
}

void DiceWorld::RunTo(float secondsAfterThrow) {
    float left = secondsAfterThrow - SinceThrow();
    // Less than half a frame left counts as arrived, so float rounding adds no extra frame. A
    // moment already past does nothing.
    if (left > 0.5f * kStep) runtime->Advance(left, kStep);
}

bool DiceWorld::ThrowWindow() const {
    return game::GameManager::instance().ThrowAnimInProgress;
}

}  // namespace test_support
