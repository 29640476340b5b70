#include "game/dice/dice_box_def.h"

namespace game {

namespace {

void ReadVec2(const engine::JsonAsset& a, const char* key, glm::vec2& out) {
    if (!a.Has(key)) return;
    const auto& v = a.json().at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        a.Fail(key, "expected [x, z]");
    out = {v[0].get<float>(), v[1].get<float>()};
}

void ReadPositive(const engine::JsonAsset& a, const char* key, float& out) {
    a.Read(key, out);
    if (!(out > 0.0f)) a.Fail(key, "must be above 0");
}

}  // namespace

DiceBoxDef DiceBoxDef::Read(const engine::JsonAsset& a) {
    DiceBoxDef d;
    ReadVec2(a, "inner", d.inner);
    ReadPositive(a, "rimHeight", d.rimHeight);
    ReadPositive(a, "wallThickness", d.wallThickness);
    ReadPositive(a, "floorThickness", d.floorThickness);
    ReadPositive(a, "dieSize", d.dieSize);
    a.Read("spawnPoint", d.spawnPoint);
    ReadVec2(a, "guideInner", d.guideInner);
    ReadPositive(a, "guideHeight", d.guideHeight);
    a.Read("ThrowDelay", d.ThrowDelay);
    a.Read("wallOffDelay", d.wallOffDelay);
    ReadPositive(a, "gravity", d.gravity);
    ReadPositive(a, "dieMass", d.dieMass);
    a.Read("dieFriction", d.dieFriction);
    a.Read("dieRestitution", d.dieRestitution);
    a.Read("boxFriction", d.boxFriction);
    a.Read("boxRestitution", d.boxRestitution);
    a.Read("linearDamping", d.linearDamping);
    a.Read("angularDamping", d.angularDamping);
    if (d.inner.x < 2.0f * d.dieSize || d.inner.y < 2.0f * d.dieSize)
        a.Fail("inner", "must be at least two dice across each way");
    if (d.guideInner.x > d.inner.x || d.guideInner.y > d.inner.y || d.guideInner.x < d.dieSize ||
        d.guideInner.y < d.dieSize)
        a.Fail("guideInner", "must lie inside the box and hold a die");
    return d;
}

}  // namespace game
