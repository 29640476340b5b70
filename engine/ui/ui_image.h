// UiImage: draws a sprite of the sprite atlas (or a plain colour) into its element's
// rectangle, tinted. Sliced images keep their corners at a fixed size and stretch the rest
// (rounded panels and buttons); simple images stretch whole, or fit with their aspect kept.
// Owned by its GameObject like any component.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

enum class ImageType { Simple, Sliced };
const EnumNames<ImageType>& ImageTypeNames();

class UiImage : public Component {
  public:
    int sprite = -1;  // sprite atlas id; -1 fills the rectangle with the colour
    glm::vec4 color{1.0f};
    // Multiplied into `color` when drawn; a button sets it for its pressed and disabled looks,
    // so the designer's colour stays as set.
    glm::vec4 stateTint{1.0f};
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // simple images: fit the sprite's square cell, no stretch
    // Sliced images: canvas units per atlas pixel of the sprite's border (corner size).
    float sliceScale = 1.0f;
    bool raycastTarget = true;  // taps on it stop here (and reach a button on or above it)

    // An image's keys in a UI template ("image": {...}).
    static constexpr auto fields = std::tuple{
        Field{"sprite", &UiImage::sprite, SpriteRef{},
              "the picture; without one a plain rectangle of the colour"},
        Field{"color", &UiImage::color, "tint multiplied into the sprite"},
        Field{"type", &UiImage::type, Enum{&ImageTypeNames},
              "Simple stretches the sprite; Sliced keeps its corners and stretches the middle"},
        Field{"preserveAspect", &UiImage::preserveAspect,
              "keeps the sprite's proportions inside the rect"},
        Field{"sliceScale", &UiImage::sliceScale, "scale of a Sliced sprite's corners"},
        Field{"raycastTarget", &UiImage::raycastTarget, "true: the image catches touches"},
    };

    // Sets `sprite` by atlas name; an unknown name logs and leaves a plain colour.
    void SetSprite(const std::string& name);

    // Appends this image's quads for its frame, with `alpha` from the canvas groups.
    void AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const;
};

}  // namespace engine
