#include "game/dice/dice_sides.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace game {

namespace {

struct Side {
    glm::vec3 normal, up;
};

// 1 on top, 6 beneath; 2 and 5, 3 and 4 across.
const Side kSides[kDiceSides] = {
    {{0, 1, 0}, {0, 0, 1}},  {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{0, -1, 0}, {0, 0, -1}},
};

const Side& At(int side) {
    return kSides[(side >= 1 && side <= kDiceSides ? side : 1) - 1];
}

// A rotation taking the frame (x = right, y = up, z = forward) to the given axes.
glm::quat Frame(glm::vec3 right, glm::vec3 up, glm::vec3 forward) {
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

}  // namespace

glm::vec3 DiceSideNormal(int side) {
    return At(side).normal;
}

glm::vec3 DiceSideUp(int side) {
    return At(side).up;
}

glm::quat DiceSidePictureRotation(int side) {
    // The picture's front (-z) looks out of the face; its x is then right as seen from outside.
    const Side& s = At(side);
    return Frame(glm::cross(s.normal, s.up), s.up, -s.normal);
}

int TopSide(const glm::quat& rotation, glm::vec3 up, float* alignment) {
    int best = 1;
    float bestCos = -2.0f;
    for (int side = 1; side <= kDiceSides; ++side) {
        float c = glm::dot(glm::normalize(rotation * DiceSideNormal(side)), up);
        if (c > bestCos) {
            bestCos = c;
            best = side;
        }
    }
    if (alignment) *alignment = bestCos;
    return best;
}

glm::quat RotationShowingSide(int side, glm::vec3 viewForward, glm::vec3 viewUp) {
    // Wanted: normal -> towards the viewer (-forward), picture up -> the view's up.
    glm::vec3 toViewer = -glm::normalize(viewForward);
    glm::vec3 up = glm::normalize(viewUp - glm::dot(viewUp, toViewer) * toViewer);
    glm::quat world = Frame(glm::cross(up, toViewer), up, toViewer);
    const Side& s = At(side);
    glm::quat local = Frame(glm::cross(s.up, s.normal), s.up, s.normal);
    return glm::normalize(world * glm::inverse(local));
}

}  // namespace game
