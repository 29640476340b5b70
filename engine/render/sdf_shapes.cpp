#include "engine/render/sdf_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::sdf {

float Circle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - radius;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    // Nearest edge for the magnitude, crossings of a ray along +x for the sign.
    float best = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::dot(b, b));
        bool up = p.y >= v[i].y, down = p.y < v[j].y;
        bool cross = e.x * w.y > e.y * w.x;
        if ((up && down && cross) || (!up && !down && !cross)) inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

float Heart(glm::vec2 p, float size) {
    // Two circles of radius sqrt(2)/4 on the shoulders, straight sides down to the tip; the
    // unit heart is scaled by `size`.
    glm::vec2 q = p / size;
    q.x = std::abs(q.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    float d;
    if (q.y + q.x > 1.0f) {
        d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    } else {
        float m = std::min(dot2(q - glm::vec2(0.0f, 1.0f)),
                           dot2(q - 0.5f * std::max(q.x + q.y, 0.0f) * glm::vec2(1.0f)));
        d = std::sqrt(m) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * size;
}

}  // namespace engine::sdf
