// The chest template: the chest model with its lid, lock, coin spawn point, floor counter
// badge, dust and animator, with its values from Templates/Chest.json.
#include <algorithm>
#include <string>
#include <vector>

#include "app/recipes/template_recipes.h"
#include "app/recipes/template_values.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/font_atlas.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/text/text_key.h"
#include "engine/text/texts.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/physics_layers_configuration.h"
#include "game/physics/treasure.h"

namespace app {

namespace {

// The idle sway and squash while the chest waits for its tap.
struct Wobble {
    // The angle is reached on both sides, so 6 degrees gives a swing of 12 from end to end. A
    // squash of 0.05 widens the model to 1.05 and lowers it to 0.95 halfway through the period.
    float angle = 6, period = 0.9f, squash = 0.05f;  // degrees, seconds, fraction
    // The period has a range because ChestController places its keys at fractions of it: at 0 they
    // would all fall at one moment and the loop would have no length.
    static constexpr auto fields = std::tuple{
        engine::Field{"angle", &Wobble::angle, "degrees of the sway"},
        engine::Field{"period", &Wobble::period, engine::Float{0.0f, 60.0f, true},
                      "seconds of one sway"},
        engine::Field{"squash", &Wobble::squash, "fraction of the squash"},
    };
};

// The glow round an unlocked chest: soft dots that swell and fade where the chest stands.
struct Glow {
    glm::vec4 color{1.0f, 0.85f, 0.4f, 0.4f};
    // Rate times lifetime gives the dots alive at once: 3 a second for 1.2 seconds is about 3.6.
    float size = 2.0f, rate = 3.0f, lifetime = 1.2f;  // world units, dots a second, seconds
    static constexpr auto fields = std::tuple{
        engine::Field{"color", &Glow::color, "colour of the glow's dots"},
        engine::Field{"size", &Glow::size, "world units of a dot at its largest"},
        engine::Field{"rate", &Glow::rate, "dots a second"},
        engine::Field{"lifetime", &Glow::lifetime, "seconds a dot lives"},
    };
};

// The coins that leap out of the chest when its lid opens.
struct CoinBurst {
    int count = 14;
    glm::vec2 speed{3.0f, 5.0f}, lifetime{0.7f, 1.0f};  // world units a second, seconds
    float size = 0.3f, gravity = 0.9f;
    glm::vec4 color{1.0f, 0.78f, 0.24f, 1.0f};
    static constexpr auto fields = std::tuple{
        engine::Field{"count", &CoinBurst::count, "coins that leap out"},
        engine::Field{"speed", &CoinBurst::speed, "world units a second, [min, max]"},
        engine::Field{"lifetime", &CoinBurst::lifetime, "seconds a coin flies, [min, max]"},
        engine::Field{"size", &CoinBurst::size, "world units of a coin"},
        engine::Field{"gravity", &CoinBurst::gravity, "how fast the coins fall back"},
        engine::Field{"color", &CoinBurst::color, "colour of the coins"},
    };
};

struct ChestValues {
    float facingYaw = 0;  // degrees
    float mass = 1.0f;
    glm::vec3 collider{1.3f, 0.95f, 0.95f}, colliderCenter{0.0f};
    glm::vec4 bodyColor{0.6f, 0.4f, 0.2f, 1}, bodyShadow{0.35f, 0.2f, 0.1f, 1};
    glm::vec4 trimColor{0.95f, 0.75f, 0.3f, 1}, trimShadow{0.65f, 0.48f, 0.1f, 1};
    float coinSpawnDelay = 1.0f, lockDelay = 0.0f;  // seconds
    engine::Ease scaleEase = engine::Ease::Unset;
    float scaleAnimTime = 0.2f;  // seconds
    glm::vec4 counterColor{1.0f}, badgeColor{0, 0, 0, 0.55f};
    float counterSize = 64;  // canvas units of the floor counter's text
    // The counter's caption after its number, for one floor to go and for more: text keys.
    std::string captionOne = "chest.floorOne", captionMany = "chest.floorMany";
    float captionSize = 40;                   // canvas units
    float hopHeight = 0.35f, hopTime = 0.4f;  // world units, seconds
    Glow glow;
    CoinBurst coinBurst;
    Wobble wobble;
    float lidAngle = 100, lidTime = 0.35f;  // degrees, seconds
    DustValues dust;

    using C = ChestValues;
    // The quoted names are the file's keys and need not match the members: lidOpenAngle fills
    // lidAngle. Renaming a member leaves the files valid, while changing a quoted name breaks the
    // files that use it.
    static constexpr auto fields = std::tuple{
        engine::Field{"facingYaw", &C::facingYaw, "degrees the chest turns about the vertical"},
        engine::Field{"mass", &C::mass, "the body's mass"},
        engine::Field{"collider", &C::collider, "world units of the collider box"},
        engine::Field{"colliderCenter", &C::colliderCenter, "the collider's centre in world units"},
        engine::Field{"bodyColor", &C::bodyColor, "lit colour of the body"},
        engine::Field{"bodyShadow", &C::bodyShadow, "shaded colour of the body"},
        engine::Field{"trimColor", &C::trimColor, "lit colour of the trim"},
        engine::Field{"trimShadow", &C::trimShadow, "shaded colour of the trim"},
        engine::Field{"coinSpawnDelay", &C::coinSpawnDelay,
                      "seconds from the tap to the coins' flight"},
        engine::Field{"lockDelay", &C::lockDelay, "seconds from unlocking to the lock's shrinking"},
        engine::Field{"ScaleEase", &C::scaleEase, engine::Enum{&engine::EaseNames},
                      "ease of the growth as floors go"},
        engine::Field{"ScaleAnimTime", &C::scaleAnimTime, "seconds of the growth"},
        engine::Field{"counterColor", &C::counterColor, "colour of the floor counter"},
        engine::Field{"badgeColor", &C::badgeColor, "colour of the counter's badge"},
        engine::Field{"counterSize", &C::counterSize, "canvas units of the counter's text"},
        engine::Field{"captionOne", &C::captionOne, engine::TextKey{},
                      "the text key of the counter's caption with one floor to go"},
        engine::Field{"captionMany", &C::captionMany, engine::TextKey{},
                      "the text key of the counter's caption with more floors to go"},
        engine::Field{"captionSize", &C::captionSize, "canvas units of the caption's text"},
        engine::Field{"hopHeight", &C::hopHeight, "world units the chest hops when it unlocks"},
        engine::Field{"hopTime", &C::hopTime, "seconds of the hop"},
        engine::Field{"glow", &C::glow, engine::Nested<Glow>{}, "the glow round an unlocked chest"},
        engine::Field{"coinBurst", &C::coinBurst, engine::Nested<CoinBurst>{},
                      "the coins that leap out when the lid opens"},
        engine::Field{"wobble", &C::wobble, engine::Nested<Wobble>{},
                      "the idle sway while the chest waits for its tap"},
        engine::Field{"lidOpenAngle", &C::lidAngle, "degrees the lid opens"},
        engine::Field{"lidOpenTime", &C::lidTime, "seconds the lid takes"},
        engine::Field{"dust", &C::dust, engine::Nested<DustValues>{}, "the dust of a landing"},
    };

    // The body starts kinematic, so gravity and contacts don't move it; the mass counts only once
    // other code makes it dynamic.
    engine::RigidBodyDef Body() const {
        engine::RigidBodyDef body;
        body.isKinematic = true;
        body.mass = mass;
        return body;
    }
};

// The badge's room for its caption: the widest of both captions in every language.
float CaptionWidth(const ChestValues& v) {
    // All languages are measured, not just the current one, so the badge has room for the caption
    // after a change of language or when the count falls to one floor.
    const engine::FontAtlas& font = engine::FontAtlas::Get();
    float widest = 0;
    std::vector<engine::GlyphQuad> quads;
    for (const engine::TextTable& language : engine::Texts::Languages())
        for (const std::string& key : {v.captionOne, v.captionMany}) {
            // A language that lacks the key is measured with the base text; a key missing there
            // too adds nothing.
            const std::string* text = language.Find(key);
            if (!text) text = engine::Texts::Base().Find(key);
            if (!text) continue;
            quads.clear();
            widest = std::max(widest, font.Layout(*text, v.captionSize, quads));
        }
    // A fifth of the font size is added as slack: at size 40 a widest text of 300 gets 308. When
    // no caption text was found the width falls back to eight font sizes, 320, so the badge still
    // has room.
    return widest > 0 ? widest + v.captionSize * 0.2f : v.captionSize * 8.0f;
}

// Builds the chest's three states from the values alone. The tracks name objects by path from the
// object that holds the Animator, so "Model" and "Model/Lid" must match the names RegisterChest
// gives them.
engine::AnimatorController ChestController(const ChestValues& v) {
    using engine::AnimatedProperty;
    const float period = v.wobble.period;
    // With the defaults the model leans 6 degrees after 0.225 s, -6 after 0.675 s and is upright
    // again at 0.9 s. The first and last keys are equal, so the repeat shows no jump.
    engine::AnimationTrack sway{"Model",
                                AnimatedProperty::LocalEulerAngles,
                                engine::Interpolation::Smooth,
                                {{0.0f, {0, 0, 0}},
                                 {period * 0.25f, {0, 0, v.wobble.angle}},
                                 {period * 0.75f, {0, 0, -v.wobble.angle}},
                                 {period, {0, 0, 0}}}};
    // One squash per sway, deepest at half the period, when the sway passes through upright: at
    // 0.45 s the scale is 1.05, 0.95, 1.05.
    engine::AnimationTrack bounce{
        "Model",
        AnimatedProperty::LocalScale,
        engine::Interpolation::Smooth,
        {{0.0f, {1, 1, 1}},
         {period * 0.5f, {1 + v.wobble.squash, 1 - v.wobble.squash, 1 + v.wobble.squash}},
         {period, {1, 1, 1}}}};
    // The hinge object turns, not the lid's mesh. The lid's front lies on +z, so a negative turn
    // about x lifts it, and a positive lidAngle opens the chest.
    engine::AnimationTrack lid{"Model/Lid",
                               AnimatedProperty::LocalEulerAngles,
                               engine::Interpolation::Smooth,
                               {{0.0f, {0, 0, 0}}, {v.lidTime, {-v.lidAngle, 0, 0}}}};
    engine::AnimatorController controller;
    // The clip lengths of Clickable and Collect equal the time of their tracks' last keys.
    // Clickable repeats while the chest waits, and Collect plays the lid once.
    controller.states = {{"Idle", {}, false},
                         {"Clickable", {{sway, bounce}, period}, true},
                         {"Collect", {{lid}, v.lidTime}, false}};
    controller.transitions = {{"Idle", "Clickable", "Clickable", 0.1f},
                              {"", "Collect", "Collect", 0.1f}};
    controller.defaultState = "Idle";
    return controller;
}

}  // namespace

engine::Json ChestValuesSchema() {
    return engine::SchemaOf<ChestValues>();
}

// Reads the values and derives the body and the controller once, then registers a builder that
// makes a chest from them. Physics and the Animator go on the root, the meshes under Model, and
// Treasure receives pointers to the parts it works with.
void RegisterChest() {
    const ChestValues v = ReadTemplateValues<ChestValues>("Chest");
    const engine::RigidBodyDef body = v.Body();
    const engine::AnimatorController controller = ChestController(v);
    const int layer = game::PhysicsLayersConfiguration::instance().TreasureLayer;

    // Captured by value, because the builder can run after this function has returned and its
    // locals are gone.
    engine::Templates::Register("Chest", [=](engine::GameObject& root) {
        root.SetLayer(layer);
        // Turned so its front (the lock) faces the player's corner view.
        root.transform()->SetLocalEulerAngles({0, v.facingYaw, 0});
        root.AddComponent<engine::RigidBody>(body);
        root.AddComponent<engine::BoxCollider>(v.collider, v.colliderCenter);
        auto* chest = root.AddComponent<game::Treasure>();
        chest->coinSpawnDelay = v.coinSpawnDelay;
        chest->lockDelay = v.lockDelay;
        chest->ScaleEase = v.scaleEase;
        chest->ScaleAnimTime = v.scaleAnimTime;

        // The chest's base sits on the floor below its origin, half a floor down.
        engine::Material wood = engine::Material::TwoTone(v.bodyColor, v.bodyShadow);
        engine::Material trim = engine::Material::TwoTone(v.trimColor, v.trimShadow);
        // Sway, squash and hop act on Model, so the root with its body and collider stays still
        // while they play.
        engine::GameObject* model = engine::CreateGameObject("Model", root.transform());
        // 0.58 high and centred at -0.21, the body reaches from -0.5 up to 0.08, the height at
        // which the hinge sits.
        AddMesh(model->transform(), "Body", engine::Mesh::Box({1.2f, 0.58f, 0.84f}, 0.05f), wood,
                {0, -0.21f, 0});
        AddMesh(model->transform(), "Band", engine::Mesh::Box({1.24f, 0.1f, 0.88f}, 0.03f), trim,
                {0, 0.02f, 0});
        // The lid turns about its hinge on the back edge.
        engine::GameObject* hinge = engine::CreateGameObject("Lid", model->transform());
        hinge->transform()->SetLocalPosition({0, 0.08f, -0.43f});
        // The offset is half the lid's height and depth, which puts its lower back edge on the
        // hinge. Centred on the hinge instead, the lid would swing through the body as it opens.
        AddMesh(hinge->transform(), "LidTop", engine::Mesh::Box({1.22f, 0.26f, 0.86f}, 0.1f), wood,
                {0, 0.13f, 0.43f});
        AddMesh(hinge->transform(), "LidBand", engine::Mesh::Box({0.16f, 0.28f, 0.9f}, 0.03f), trim,
                {0, 0.13f, 0.43f});

        // A child of Model and not of Lid: it sways with the chest, but the opening lid doesn't
        // carry it along.
        engine::GameObject* lock = engine::CreateGameObject("Lock", model->transform());
        lock->transform()->SetLocalPosition({0, -0.02f, 0.44f});
        auto* lockSprite = lock->AddComponent<engine::SpriteRenderer>();
        lockSprite->SetSprite("lock");
        lockSprite->size = glm::vec2(0.34f);
        lockSprite->color = v.trimColor;
        chest->lockGO = lock;

        // Under the root and not Model, so the spawn point doesn't sway; 0.4 lies just above the
        // closed lid, whose band ends at 0.35.
        engine::GameObject* coins = engine::CreateGameObject("CoinsSpawn", root.transform());
        coins->transform()->SetLocalPosition({0, 0.4f, 0});
        chest->coinsSpawnTR = coins->transform();

        // The floor counter: a badge over the chest, drawn by the UI where the camera sees it.
        engine::GameObject* counter = engine::CreateGameObject("FloorCounter", root.transform());
        counter->transform()->SetLocalPosition({0, 0.95f, 0});
        auto* canvas = counter->AddComponent<engine::Canvas>();
        canvas->followWorldPosition = true;
        canvas->sortingOrder = -10;  // under every screen
        // A pill: the number, then what it counts ("2 floors to open").
        engine::GameObject* badge = engine::CreateGameObject("Badge", counter->transform());
        auto* badgeRect = badge->AddComponent<engine::RectTransform>();
        const float numberWidth = v.counterSize * 1.1f;
        // Measured while a chest is built and not at registration, so the font and the texts must
        // be loaded before the first chest is made.
        const float captionWidth = CaptionWidth(v);
        // The 0.9 is a padding of 0.45 at both ends. With size 64 and a caption width of 308 the
        // pill is 70.4 + 308 + 57.6 = 436 wide and 96 high.
        badgeRect->sizeDelta =
            glm::vec2(numberWidth + captionWidth + v.counterSize * 0.9f, v.counterSize * 1.5f);
        auto* badgeImage = badge->AddComponent<engine::UiImage>();
        badgeImage->SetSprite("panel");
        badgeImage->type = engine::ImageType::Sliced;
        badgeImage->sliceScale = 2.0f;
        badgeImage->color = v.badgeColor;
        // The badge is for show: a tap on it should reach what lies behind.
        badgeImage->raycastTarget = false;
        engine::GameObject* text = engine::CreateGameObject("Count", badge->transform());
        auto* textRect = text->AddComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the middle of the left edge, so the x positions of the
        // number and the caption are distances from the pill's left end.
        textRect->anchorMin = textRect->anchorMax = glm::vec2(0.0f, 0.5f);
        textRect->pivot = glm::vec2(0.0f, 0.5f);
        textRect->sizeDelta = glm::vec2(numberWidth, v.counterSize * 1.3f);
        textRect->anchoredPosition = glm::vec2(v.counterSize * 0.45f, 0.0f);
        auto* label = text->AddComponent<engine::Label>();
        label->fontSize = v.counterSize;
        label->color = v.counterColor;
        label->wordWrap = false;
        engine::GameObject* caption = engine::CreateGameObject("Caption", badge->transform());
        auto* captionRect = caption->AddComponent<engine::RectTransform>();
        captionRect->anchorMin = captionRect->anchorMax = glm::vec2(0.0f, 0.5f);
        captionRect->pivot = glm::vec2(0.0f, 0.5f);
        captionRect->sizeDelta = glm::vec2(captionWidth, v.counterSize * 1.3f);
        // Starts where the number's box ends: 28.8 + 70.4 = 99.2 with the defaults, which leaves
        // 28.8 free after the caption.
        captionRect->anchoredPosition = glm::vec2(v.counterSize * 0.45f + numberWidth, 0.0f);
        auto* captionLabel = caption->AddComponent<engine::Label>();
        captionLabel->fontSize = v.captionSize;
        captionLabel->color = v.counterColor;
        captionLabel->wordWrap = false;
        // The box fits the widest caption of all languages, so a shorter one is held at the left,
        // next to its number.
        captionLabel->horizontal = engine::TextAlignH::Left;
        chest->floorCounterGO = counter;
        chest->floorCounterText = label;
        chest->floorCounterCaption = captionLabel;
        chest->captionOne = v.captionOne;
        chest->captionMany = v.captionMany;

        // The unlocked chest's glow (dots that swell and fade where it stands, while it waits)
        // and the coins of its opening: dust of another kind.
        engine::ParticleSystem* glow = AddDust(
            root, {0, glm::vec2(v.glow.lifetime), glm::vec2(0.0f), glm::vec2(v.glow.size), v.glow.color},
            glm::vec3(0.0f), 0.0f);
        // The dust record above has a count of 0, so the dots come from the rate alone, and
        // looping keeps them coming.
        glow->looping = true;
        glow->duration = 1.0f;
        glow->rateOverTime = v.glow.rate;
        glow->gravityModifier = 0.0f;
        chest->glowVFX = glow;
        // The hop moves Model's position, while the Animator's tracks write its rotation and
        // scale, so the two can run together. A position track on Model would fight the hop.
        chest->hopTR = model->transform();
        chest->hopHeight = v.hopHeight;
        chest->hopTime = v.hopTime;
        const CoinBurst& c = v.coinBurst;
        engine::ParticleSystem* burst = AddDust(
            root, {c.count, c.lifetime, c.speed, glm::vec2(c.size), c.color}, {0, 0.3f, 0}, 0.3f);
        // Set after AddDust, so that the coins' own gravity, cone and picture replace those of
        // landing dust.
        burst->gravityModifier = c.gravity;
        burst->coneAngle = 30.0f;
        burst->sprite = engine::SpriteAtlas::Get().Find("coin");
        chest->coinBurstVFX = burst;

        // 0.48 down is just above the chest's base at -0.5, and 0.6 is half the body's length of
        // 1.2.
        chest->fallVFX = AddDust(root, v.dust, {0, -0.48f, 0}, 0.6f);
        // Sits on the root, where the track paths "Model" and "Model/Lid" begin, and is added
        // last, when both objects exist.
        chest->chestAnimator = root.AddComponent<engine::Animator>(controller);
    });
}

}  // namespace app
