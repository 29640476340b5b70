// Primitive meshes (shape, winding, sharing) and materials (named colours, copies).
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace {

using engine::Material;
using engine::Mesh;

// Volume by the divergence theorem, with front faces counter-clockwise as the camera sees
// them: a closed mesh wound our way gives minus its volume in the right-handed formula.
float SignedVolume(const Mesh& mesh) {
    float v = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return -v;
}

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    glm::vec3 size;
    float volume;  // 0: not closed
    float volumeTolerance;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreClosedWoundOutwardAndSized) {
    const PrimitiveCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    for (const auto& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
    }
    glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(extent[a], c.size[a], 1e-4f) << c.name << " axis " << a;
    if (c.volume > 0) {
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volumeTolerance);
    }
    // Every triangle faces the way its normals say.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const auto& a = mesh->vertices[mesh->indices[t]];
        const auto& b = mesh->vertices[mesh->indices[t + 1]];
        const auto& d = mesh->vertices[mesh->indices[t + 2]];
        glm::vec3 front = -glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(front) < 1e-9f) continue;
        ASSERT_GT(glm::dot(front, a.normal + b.normal + d.normal), 0.0f) << c.name << " tri " << t;
    }
}

const float kPi = 3.14159265f;
// A box whose edges are rounded with radius r loses (1 - pi/4) r^2 per unit of straight edge
// and (1 - pi/6) r^3 at each corner. The mesh's few bevel segments cut a little more.
float RoundedBoxVolume(glm::vec3 s, float r) {
    float edges = 4 * ((s.x - 2 * r) + (s.y - 2 * r) + (s.z - 2 * r)) * (1 - kPi / 4) * r * r;
    float corners = 8 * (1 - kPi / 6) * r * r * r;
    return s.x * s.y * s.z - edges - corners;
}

// Test lists print each parameter beside its test's name: the case's name, not its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, Primitives,
    ::testing::Values(
        PrimitiveCase{"SharpBox", [] { return Mesh::Box(0.0f); }, {1, 1, 1}, 1.0f, 1e-4f},
        PrimitiveCase{"BevelledBox",
                      [] {
                          return Mesh::Box({1, 1, 1}, 0.15f, 3);
                      },
                      {1, 1, 1},
                      RoundedBoxVolume({1, 1, 1}, 0.15f),
                      4e-3f},
        // Two facets per edge cut the rounding's chords deeper.
        PrimitiveCase{"CoarseBevelledBox",
                      [] { return Mesh::Box(0.15f); },
                      {1, 1, 1},
                      RoundedBoxVolume({1, 1, 1}, 0.15f),
                      2e-2f},
        PrimitiveCase{"LongBevelledBlock",
                      [] {
                          return Mesh::Box({3, 1, 1}, 0.1f, 2);
                      },
                      {3, 1, 1},
                      RoundedBoxVolume({3, 1, 1}, 0.1f),
                      4e-3f},
        PrimitiveCase{"Cylinder", [] { return Mesh::Cylinder(48); }, {1, 1, 1}, kPi / 4, 5e-3f},
        PrimitiveCase{"Sphere", [] { return Mesh::Sphere(32); }, {1, 1, 1}, kPi / 6, 1e-2f},
        PrimitiveCase{"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}, 0, 0},
        PrimitiveCase{"Plane", [] { return Mesh::Plane(); }, {1, 0, 1}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    auto quad = Mesh::Quad();
    for (const auto& v : quad->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(Primitives, AreSharedSoRenderersBatch) {
    EXPECT_EQ(Mesh::Box(0.1f), Mesh::Box(0.1f));
    EXPECT_EQ(Mesh::Box(0.1f), Mesh::Box({1, 1, 1}, 0.1f));
    EXPECT_NE(Mesh::Box(0.1f), Mesh::Box(0.2f));
    EXPECT_NE(Mesh::Box(0.1f), Mesh::Box({3, 1, 1}, 0.1f));
}

TEST(Primitives, BevelIsLimitedByTheSmallestSide) {
    auto mesh = Mesh::Box({2, 0.2f, 2}, 5.0f, 3);
    glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    EXPECT_NEAR(extent.y, 0.2f, 1e-4f);
    EXPECT_NEAR(extent.x, 2.0f, 1e-4f);
}

TEST(MaterialTest, NamedColoursAndDefaults) {
    Material block = Material::TwoTone({1, 0, 0, 1}, {0.2f, 0, 0.4f, 1});
    EXPECT_EQ(block.shader(), engine::ShaderKind::TwoTone);
    EXPECT_EQ(block.GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(block.GetColor("_SColor"), glm::vec4(0.2f, 0, 0.4f, 1));
    EXPECT_FALSE(block.HasColor("_EmissionColor"));
    EXPECT_EQ(block.GetColor("_EmissionColor"), glm::vec4(0));
    block.SetColor("_EmissionColor", {0, 1, 0, 1});
    EXPECT_EQ(block.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));
    Material lit;
    EXPECT_EQ(lit.color(), glm::vec4(1));
    EXPECT_FALSE(lit.HasColor("_SColor"));
}

TEST(MaterialTest, CopiesAreIndependent) {
    Material a = Material::TwoTone({1, 1, 1, 1}, {0, 0, 0, 1});
    auto texture = engine::Texture::FromImage({});
    a.SetTexture(texture);
    Material b = a;
    b.SetColor("_BaseColor", {0, 0, 1, 1});
    EXPECT_EQ(a.GetColor("_BaseColor"), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(b.GetColor("_BaseColor"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b.texture(), a.texture());  // the texture is shared, not copied
}

}  // namespace
