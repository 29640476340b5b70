/*
 * Builds a distance bitmap in three passes: outline edges become segments, segments are filed into
 * a coarse grid, and rows are then walked pixel by pixel. A pixel's distance comes from the
 * nearest segment in its grid bucket, its sign from a running winding number over the row's
 * crossings. The sign never depends on the buckets, so pixels far from the outline still land on
 * the right side.
 */
#include "engine/render/outline_sdf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

struct Segment {
    glm::vec2 a, b;
    glm::vec2 e;           // b - a
    float inverseLength2;  // 1 / |e|², never zero-length
};

float DistanceSquared(glm::vec2 p, const Segment& s) {
    glm::vec2 w = p - s.a;
    // Position of the nearest point along the segment, 0 at a and 1 at b; the clamp makes points
    // past an end measure to that end.
    float t = std::clamp(glm::dot(w, s.e) * s.inverseLength2, 0.0f, 1.0f);
    glm::vec2 d = w - s.e * t;
    return glm::dot(d, d);
}

}  // namespace

void OutlineSdf(const std::vector<Contour>& contours, int w, int h, float range, uint8_t* out) {
    std::vector<Segment> segments;
    for (const Contour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            glm::vec2 a = c[i], b = c[(i + 1) % c.size()];
            // Repeated points are dropped because their zero length would divide by zero.
            if (a != b) segments.push_back({a, b, b - a, 1.0f / glm::dot(b - a, b - a)});
        }

    // Buckets of `cell` pixels; a bucket lists every segment that comes within reach of it.
    const float reach = range * 0.5f;
    const float scale = 255.0f / range;
    // With range 8, reach is 4 and a cell is 2 pixels, so a row of 9 pixels has 5 buckets.
    const int cell = std::max(1, static_cast<int>(std::ceil(reach * 0.5f)));
    const int gw = (w + cell - 1) / cell, gh = (h + cell - 1) / cell;
    std::vector<std::vector<int>> buckets(static_cast<size_t>(gw) * gh);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        // Growing the box by reach lets a pixel look in its own bucket alone, without visiting
        // neighbours.
        auto lo = glm::min(s.a, s.b) - reach, hi = glm::max(s.a, s.b) + reach;
        int bx0 = std::max(0, static_cast<int>(std::floor(lo.x / cell)));
        int by0 = std::max(0, static_cast<int>(std::floor(lo.y / cell)));
        int bx1 = std::min(gw - 1, static_cast<int>(std::floor(hi.x / cell)));
        int by1 = std::min(gh - 1, static_cast<int>(std::floor(hi.y / cell)));
        for (int by = by0; by <= by1; ++by)
            for (int bx = bx0; bx <= bx1; ++bx)
                buckets[static_cast<size_t>(by) * gw + bx].push_back(static_cast<int>(i));
    }

    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    for (int y = 0; y < h; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // Winding along the row: crossings sorted by x, summed as the row is walked.
        crossings.clear();
        for (const Segment& s : segments) {
            // Half-open tests count a vertex lying exactly on the row centre once when the outline
            // passes through it, and leave out horizontal segments, which would divide by zero
            // below.
            bool down = s.a.y <= yc && yc < s.b.y, up = s.b.y <= yc && yc < s.a.y;
            if (!down && !up) continue;
            float t = (yc - s.a.y) / (s.b.y - s.a.y);
            crossings.push_back({s.a.x + t * (s.b.x - s.a.x), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        size_t next = 0;
        int winding = 0;
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, yc);
            while (next < crossings.size() && crossings[next].x < p.x)
                winding += crossings[next++].dir;
            // Pixels with nothing nearby keep this limit: with range 8 they become 255 outside and
            // 1 inside.
            float best = reach * reach;
            for (int i : buckets[static_cast<size_t>(y / cell) * gw + x / cell])
                best = std::min(best, DistanceSquared(p, segments[i]));
            float d = std::sqrt(best);
            if (winding != 0) d = -d;
            float v = std::clamp(128.0f + d * scale + 0.5f, 0.0f, 255.0f);
            out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(v);
        }
    }
}

}  // namespace engine
