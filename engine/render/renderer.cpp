/*
 * Draws one frame from the Render phase: a clear of the whole framebuffer, then the scene's
 * enabled cameras in depth order, then the UI on top. GL objects are made on the first enabled
 * frame and live in one Gpu struct, which Shutdown throws away whole so that a later context
 * starts afresh. For each camera the CPU-built queue is streamed into buffers picked by the
 * camera's place in the order, then its commands are replayed in sequence. Cameras and UI share
 * the quad program, the quad index buffer and the atlas textures.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/math/stable_sort_pointers.h"
#include "engine/platform/system/log.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/render/directional_light.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/gpu_upload.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/screen.h"
#include "engine/render/shader_sources.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/runtime.h"

namespace engine {

namespace {

struct ByDepth {
    bool operator()(const Camera* a, const Camera* b) const { return a->depth < b->depth; }
};

// DrawCamera feeds this struct to the shader as a run of vec4 attributes, 144 / 16 = 9 of them, so
// a new field needs a matching shader change.
static_assert(sizeof(MeshInstance) == shaders::kInstanceVec4s * 16, "instance layout");
const std::string kNoError;

// A GL buffer that grows to fit what is streamed into it each frame.
struct StreamBuffer {
    GLuint name = 0;
    // The name must already come from glGenBuffers. The buffer stays bound to `target` afterwards.
    void Upload(GLenum target, const void* data, size_t bytes) {
        glBindBuffer(target, name);
        // A fresh store every time: the driver need not wait for last frame's draws.
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    }
};

// Records the layout in the bound vertex array, together with whichever buffer is bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound before the call.
void SetQuadAttributes() {
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(shaders::kQuadPosition);
    glVertexAttribPointer(shaders::kQuadPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(shaders::kQuadUv);
    glVertexAttribPointer(shaders::kQuadUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(shaders::kQuadColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(shaders::kQuadColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, rgba)));
    glEnableVertexAttribArray(shaders::kQuadParams);
    // Reads sdfPixelRange and mode as one pair, so the two floats must stay next to each other in
    // QuadVertex.
    glVertexAttribPointer(shaders::kQuadParams, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, sdfPixelRange)));
}

}  // namespace

// Everything that depends on the GL context, plus scratch lists reused between frames. `ready`
// turns true once SetUpGpu has succeeded.
struct Renderer::Gpu {
    bool ready = false;
    std::string error;

    GlProgram meshProgram;
    int meshViewProjection = -1, meshShading = -1, meshToLight = -1, meshLightColor = -1,
        meshAmbient = -1, meshTexture = -1;
    GlProgram quadProgram;
    int quadViewProjection = -1, quadSprites = -1, quadFont = -1;

    GLuint white = 0;
    // Each camera of a frame streams into buffers of its own: refilling the ones an earlier
    // camera's draws still read makes a driver wait for those draws (Mesa renders them first).
    struct Pass {
        StreamBuffer instances, quads;
        GLuint quadVao = 0;
    };
    // Indexed by a camera's place in the frame's drawing order. The list grows on demand and is
    // kept until Shutdown.
    std::vector<Pass> passes;
    GLuint uiQuadVao = 0;
    StreamBuffer uiQuads;
    GLuint quadIndices = 0;
    int quadIndexCapacity = 0;  // quads the index buffer covers

    struct Atlas {
        const Image* image = nullptr;
        // Tells an image set by the owner from the process-wide one BindAtlases fills in; only the
        // former is carried through Shutdown.
        bool explicitlySet = false;
        GLuint texture = 0;
        bool dirty = true;
    };
    Atlas atlases[3];  // by UiTexture

    // Refilled for each camera, so its contents hold for one DrawCamera call.
    RenderQueue queue;
    UiDrawList uiList;
    std::vector<QuadVertex> uiVertices;
};

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), gpu_(std::make_unique<Gpu>()) {
    // The callback captures this, which is why the destructor has to remove the system.
    system_ = runtime_.AddSystem(FramePhase::Render, [this](const FrameTime&) { RenderFrame(); });
}

Renderer::~Renderer() {
    runtime_.RemoveSystem(system_);
}

void Renderer::SetFramebufferSize(int width, int height) {
    width_ = width;
    height_ = height;
    Screen::SetSize(width, height);
}

// Keeps the pointer and copies no pixels, so the image must outlive its use here. Null hands the
// slot back to the process-wide atlas, which BindAtlases looks up when next needed.
void Renderer::SetAtlas(UiTexture which, const Image* image) {
    auto& atlas = gpu_->atlases[static_cast<int>(which)];
    atlas.image = image;
    atlas.explicitlySet = image != nullptr;
    atlas.dirty = true;
}

// Upload waits for the next BindAtlases call that needs this atlas, so several changes before then
// cost one upload.
void Renderer::MarkAtlasChanged(UiTexture which) {
    gpu_->atlases[static_cast<int>(which)].dirty = true;
}

const std::string& Renderer::error() const {
    return gpu_ ? gpu_->error : kNoError;
}

// Needs the GL context still current when anything was set up, since it deletes GL objects.
// Without a set-up GPU it just resets the state, which also clears a recorded error.
void Renderer::Shutdown() {
    if (gpu_ && gpu_->ready) {
        Gpu& g = *gpu_;
        g.meshProgram.Release();
        g.quadProgram.Release();
        GLuint buffers[] = {g.uiQuads.name, g.quadIndices};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &g.uiQuadVao);
        for (Gpu::Pass& pass : g.passes) {
            GLuint passBuffers[] = {pass.instances.name, pass.quads.name};
            glDeleteBuffers(2, passBuffers);
            glDeleteVertexArrays(1, &pass.quadVao);
        }
        glDeleteTextures(1, &g.white);
        for (auto& atlas : g.atlases)
            if (atlas.texture) glDeleteTextures(1, &atlas.texture);
        gpu::DeletePending();
        gpu::EndGeneration();
    }
    // Keep the atlases the owner set; everything on the GPU is gone.
    auto fresh = std::make_unique<Gpu>();
    // Carried atlases start dirty in the fresh struct, so they are uploaded again into the next
    // context.
    for (int i = 0; i < 3; ++i)
        if (gpu_->atlases[i].explicitlySet) {
            fresh->atlases[i].image = gpu_->atlases[i].image;
            fresh->atlases[i].explicitlySet = true;
        }
    gpu_ = std::move(fresh);
    enabled_ = false;
}

// Runs from RenderFrame, where the context is current. On failure the error is stored, and
// RenderFrame checks it before coming here, so the shaders are not rebuilt and the message is not
// logged again on every frame.
bool Renderer::SetUpGpu() {
    Gpu& g = *gpu_;
    gpu::BeginGeneration();
    std::string error;
    if (!g.meshProgram.Build(shaders::kMeshVertex, shaders::kMeshFragment, &error) ||
        !g.quadProgram.Build(shaders::kQuadVertex, shaders::kQuadFragment, &error)) {
        g.error = error;
        Log::Error("renderer: cannot build its shaders, nothing will be drawn: " + error);
        // The mesh program may have built before the quad program failed.
        g.meshProgram.Release();
        gpu::EndGeneration();
        return false;
    }
    g.meshViewProjection = g.meshProgram.Uniform("uViewProjection");
    g.meshShading = g.meshProgram.Uniform("uShading");
    g.meshToLight = g.meshProgram.Uniform("uToLight");
    g.meshLightColor = g.meshProgram.Uniform("uLightColor");
    g.meshAmbient = g.meshProgram.Uniform("uAmbient");
    g.meshTexture = g.meshProgram.Uniform("uTexture");
    g.quadViewProjection = g.quadProgram.Uniform("uViewProjection");
    g.quadSprites = g.quadProgram.Uniform("uSprites");
    g.quadFont = g.quadProgram.Uniform("uFont");

    // One white texel leaves a colour unchanged when multiplied, so untextured draws can use the
    // same shader. It also fills atlas units that have no texture yet.
    g.white = gpu::UploadImage(Image{1, 1, 4, {255, 255, 255, 255}}, 0, false, false);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    g.uiQuads.name = buffers[0];
    g.quadIndices = buffers[1];
    glGenVertexArrays(1, &g.uiQuadVao);
    glBindVertexArray(g.uiQuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiQuads.name);
    // The index buffer is still empty here. The vertex array remembers its name, so filling or
    // growing it later needs no new set-up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIndices);
    SetQuadAttributes();
    glBindVertexArray(0);
    g.ready = true;
    return true;
}

// Grows to the largest of the request, twice the old capacity and 256, so a slowly rising count
// seldom uploads. A first request for 300 gives 300, and a following one for 301 gives 600.
void Renderer::EnsureQuadIndices(int quads) {
    Gpu& g = *gpu_;
    if (quads <= g.quadIndexCapacity) return;
    int capacity = std::max({quads, 2 * g.quadIndexCapacity, 256});
    std::vector<uint32_t> indices(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(capacity); ++q) {
        uint32_t v = q * 4;
        uint32_t* out = &indices[q * 6];
        // Two triangles share the corner diagonal. Quad 1 starts at vertex 4 and gets 4, 5, 6 and
        // 4, 6, 7.
        out[0] = v, out[1] = v + 1, out[2] = v + 2, out[3] = v, out[4] = v + 2, out[5] = v + 3;
    }
    // The element binding belongs to the vertex array; every quad array shares this buffer.
    glBindVertexArray(g.uiQuadVao);
    // Indices follow a fixed pattern whatever the quads hold, so they are rewritten only on
    // growth. uiQuadVao stays bound, and callers bind their own array before drawing.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    g.quadIndexCapacity = capacity;
}

// Puts sprites on texture unit 1 and the font on unit 2, matching the uniforms the callers set.
// The flags say what the coming draw reads: an atlas not needed is neither built nor uploaded, yet
// its unit still gets a valid texture. Unit 0 is active again on return.
void Renderer::BindAtlases(bool sprites, bool font) {
    Gpu& g = *gpu_;
    for (UiTexture which : {UiTexture::Sprites, UiTexture::Font}) {
        bool needed = which == UiTexture::Sprites ? sprites : font;
        auto& atlas = g.atlases[static_cast<int>(which)];
        // The process-wide atlases unless the owner set others; built on first need.
        if (needed && !atlas.image) {
            atlas.image = which == UiTexture::Sprites ? &SpriteAtlas::Get().image()
                                                      : &FontAtlas::Get().image();
            atlas.dirty = true;
        }
        glActiveTexture(which == UiTexture::Sprites ? GL_TEXTURE1 : GL_TEXTURE2);
        if (needed && atlas.dirty) {
            atlas.texture = gpu::UploadImage(*atlas.image, atlas.texture, true, false);
            atlas.dirty = false;
        }
        glBindTexture(GL_TEXTURE_2D, atlas.texture ? atlas.texture : g.white);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::RenderFrame() {
    // Reset before the early returns, so a frame that draws nothing reports zeros.
    stats_ = {};
    if (!enabled_ || width_ <= 0 || height_ <= 0 || !gpu_->error.empty()) return;
    if (!gpu_->ready && !SetUpGpu()) return;
    gpu::DeletePending();

    // A known start, so a camera that clears only depth draws over black.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the depth mask, so both are reset first or part of the
    // last frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*> cameras;
    // The registry may hold cameras of other scenes and disabled ones, hence the filter.
    for (Camera* camera : ComponentRegistry<Camera>::All())
        if (camera->gameObject()->scene() == &runtime_.scene() && camera->isActiveAndEnabled())
            cameras.push_back(camera);
    StableSortPointers<ByDepth>(cameras);
    // The position in the sorted list, not the camera itself, chooses the stream buffers.
    for (size_t pass = 0; pass < cameras.size(); ++pass) DrawCamera(*cameras[pass], pass);
    glDisable(GL_SCISSOR_TEST);
    DrawUi();
}

// Clears the camera's rectangle, builds its queue, uploads it and replays the commands. It leaves
// the scissor test, depth test and possibly culling on; RenderFrame and DrawUi set what they need.
void Renderer::DrawCamera(const Camera& camera, size_t passIndex) {
    Gpu& g = *gpu_;
    glm::vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    glm::vec4 r = camera.pixelRect(screen);
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    // Width comes from the rounded edges, not from a rounded width, so neighbouring views meet
    // without a gap. Two halves of a 101-pixel screen become 0 to 51 and 51 to 101. The minimum of
    // 1 keeps the aspect ratio below defined.
    GLsizei w = std::max(1, static_cast<int>(std::lround(r.x + r.z)) - x);
    GLsizei h = std::max(1, static_cast<int>(std::lround(r.y + r.w)) - y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does, and keeps this camera's clear out
    // of the others' areas.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::SolidColor) {
        glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
        // Colours drawn by earlier cameras stay, while their depths no longer hide this camera's
        // objects.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    stats_.cameras += 1;

    // Avoids building the sprite atlas when nothing asks for it. The test looks at all registered
    // components, even disabled ones, so it may say yes too often but does not miss a user.
    bool needsAtlas = !ComponentRegistry<SpriteRenderer>::All().empty();
    for (const ParticleSystem* p : ComponentRegistry<ParticleSystem>::All())
        needsAtlas = needsAtlas || p->sprite >= 0;
    BuildRenderQueue(runtime_.scene(), camera, needsAtlas ? &SpriteAtlas::Get() : nullptr, g.queue);
    const RenderQueue& q = g.queue;
    // An empty view has still been cleared and counted as a camera.
    if (q.commands.empty()) return;
    stats_.meshInstances += static_cast<int>(q.instances.size());
    stats_.quads += q.quadCount();

    glm::mat4 viewProjection =
        camera.projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) *
        camera.worldToCameraMatrix();

    // A loop, because cameras with empty queues return before this point: if camera 0 draws
    // nothing, camera 1 has to add two passes.
    while (g.passes.size() <= passIndex) {
        Gpu::Pass pass;
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        pass.instances.name = buffers[0];
        pass.quads.name = buffers[1];
        glGenVertexArrays(1, &pass.quadVao);
        glBindVertexArray(pass.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, pass.quads.name);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIndices);
        SetQuadAttributes();
        glBindVertexArray(0);
        g.passes.push_back(pass);
    }
    // Taken after the loop, since push_back can move the passes and leave an earlier reference
    // dangling.
    Gpu::Pass& pass = g.passes[passIndex];
    if (!q.instances.empty())
        pass.instances.Upload(GL_ARRAY_BUFFER, q.instances.data(),
                              q.instances.size() * sizeof(MeshInstance));
    if (!q.quads.empty()) {
        EnsureQuadIndices(q.quadCount());
        pass.quads.Upload(GL_ARRAY_BUFFER, q.quads.data(), q.quads.size() * sizeof(QuadVertex));
    }

    // The sun, or a neutral light from above and behind the viewer when the scene has none.
    glm::vec3 toLight = glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f));
    glm::vec3 lightColor(1.0f), ambient(0.35f);
    for (DirectionalLight* light : ComponentRegistry<DirectionalLight>::All())
        if (light->gameObject()->scene() == &runtime_.scene() && light->isActiveAndEnabled()) {
            // The shader takes the direction towards the light, so the light's own direction is
            // negated. The first enabled light of the scene wins.
            toLight = -light->direction();
            lightColor = light->color * light->intensity;
            ambient = light->ambientColor;
            break;
        }

    // Remembers the program in use so that the shared uniforms are set only on a switch. Blended
    // meshes and quads can alternate, so there may be several switches.
    enum class Program { None, Mesh, Quad } bound = Program::None;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawCommand& c : q.commands) {
        // Blended items are tested against depth but do not write it, so they cannot hide other
        // blended items drawn later.
        glDepthMask(c.transparent ? GL_FALSE : GL_TRUE);
        if (c.transparent)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        if (c.kind == DrawKind::Meshes) {
            if (bound != Program::Mesh) {
                glUseProgram(g.meshProgram.id());
                glUniformMatrix4fv(g.meshViewProjection, 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                glUniform3fv(g.meshToLight, 1, glm::value_ptr(toLight));
                glUniform3fv(g.meshLightColor, 1, glm::value_ptr(lightColor));
                glUniform3fv(g.meshAmbient, 1, glm::value_ptr(ambient));
                glUniform1i(g.meshTexture, 0);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CCW);
                bound = Program::Mesh;
            }
            // Set for every command, as the previous one may have been mirrored. Without the swap,
            // culling would remove the front faces of mirrored meshes.
            glFrontFace(c.mirrored ? GL_CW : GL_CCW);
            // These numbers are a contract with the mesh fragment shader; the last branch is
            // TwoTone.
            glUniform1i(g.meshShading, c.shader == ShaderKind::Unlit ? 0
                                       : c.shader == ShaderKind::Lit ? 1
                                                                     : 2);
            glActiveTexture(GL_TEXTURE0);
            if (c.texture)
                gpu::BindTexture(*c.texture);
            else
                glBindTexture(GL_TEXTURE_2D, g.white);
            int indexCount = gpu::BindMesh(*c.mesh);
            glBindBuffer(GL_ARRAY_BUFFER, pass.instances.name);
            const GLsizei stride = sizeof(MeshInstance);
            // The draw call takes no first instance, so the attribute pointers are moved instead.
            // With first = 10 the data starts at byte 1440. That is also why they are set again
            // for each command.
            const size_t base = static_cast<size_t>(c.first) * sizeof(MeshInstance);
            for (int i = 0; i < shaders::kInstanceVec4s; ++i) {
                GLuint location = shaders::kModel0 + i;
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + 16 * i));
                // Steps once per instance; the default of 0 would step once per vertex.
                glVertexAttribDivisor(location, 1);
            }
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, c.count);
        } else {
            if (bound != Program::Quad) {
                glUseProgram(g.quadProgram.id());
                glUniformMatrix4fv(g.quadViewProjection, 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                glUniform1i(g.quadSprites, 1);
                glUniform1i(g.quadFont, 2);
                glDisable(GL_CULL_FACE);
                // Only sprites are requested, so drawing a camera's quads does not cause the font
                // atlas to be built.
                BindAtlases(true, false);
                bound = Program::Quad;
            }
            glBindVertexArray(pass.quadVao);
            // The last argument is a byte offset: six indices of four bytes per quad, so quad 3
            // starts at 72.
            glDrawElements(GL_TRIANGLES, c.count * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(c.first) * 6 * 4));
        }
        stats_.drawCalls += 1;
    }
    // Unbinding keeps later element buffer bindings from changing the last vertex array used.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Asks the source for this frame's quads at framebuffer size and draws them in one call. Runs
// after the cameras and relies on RenderFrame having switched the scissor test off.
void Renderer::DrawUi() {
    if (!ui_source_) return;
    Gpu& g = *gpu_;
    g.uiList.clear();
    ui_source_(width_, height_, g.uiList);
    if (g.uiList.empty()) return;
    g.uiVertices.clear();
    AppendUiQuads(g.uiList, g.uiVertices);
    int quads = static_cast<int>(g.uiVertices.size() / 4);
    stats_.quads += quads;
    EnsureQuadIndices(quads);
    g.uiQuads.Upload(GL_ARRAY_BUFFER, g.uiVertices.data(),
                     g.uiVertices.size() * sizeof(QuadVertex));

    glViewport(0, 0, width_, height_);
    // Without the depth test, list order alone decides what covers what, and the scene cannot hide
    // the UI.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.quadProgram.id());
    // Maps pixels to clip space with the origin at the bottom left: at width 1920, x = 960 lands
    // at 0.
    glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width_), 0.0f,
                                  static_cast<float>(height_), -1.0f, 1.0f);
    glUniformMatrix4fv(g.quadViewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(g.quadSprites, 1);
    glUniform1i(g.quadFont, 2);
    bool sprites = false, font = false;
    // Finds which atlases the list uses, so one that no quad reads is not built or uploaded for
    // it.
    for (const UiQuad& quad : g.uiList) {
        sprites = sprites || quad.texture == UiTexture::Sprites;
        font = font || quad.texture == UiTexture::Font;
    }
    BindAtlases(sprites, font);
    glBindVertexArray(g.uiQuadVao);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls += 1;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Copies the default framebuffer into an RGBA8 image with rows from the top. Before the GPU is set
// up, or with no size, it returns an empty image without touching GL.
Image Renderer::ReadPixels() const {
    Image image;
    if (width_ <= 0 || height_ <= 0 || !gpu_ || !gpu_->ready) return image;  // no context
    image.width = width_;
    image.height = height_;
    image.channels = 4;
    image.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Image rows have no padding. An alignment of 8 left by other code would stretch a 3-pixel row
    // from 12 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows run from the bottom.
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows in pairs from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = image.row(y);
        uint8_t* b = image.row(height_ - 1 - y);
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return image;
}

}  // namespace engine
