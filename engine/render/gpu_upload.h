// Uploads of meshes and textures into their GPU slots, done by the Renderer while its context is
// current: first use, a changed version, or a stale generation (a new context) upload again.
#pragma once

#include <cstdint>

#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gpu {

// Binds the mesh's vertex array (positions, normals, uvs, indices), uploading when needed.
// Returns its index count.
int BindMesh(const Mesh& mesh);
// Binds the texture on the active texture unit, uploading when needed.
void BindTexture(const Texture& texture);
// Creates or refills a 2D texture from an image (R8 for one channel, RGBA8 for four; other
// channel counts are converted to RGBA). Returns the GL name.
uint32_t UploadImage(const Image& image, uint32_t existing, bool linear, bool repeat);
// Deletes the names that freed resources queued in the live generation.
void DeletePending();

}  // namespace engine::gpu
