#include "engine/backends/sdl/sdl_display.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/platform/system/log.h"

namespace engine {

namespace {

// The size of the window as the window system has it, where SDL's own figure can be wrong: on
// X11 SDL takes the screen's size for a full-screen window's at once, and with no window
// manager to resize it the window keeps its own. False where this cannot be asked.
bool NativeWindowSize(SDL_Window* window, int* width, int* height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // From the X library SDL itself has loaded; nothing to link.
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    static GetAttributes get_attributes = [] {
        void* library = SDL_LoadObject("libX11.so.6");
        return library ? reinterpret_cast<GetAttributes>(
                             SDL_LoadFunction(library, "XGetWindowAttributes"))
                       : nullptr;
    }();
    XWindowAttributes attributes;
    if (!get_attributes ||
        !get_attributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

void RequestContext(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

namespace {
void (*g_context_made_hook)() = nullptr;
}  // namespace

void SdlDisplay::SetContextMadeHook(void (*hook)()) {
    g_context_made_hook = hook;
}

bool IsSoftwareRenderer(std::string_view renderer) {
    auto has = [&](std::string_view word) {
        if (word.size() > renderer.size()) return false;
        for (size_t i = 0; i + word.size() <= renderer.size(); ++i) {
            bool same = true;
            for (size_t k = 0; k < word.size() && same; ++k) {
                char c = renderer[i + k];
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                same = c == word[k];
            }
            if (same) return true;
        }
        return false;
    };
    return has("llvmpipe") || has("softpipe") || has("swrast") || has("swiftshader") ||
           has("software rasterizer");
}

void CapSoftwareRasteriserThreads() {
    ::setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
}

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayConfig& config, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // A window after an offscreen display in the same process gets the usual driver again.
    if (config.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        CapSoftwareRasteriserThreads();
    } else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Touches stay touches and the mouse stays the mouse: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");

    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    display->config_ = config;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!config.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The renderer is known only from a context: the window starts hidden without
    // multisampling, and only a GPU's is made again with it, before it is shown.
    const bool probe = !config.offscreen && config.msaaSamples > 0 && config.noMsaaOnSoftware;
    if (probe) flags |= SDL_WINDOW_HIDDEN;
    auto drop = [&] {
        if (display->context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(display->context_));
        if (display->window_) SDL_DestroyWindow(display->window_);
        display->context_ = nullptr;
        display->window_ = nullptr;
    };
    auto create = [&](int samples) {
        RequestContext(samples);
        display->window_ =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
        if (display->window_) display->context_ = SDL_GL_CreateContext(display->window_);
        if (!display->context_) drop();
        display->samples_ = display->context_ ? samples : 0;
        return display->context_ != nullptr;
    };
    int wanted = config.msaaSamples;
    if (probe && create(0)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = get_string ? get_string(0x1F01) : nullptr;  // GL_RENDERER
        const std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
        if (IsSoftwareRenderer(renderer)) {
            Log::Info("no multisampling on the software rasteriser " + renderer);
            wanted = 0;
        } else {
            drop();
        }
    }
    // Multisampling the driver refuses is dropped.
    if (!display->context_ && !create(wanted) && wanted > 0) create(0);
    if (probe && display->window_) SDL_ShowWindow(display->window_);
    if (display->context_ && g_context_made_hook) g_context_made_hook();
    if (!display->context_) {
        fail("OpenGL ES 3.0 context");
        display.reset();  // quits the video subsystem
        return nullptr;
    }
    if (config.vsync && !config.offscreen)
        display->vsync_active_ = SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    return display;
}

SdlDisplay::~SdlDisplay() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SdlDisplay::Sizes SdlDisplay::ReadSizes() const {
    Sizes sizes;
    SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
    SDL_GL_GetDrawableSize(window_, &sizes.drawableWidth, &sizes.drawableHeight);
    if (config_.offscreen || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return sizes;
    // Full screen is asked for, not granted: believe the window, not the request.
    int width = 0, height = 0;
    if (!NativeWindowSize(window_, &width, &height) || width <= 0 || height <= 0 ||
        (width == sizes.windowWidth && height == sizes.windowHeight))
        return sizes;
    if (!reported_own_size_) {
        reported_own_size_ = true;
        Log::Info("the window stays " + std::to_string(width) + "x" + std::to_string(height) +
                  " (no window manager took it to full screen); drawing for that size");
    }
    // X11 windows have as many pixels as points.
    sizes.windowWidth = sizes.drawableWidth = width;
    sizes.windowHeight = sizes.drawableHeight = height;
    return sizes;
}

int SdlDisplay::drawableWidth() const {
    return ReadSizes().drawableWidth;
}

int SdlDisplay::drawableHeight() const {
    return ReadSizes().drawableHeight;
}

int SdlDisplay::windowWidth() const {
    return ReadSizes().windowWidth;
}

int SdlDisplay::windowHeight() const {
    return ReadSizes().windowHeight;
}

void SdlDisplay::Present() {
    SDL_GL_SwapWindow(window_);
}

bool SdlDisplay::SetIcon(const Image& icon) {
    if (config_.offscreen || !window_ || icon.channels != 4 || icon.width <= 0 ||
        icon.height <= 0 ||
        icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height * 4)
        return false;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine
