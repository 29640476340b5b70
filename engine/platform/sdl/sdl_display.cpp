/*
 * Opens an SDL window with an OpenGL ES 3.0 context and owns both until the display is destroyed.
 * Open sets hints, starts video, then makes the window and its context, in that order because the
 * later steps depend on the earlier ones; if a multisampled context is refused it tries again
 * without multisampling. The size getters and Present work on that window, and the destructor also
 * cleans up after an Open that failed half way.
 */
#include "engine/platform/sdl/sdl_display.h"

#include <SDL.h>

namespace engine {

namespace {

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes. The reset keeps the values of an earlier attempt out of the next one.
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

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayConfig& config, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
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
    // With msaaSamples 4 the loop tries 4, then 0; with 0 the last break stops it after one try.
    // The window is made anew each time because its pixel format is fixed at creation.
    for (int samples : {config.msaaSamples, 0}) {
        RequestContext(samples);
        display->window_ =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
        if (display->window_) display->context_ = SDL_GL_CreateContext(display->window_);
        if (display->context_) break;
        if (display->window_) SDL_DestroyWindow(display->window_);
        display->window_ = nullptr;
        if (samples == 0) break;
    }
    if (!display->context_) {
        // The message is built before the reset, whose SDL calls could change what SDL_GetError
        // returns.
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
    // The context goes before its window. Either may be null when Open failed.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

int SdlDisplay::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlDisplay::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int SdlDisplay::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlDisplay::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlDisplay::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
