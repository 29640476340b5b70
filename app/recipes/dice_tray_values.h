// The dice tray's designer values (Resources/Templates/DiceTray.json), each part with its
// defaults and its field list: read once, strictly, for the game's dice presentation, the
// tower framing and the throw recorder.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/platform/records/record_fields.h"
#include "game/dice/dice_box_def.h"
#include "game/dice/dice_tray_viewport.h"

namespace app {

// The camera over the top band.
struct DiceCameraValues {
    bool orthographic = false;
    // orthographicSize counts only for an orthographic camera and fieldOfView only for a
    // perspective one. The size is half the height: 5 shows 10 world units.
    float orthographicSize = 5.0f, fieldOfView = 60.0f, near = 0.3f, far = 100.0f;
    float depth = 10.0f;
    // By default the camera is 10 up and 7 back from the point it looks at, about 12.2 units away,
    // well between the clip distances 0.3 and 100.
    glm::vec3 position{0.0f, 10.0f, -7.0f}, lookAt{0.0f};

    using V = DiceCameraValues;
    // Each entry ties a key of the file to a member and describes it; a member without an entry
    // can't be set from the file.
    static constexpr auto fields = std::tuple{
        engine::Field{"orthographic", &V::orthographic,
                      "an orthographic camera instead of a perspective one"},
        engine::Field{"orthographicSize", &V::orthographicSize,
                      "half the view's height in world units when orthographic"},
        engine::Field{"position", &V::position, "the camera's place"},
        engine::Field{"lookAt", &V::lookAt, "the point the camera looks at"},
        engine::Field{"fieldOfView", &V::fieldOfView, "degrees of the vertical view"},
        engine::Field{"near", &V::near, "near clip distance"},
        engine::Field{"far", &V::far, "far clip distance"},
        engine::Field{"depth", &V::depth, "draw order among cameras"},
    };
};

// Seconds of a throw's steps.
struct DiceTimesValues {
    // With the defaults the dice reach the row 3.5 s after they land: a wait of 3 s, then a flight
    // of 0.5 s.
    float animToTopDelay = 3.0f, diceAnimTime = 0.5f, DiceBoxAnimTime = 0.35f;
    // 1 and 0 leave a level's first throw like the others. At a speed of 2 its wait of 3 s would
    // take 1.5 s, while the flight after it keeps its own time.
    float levelStartSpeed = 1.0f, levelStartSkip = 0.0f;

    using V = DiceTimesValues;
    static constexpr auto fields = std::tuple{
        engine::Field{"animToTopDelay", &V::animToTopDelay,
                      "seconds from a throw's landing to the dice's flight to the row"},
        engine::Field{"diceAnimTime", &V::diceAnimTime, "seconds of that flight"},
        engine::Field{"DiceBoxAnimTime", &V::DiceBoxAnimTime,
                      "seconds the box takes to come and go"},
        engine::Field{"levelStartSpeed", &V::levelStartSpeed, engine::Float{1.0f, 10.0f},
                      "how many times faster a level's first throw plays until its flight "
                      "(the recording, the box coming, the wait): a new level is played sooner"},
        engine::Field{"levelStartSkip", &V::levelStartSkip, engine::Float{0.0f, 10.0f},
                      "seconds of its recording that a level's first throw leaves out at the "
                      "start: its dice are already falling as the box comes"},
    };
};

// Where the box stands while a throw shows and while it is away.
struct DiceBoxPlaces {
    // The two places differ in x alone by default, so the hidden box stands 14 units to the side.
    glm::vec3 boxVisible{0.0f}, boxHidden{14.0f, 0.0f, 0.0f};

    static constexpr auto fields = std::tuple{
        engine::Field{"boxVisible", &DiceBoxPlaces::boxVisible,
                      "where the box stands while a throw shows"},
        engine::Field{"boxHidden", &DiceBoxPlaces::boxHidden, "where it waits out of view"},
    };
};

struct DiceBoxLook {
    glm::vec4 floor{0.12f, 0.37f, 0.36f, 1}, floorShadow{0.07f, 0.25f, 0.24f, 1};
    glm::vec4 rim{0.61f, 0.42f, 0.25f, 1}, rimShadow{0.37f, 0.24f, 0.13f, 1};
    // World units, unlike the bevel of DieLook, which is a fraction of the die's edge: a number
    // copied from one to the other gives a different rounding.
    float bevel = 0.06f;

    static constexpr auto fields = std::tuple{
        engine::Field{"floor", &DiceBoxLook::floor, "lit colour of the box floor"},
        engine::Field{"floorShadow", &DiceBoxLook::floorShadow, "shaded colour of the box floor"},
        engine::Field{"rim", &DiceBoxLook::rim, "lit colour of the rim"},
        engine::Field{"rimShadow", &DiceBoxLook::rimShadow, "shaded colour of the rim"},
        engine::Field{"bevel", &DiceBoxLook::bevel, engine::Float{0.0f, 1.0f},
                      "world units of rounded edges (the box's) or fraction of the edge (a die's)"},
    };
};

struct DieLook {
    glm::vec4 color{0.17f, 0.19f, 0.25f, 1}, shadow{0.08f, 0.09f, 0.13f, 1};
    // As fractions these follow the die's size: an edge of 0.5 gets a bevel of 0.08 and a picture
    // 0.37 wide.
    float bevel = 0.16f, picture = 0.74f;  // fractions of the die's edge

    static constexpr auto fields = std::tuple{
        engine::Field{"color", &DieLook::color, "lit colour of a die"},
        engine::Field{"shadow", &DieLook::shadow, "shaded colour of a die"},
        // A half of the edge or more turns the die's faces inside out.
        engine::Field{"bevel", &DieLook::bevel, engine::Float{0.0f, 0.49f},
                      "world units of rounded edges (the box's) or fraction of the edge (a die's)"},
        engine::Field{"picture", &DieLook::picture, "fraction of a die's face its picture covers"},
    };
};

// The row the dice rest in after a throw, and its frame. The per-count lists hold one entry
// per dice count from 1; diceRotationPerSide one Euler turn per side.
struct DiceRowValues {
    // Both ends share height and depth by default, so the row is level and runs 10 units along x.
    glm::vec3 left{-5.0f, 2.5f, -1.0f}, right{5.0f, 2.5f, -1.0f};
    // Equal by default, which leaves the frame in one place; it needs two different values in the
    // file to travel between hidden and shown.
    glm::vec3 frameDown{0.0f}, frameUp{0.0f};
    glm::vec4 frameColor{0.06f, 0.1f, 0.2f, 0.55f};
    float frameBorder = 0.5f;
    // Empty until the file fills it. Entries are for counts from 1, so three dice belong to index
    // 2, and a larger dice count needs a new entry here and in frameSizes.
    std::vector<float> diceScales;
    std::vector<glm::vec2> frameSizes;
    // Goes by the side of the die and not by the number of dice, so its length is independent of
    // the two lists above.
    std::vector<glm::vec3> diceRotationPerSide;

    using V = DiceRowValues;
    // The range of diceScales applies to each entry and reaches up to the largest float, so in
    // practice only its lower end restricts a scale.
    static constexpr auto fields = std::tuple{
        engine::Field{"left", &V::left, "where the leftmost die rests in the row"},
        engine::Field{"right", &V::right, "where the rightmost die rests"},
        engine::Field{"frameDown", &V::frameDown, "where the row's frame stands while hidden"},
        engine::Field{"frameUp", &V::frameUp, "where it stands while shown"},
        engine::Field{"frameColor", &V::frameColor, "colour of the row's frame"},
        engine::Field{"frameBorder", &V::frameBorder, "world units of the frame around the dice"},
        engine::Field{"diceScales", &V::diceScales,
                      engine::List<engine::Float>{{0.0f, std::numeric_limits<float>::max(), true}},
                      "the dice's scale in the row, one entry per dice count from 1"},
        engine::Field{"frameSizes", &V::frameSizes,
                      "the frame's size, one entry per dice count from 1"},
        engine::Field{"diceRotationPerSide", &V::diceRotationPerSide,
                      "the Euler turn that shows each side on top"},
    };
};

// How the throw recorder searches (dicetower-tools record-throws).
struct DiceRecorderValues {
    // The two tolerances have different units: the position one is a distance, the rotation one a
    // speed in degrees per second.
    float maxSeconds = 2.7f, positionTolerance = 0.01f, rotationTolerance = 0.75f;
    int attemptsPerThrow = 40;

    using V = DiceRecorderValues;
    static constexpr auto fields = std::tuple{
        engine::Field{"maxSeconds", &V::maxSeconds, "seconds a recorded throw may take at most"},
        engine::Field{"positionTolerance", &V::positionTolerance,
                      "world units a die may still move when it counts as at rest"},
        engine::Field{"rotationTolerance", &V::rotationTolerance,
                      "degrees per second a die may still turn at rest"},
        engine::Field{"attemptsPerThrow", &V::attemptsPerThrow, engine::Int{1},
                      "tries for each recorded throw"},
    };
};

// The whole file as one record. Each nested part brings its own defaults and ranges, so a limit is
// changed where the value is declared, and a new part needs both a member and an entry in fields.
struct DiceTrayValues {
    int layer = 10;
    // 500 units down is five times the camera's default far distance of 100, so a camera that
    // stands by the tray doesn't reach what is near the world's origin.
    glm::vec3 origin{0.0f, -500.0f, 0.0f};
    game::DiceBandDef band;
    DiceCameraValues camera;
    DiceTimesValues times;
    DiceBoxPlaces places;
    DiceBoxLook boxLook;
    DieLook die;
    DiceRowValues tray;
    // Relative to Resources/, so it must be joined to that folder before it is opened.
    std::string throws = "Animations/DiceThrows.json";  // under Resources/
    game::DiceBoxDef box;
    // Kept beside box, so the recorder's limits and the measures it throws with come from the same
    // file.
    DiceRecorderValues recorder;

    using V = DiceTrayValues;
    static constexpr auto fields = std::tuple{
        engine::Field{"layer", &V::layer, engine::Int{0, 31}, "render layer of the tray"},
        engine::Field{"origin", &V::origin, "where the tray's world stands, far from the tower"},
        engine::Field{"band", &V::band, engine::Nested<game::DiceBandDef>{},
                      "the screen band the dice show in"},
        engine::Field{"camera", &V::camera, engine::Nested<DiceCameraValues>{},
                      "the camera over the band"},
        engine::Field{"times", &V::times, engine::Nested<DiceTimesValues>{},
                      "seconds of a throw's steps"},
        engine::Field{"places", &V::places, engine::Nested<DiceBoxPlaces>{},
                      "where the box stands"},
        engine::Field{"boxLook", &V::boxLook, engine::Nested<DiceBoxLook>{}, "the box's colours"},
        engine::Field{"die", &V::die, engine::Nested<DieLook>{}, "the dice's look"},
        engine::Field{"tray", &V::tray, engine::Nested<DiceRowValues>{},
                      "the row the dice rest in after a throw"},
        engine::Field{"throws", &V::throws, "the recorded throws, under Resources/"},
        engine::Field{"box", &V::box, engine::Nested<game::DiceBoxDef>{},
                      "the measures of the box and its dice"},
        engine::Field{"recorder", &V::recorder, engine::Nested<DiceRecorderValues>{},
                      "how record-throws searches"},
    };
};

// Only joins the path; whether the file exists shows when ReadDiceTray loads it.
std::filesystem::path DiceTrayFile();
// Reads and checks the whole file. Throws engine::AssetError.
DiceTrayValues ReadDiceTray();

// The band of the dice tray ("band"), for the dice camera and the tower framing.
game::DiceBandDef ReadDiceBand();

}  // namespace app
