// Texture: an Image the renderer samples, with its GPU copy made on first use (and again after
// MarkChanged). Shared between materials through shared_ptr. Single-channel images are read as
// grey; RGBA images as they are.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/gpu_slot.h"
#include "engine/render/image.h"

namespace engine {

class Texture {
  public:
    Image image;
    bool linearFilter = true;
    bool repeat = false;  // wrap mode: repeat, else clamp to the edge

    explicit Texture(Image picture = {}) : image(std::move(picture)) {}
    static std::shared_ptr<Texture> FromImage(Image picture) {
        return std::make_shared<Texture>(std::move(picture));
    }

    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    gpu::TextureSlot& gpu() const { return gpu_; }

  private:
    uint64_t version_ = 1;
    mutable gpu::TextureSlot gpu_;
};

}  // namespace engine
