/*
 * Builds the primitive meshes and shares them through a cache, and keeps a mesh's bounds and
 * triangle winding in order. A factory call packs its parameters into a key; on a miss the
 * matching Make function generates vertices and indices, turns the triangles to face along their
 * normals, and the result is marked changed before it is stored as const. Code that edits a mesh's
 * vertices or indices itself must call MarkChanged afterwards, or its bounds and version stay old.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>

namespace engine {

namespace {

using Key = std::tuple<int, float, float, float, float, int>;

// Cached primitives live for the process.
std::shared_ptr<const Mesh> Cached(const Key& key, Mesh (*make)(const Key&)) {
    static auto* cache = new std::map<Key, std::shared_ptr<const Mesh>>();
    // The key's first number tells the shapes apart; without it a quad and a plane, whose other
    // fields are all 0, would collide. Parameters are compared exactly and before any clamping, so
    // cylinders of 2 and 3 segments are two entries with equal geometry. The map has no lock, so
    // calls must not overlap between threads.
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    auto mesh = std::make_shared<Mesh>(make(key));
    // Computes the bounds and raises the version, which BindMesh compares to decide on an upload.
    // It has to happen while the mesh is still mutable.
    mesh->MarkChanged();
    cache->emplace(key, mesh);
    return mesh;
}

// Coordinates along one box axis: the flat middle plus the bevel's rows, spaced so that the
// normals of the rounded edge turn in equal angles.
std::vector<float> AxisCoordinates(float half, float bevel, int segments) {
    std::vector<float> c;
    if (bevel <= 0.0f) return {-half, half};
    // With half 0.5, bevel 0.1 and 2 segments the rows are -0.5, -0.441, -0.4, 0.4, 0.441 and 0.5:
    // the tangent of 22.5 degrees puts the middle row at 0.041 of the 0.1 bevel.
    for (int i = segments; i >= 0; --i)
        c.push_back(-(half - bevel) - bevel * std::tan(glm::quarter_pi<float>() * i / segments));
    for (int i = 0; i <= segments; ++i)
        c.push_back((half - bevel) + bevel * std::tan(glm::quarter_pi<float>() * i / segments));
    // When the bevel takes up the whole half size, the two innermost rows meet at 0; merging them
    // avoids a strip of zero width.
    c.erase(
        std::unique(c.begin(), c.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
        c.end());
    return c;
}

// Lays a flat grid over each face, then pulls the points near edges onto the rounded surface.
// Faces share no vertices, so each has its own texture coordinates and, without a bevel, hard
// edges.
Mesh MakeBox(const Key& key) {
    glm::vec3 size(std::get<1>(key), std::get<2>(key), std::get<3>(key));
    glm::vec3 half = size * 0.5f;
    // A bevel beyond the smallest half size would make the inner box negative and the clamp below
    // meaningless. A unit box with bevel 0.8 gets 0.5, which shrinks the inner box to a point and
    // yields a sphere.
    float bevel = std::clamp(std::get<4>(key), 0.0f, std::min({half.x, half.y, half.z}));
    int segments = std::max(1, std::get<5>(key));
    glm::vec3 inner = half - glm::vec3(bevel);
    std::vector<float> axis[3] = {AxisCoordinates(half.x, bevel, segments),
                                  AxisCoordinates(half.y, bevel, segments),
                                  AxisCoordinates(half.z, bevel, segments)};
    Mesh mesh;
    // Per face: the normal axis, its sign, and the axes that run right and up on the face as
    // seen from outside.
    struct Face {
        int n;
        float sign;
        int u;
        float uSign;
        int v;
        float vSign;
    };
    // The first entry is the +x face, with +z running right and +y running up.
    const Face faces[6] = {{0, 1, 2, 1, 1, 1},   {0, -1, 2, -1, 1, 1}, {1, 1, 0, 1, 2, 1},
                           {1, -1, 0, 1, 2, -1}, {2, 1, 0, -1, 1, 1},  {2, -1, 0, 1, 1, 1}};
    for (const Face& f : faces) {
        const auto& us = axis[f.u];
        const auto& vs = axis[f.v];
        uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t j = 0; j < vs.size(); ++j)
            for (size_t i = 0; i < us.size(); ++i) {
                glm::vec3 p(0.0f);
                p[f.n] = half[f.n] * f.sign;
                p[f.u] = us[i] * f.uSign;
                p[f.v] = vs[j] * f.vSign;
                // The nearest point of the inner box is the centre of the rounding. On a unit box
                // with bevel 0.1, the edge point (0.5, 0.5, 0) has core (0.4, 0.4, 0), normal
                // (0.707, 0.707, 0) and final position (0.471, 0.471, 0). The neighbouring face
                // computes the same point, so the faces meet without a gap.
                glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - core;
                MeshVertex vert;
                // Without a bevel the point is its own core and there is no direction to
                // normalize, so the face's axis serves as the normal.
                if (glm::length(d) < 1e-6f) {
                    vert.normal = glm::vec3(0.0f);
                    vert.normal[f.n] = f.sign;
                    vert.position = p;
                } else {
                    vert.normal = glm::normalize(d);
                    vert.position = core + vert.normal * bevel;
                }
                // Taken from the flat grid point, not the rounded position, so the texture spans
                // exactly 0 to 1 on each face. The sign cancels the one applied to p, and v is
                // flipped because image rows start at the top.
                float uu = (p[f.u] * f.uSign + half[f.u]) / size[f.u];
                float vv = (p[f.v] * f.vSign + half[f.v]) / size[f.v];
                vert.uv = {uu, 1.0f - vv};
                mesh.vertices.push_back(vert);
            }
        uint32_t row = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (uint32_t i = 0; i + 1 < row; ++i) {
                // The corners go around the cell; the winding may be wrong on some faces, and
                // OrientTrianglesToNormals settles it at the end.
                uint32_t a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
                mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
            }
    }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

Mesh MakeQuad(const Key&) {
    Mesh mesh;
    // The quad faces -z, so it is seen from the negative z side.
    const glm::vec3 n(0, 0, -1);
    mesh.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 1}},
                     {{0.5f, -0.5f, 0}, n, {1, 1}},
                     {{0.5f, 0.5f, 0}, n, {1, 0}},
                     {{-0.5f, 0.5f, 0}, n, {0, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.OrientTrianglesToNormals();
    return mesh;
}

Mesh MakePlane(const Key&) {
    Mesh mesh;
    const glm::vec3 n(0, 1, 0);
    mesh.vertices = {{{-0.5f, 0, -0.5f}, n, {0, 1}},
                     {{0.5f, 0, -0.5f}, n, {1, 1}},
                     {{0.5f, 0, 0.5f}, n, {1, 0}},
                     {{-0.5f, 0, 0.5f}, n, {0, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.OrientTrianglesToNormals();
    return mesh;
}

Mesh MakeCylinder(const Key& key) {
    // Fewer than 3 segments would enclose no volume.
    int segments = std::max(3, std::get<5>(key));
    Mesh mesh;
    const float r = 0.5f, h = 0.5f;
    // Side: a ring of vertex pairs, the seam duplicated for its texture coordinates.
    for (int i = 0; i <= segments; ++i) {
        float a = glm::two_pi<float>() * i / segments;
        glm::vec3 n(std::cos(a), 0, std::sin(a));
        float u = static_cast<float>(i) / segments;
        mesh.vertices.push_back({n * r + glm::vec3(0, -h, 0), n, {u, 1}});
        mesh.vertices.push_back({n * r + glm::vec3(0, h, 0), n, {u, 0}});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Even vertices are at the bottom and odd ones at the top, so the first side quad is 0, 1,
        // 3, 2. The last one ends on the duplicated seam pair instead of wrapping to the start.
        uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
    // Caps: a fan around a centre vertex each.
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 n(0, side, 0);
        uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
        // Caps have their own vertices because their normals point along y, unlike those of the
        // side at the same rim.
        mesh.vertices.push_back({{0, side * h, 0}, n, {0.5f, 0.5f}});
        // The rim also repeats its first point, since the last triangle reads index centre + 1 +
        // segments.
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * i / segments;
            glm::vec2 c(std::cos(a), std::sin(a));
            mesh.vertices.push_back(
                {{c.x * r, side * h, c.y * r}, n, {0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y}});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
    }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

Mesh MakeSphere(const Key& key) {
    int segments = std::max(4, std::get<5>(key));
    // Polar angle covers half a turn, so half as many rings keep the cells about square at the
    // equator: 16 segments give 8 rings and 17 by 9 vertices.
    int rings = std::max(2, segments / 2);
    Mesh mesh;
    for (int j = 0; j <= rings; ++j) {
        float polar = glm::pi<float>() * j / rings;
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * i / segments;
            glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar),
                        std::sin(polar) * std::sin(a));
            mesh.vertices.push_back(
                {n * 0.5f, n, {static_cast<float>(i) / segments, static_cast<float>(j) / rings}});
        }
    }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(rings); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            uint32_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            // In the first ring a and b both lie on the pole, and in the last ring c and d do. The
            // triangle using both would have no area, so each of those rings gets one triangle per
            // segment.
            if (j != 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (j + 1 != static_cast<uint32_t>(rings))
                mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

}  // namespace

void Mesh::MarkChanged() {
    // The version rises even for an empty mesh, so a slot that held older contents is refilled.
    ++version_;
    if (vertices.empty()) {
        bounds_min_ = bounds_max_ = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the bounds of a mesh
    // that lies away from it.
    bounds_min_ = bounds_max_ = vertices.front().position;
    for (const auto& v : vertices) {
        bounds_min_ = glm::min(bounds_min_, v.position);
        bounds_max_ = glm::max(bounds_max_, v.position);
    }
}

// Needs valid indices and vertex normals already set. One or two leftover indices at the end are
// ignored.
void Mesh::OrientTrianglesToNormals() {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MeshVertex& a = vertices[indices[t]];
        const MeshVertex& b = vertices[indices[t + 1]];
        const MeshVertex& c = vertices[indices[t + 2]];
        // The camera mirrors z, so a front face is clockwise in the plain right-handed sense.
        glm::vec3 rightHanded = glm::cross(b.position - a.position, c.position - a.position);
        // Summing the three normals gives the side a curved triangle faces overall. A triangle
        // without area gives 0 and is left as it is.
        if (glm::dot(rightHanded, a.normal + b.normal + c.normal) > 0.0f)
            std::swap(indices[t + 1], indices[t + 2]);
    }
}

std::shared_ptr<const Mesh> Mesh::Box(float bevel) {
    return Box(glm::vec3(1.0f), bevel);
}

std::shared_ptr<const Mesh> Mesh::Box(glm::vec3 size, float bevel, int bevelSegments) {
    return Cached({0, size.x, size.y, size.z, bevel, bevelSegments}, MakeBox);
}
std::shared_ptr<const Mesh> Mesh::Quad() {
    return Cached({1, 0, 0, 0, 0, 0}, MakeQuad);
}
std::shared_ptr<const Mesh> Mesh::Plane() {
    return Cached({2, 0, 0, 0, 0, 0}, MakePlane);
}
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    return Cached({3, 0, 0, 0, 0, segments}, MakeCylinder);
}
std::shared_ptr<const Mesh> Mesh::Sphere(int segments) {
    return Cached({4, 0, 0, 0, 0, segments}, MakeSphere);
}

}  // namespace engine
