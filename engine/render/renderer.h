// Renderer: the Runtime service that draws the scene with OpenGL ES 3.0 in the Render phase of
// every frame: the cameras in order of depth (each with its clear, viewport and culling mask),
// opaque meshes instanced by mesh and material kind, then blended meshes, sprites and particles,
// then the UI quads from the UI source. Made by the display backend after it has made a GL
// context current (never in headless runs); Shutdown must run while that context is still
// current, before the context goes. The header stays free of GL.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Runtime;

struct RenderStats {
    int drawCalls = 0;  // glDraw* calls of the last frame
    int cameras = 0;
    int meshInstances = 0;
    int quads = 0;  // sprite, particle and UI quads
};

class Renderer {
  public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Pixel size of the framebuffer drawn into; the backend sets it every frame. Also the
    // display size cameras project with (Screen).
    void SetFramebufferSize(int width, int height);
    int framebufferWidth() const { return width_; }
    int framebufferHeight() const { return height_; }

    // Called once per frame after the cameras, with the framebuffer's pixel size and an empty
    // list to fill; its quads are drawn in order on top of everything.
    using UiSource = std::function<void(int width, int height, UiDrawList& out)>;
    void SetUiSource(UiSource source) { ui_source_ = std::move(source); }
    // The single-channel signed-distance atlas behind a UiTexture; unless set, the renderer
    // takes SpriteAtlas::Get() and FontAtlas::Get() on first need. The image must outlive the
    // renderer or be replaced; call MarkAtlasChanged after its pixels change.
    void SetAtlas(UiTexture which, const Image* image);
    void MarkAtlasChanged(UiTexture which);

    // While false, frames are not drawn (a minimised window).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Draws one frame now (the Render phase calls this).
    void RenderFrame();
    // The framebuffer as RGBA8, rows from the top; call before the frame is presented.
    Image ReadPixels() const;
    const RenderStats& stats() const { return stats_; }
    // The last GL setup error ("" when fine); nothing is drawn after one.
    const std::string& error() const;

    // Frees every GL object while the context is still current and disables drawing; a new
    // context's owner may SetEnabled(true) again, and the next frame sets up anew.
    void Shutdown();

  private:
    struct Gpu;
    bool SetUpGpu();
    void DrawCamera(const class Camera& camera, size_t passIndex);
    void BindAtlases(bool sprites, bool font);
    void EnsureQuadIndices(int quads);
    void DrawUi();
    Runtime& runtime_;
    unsigned long system_ = 0;
    int width_ = 0, height_ = 0;
    bool enabled_ = true;
    UiSource ui_source_;
    RenderStats stats_;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine
