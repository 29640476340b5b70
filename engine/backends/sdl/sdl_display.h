// SdlDisplay: the SDL2 window, or SDL's offscreen video driver (no X server needed), with a
// current OpenGL ES 3.0 context. One at a time per process; the display owns SDL's video
// subsystem from Open to destruction. Destroy it only after the Renderer has been shut down.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"

struct SDL_Window;

namespace engine {

struct DisplayConfig {
    bool offscreen = false;  // SDL's offscreen driver: an EGL surface with no window
    int width = 540;         // window size in screen points (offscreen: pixels)
    int height = 960;
    bool fullscreen = false;  // the desktop's resolution, where the window manager grants it
    bool vsync = true;
    int msaaSamples = 4;  // 0 for none; dropped when the driver refuses it
    // A software rasteriser (IsSoftwareRenderer of GL_RENDERER) gets no multisampling: on Mesa
    // it multiplies the shaders' compile time at start-up and every frame's fill.
    bool noMsaaOnSoftware = true;
    std::string title = "Dicetower";
};

// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast,
// SwiftShader, a "Software Rasterizer").
bool IsSoftwareRenderer(std::string_view renderer);

class SdlDisplay {
  public:
    // Opens the display and makes its context current; null with `error` when it cannot.
    static std::unique_ptr<SdlDisplay> Open(const DisplayConfig& config, std::string* error);
    // Test seam: runs once a display's GL context has been made (the driver is loaded).
    static void SetContextMadeHook(void (*hook)());
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Size of the GL framebuffer in pixels (larger than the window's on HiDPI screens). Read
    // from the window at every call: a full-screen request may or may not have resized it.
    int drawableWidth() const;
    int drawableHeight() const;
    // Size of the window in screen points, the unit of SDL's mouse coordinates.
    int windowWidth() const;
    int windowHeight() const;
    bool offscreen() const { return config_.offscreen; }
    // True when swaps wait for the display's refresh.
    bool vsyncActive() const { return vsync_active_; }
    // Samples per pixel of the window's framebuffer (0: none).
    int msaaSamples() const { return samples_; }
    // Shows the frame drawn since the last call.
    void Present();
    // The window's icon in the task bar and title (an RGBA8 picture); false offscreen or when
    // the picture is not RGBA8.
    bool SetIcon(const Image& icon);
    SDL_Window* window() const { return window_; }

  private:
    struct Sizes {
        int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    };
    SdlDisplay() = default;
    Sizes ReadSizes() const;
    DisplayConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_active_ = false;
    int samples_ = 0;  // multisampling of the context made
    mutable bool reported_own_size_ = false;  // the log has said the window kept its size
};

// Mesa's software rasteriser starts a thread per core and, threaded at all, keeps binning
// memory that takes an offscreen run past 300 MB: it rasterises on the calling thread instead
// (LP_NUM_THREADS=0, about 140 MB), unless LP_NUM_THREADS is already set.
// Offscreen displays call it; so do the tools. Must run before the first GL context.
void CapSoftwareRasteriserThreads();

}  // namespace engine
