/*
 * Brings the GL copies of meshes and textures up to date at the moment they are bound, and deletes
 * queued names. Each bind first checks the slot's generation, then its version: a stale generation
 * means new GL objects, a changed version only new contents. All of it needs the live generation's
 * context to be current.
 */
#include "engine/render/gpu_upload.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/shader_sources.h"

namespace engine::gpu {

int BindMesh(const Mesh& mesh) {
    MeshSlot& slot = mesh.gpu();
    // The attribute layout is recorded once per vertex array. Each glVertexAttribPointer call
    // captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex buffer must be
    // bound before those calls.
    if (!slot.Valid()) {
        slot.Forget();  // stale names belong to a context that is gone
        glGenVertexArrays(1, &slot.vao);
        glGenBuffers(1, &slot.vbo);
        glGenBuffers(1, &slot.ibo);
        slot.generation = CurrentGeneration();
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(shaders::kUv);
        glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    } else {
        glBindVertexArray(slot.vao);
    }
    // Forget left the slot's version at 0, so a mesh with a nonzero version is uploaded on its
    // first bind. A mesh still at version 0 uploads nothing and yields an index count of 0.
    if (slot.version != mesh.version()) {
        // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it has to be set again
        // before refilling.
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The element buffer binding is part of the vertex array, bound above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t),
                     mesh.indices.data(), GL_STATIC_DRAW);
        slot.version = mesh.version();
        slot.indexCount = static_cast<int>(mesh.indices.size());
    }
    return slot.indexCount;
}

// Passing 0 as the existing name creates a texture; another name is refilled in place. The texture
// stays bound on the active unit afterwards, which BindTexture relies on.
uint32_t UploadImage(const Image& image, uint32_t existing, bool linear, bool repeat) {
    GLuint name = existing;
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed, while GL assumes 4-byte row alignment by default. A one-channel
    // image 3 pixels wide has 3-byte rows, and GL would otherwise skip a byte after each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are made, so the minifying filter must be one that does not use them; GL's
    // default does and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    size_t count = static_cast<size_t>(image.width) * image.height;
    // An empty image or one with too few pixels becomes a single white texel, so GL does not read
    // past the buffer. For example, 4 by 4 with 4 channels needs 64 bytes.
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 ||
        image.pixels.size() < count * image.channels) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else if (image.channels == 1) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width, image.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    } else if (image.channels == 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        // Alpha stays 255 and a missing colour channel repeats the last one: two channels (r, g)
        // become (r, g, g, 255).
        std::vector<uint8_t> rgba(count * 4, 255);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c)
                rgba[i * 4 + c] =
                    image.pixels[i * image.channels + std::min(c, image.channels - 1)];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
    }
    return name;
}

void BindTexture(const Texture& texture) {
    TextureSlot& slot = texture.gpu();
    if (!slot.Valid()) {
        slot.Forget();
        slot.generation = CurrentGeneration();
    }
    // The test for a zero name forces an upload after Forget even when the texture's version is
    // also 0.
    if (slot.version != texture.version() || !slot.texture) {
        const Image& image = texture.image;
        if (image.channels == 1) {
            // Material textures read as grey: spread the one channel over RGB.
            Image grey;
            grey.width = image.width;
            grey.height = image.height;
            grey.channels = 4;
            // Sized from the pixels present, not from width times height, so a short image stays
            // short and still gets UploadImage's white texel: 10 of 16 pixels give 40 bytes where
            // 64 are needed.
            grey.pixels.assign(image.pixels.size() * 4, 255);
            for (size_t i = 0; i < image.pixels.size(); ++i)
                for (int c = 0; c < 3; ++c) grey.pixels[i * 4 + c] = image.pixels[i];
            slot.texture = UploadImage(grey, slot.texture, texture.linearFilter, texture.repeat);
        } else {
            slot.texture = UploadImage(image, slot.texture, texture.linearFilter, texture.repeat);
        }
        slot.version = texture.version();
    } else {
        glBindTexture(GL_TEXTURE_2D, slot.texture);
    }
}

void DeletePending() {
    for (const PendingDelete& d : PendingDeletes()) {
        // The GL delete calls take a pointer to an array of names, so each name is passed as an
        // array of one.
        GLuint name = d.name;
        switch (d.kind) {
            case NameKind::Buffer:
                glDeleteBuffers(1, &name);
                break;
            case NameKind::VertexArray:
                glDeleteVertexArrays(1, &name);
                break;
            case NameKind::Texture:
                glDeleteTextures(1, &name);
                break;
        }
    }
    // Emptying the queue keeps the next call from deleting the same numbers again, which GL may
    // have reused by then.
    PendingDeletes().clear();
}

}  // namespace engine::gpu
