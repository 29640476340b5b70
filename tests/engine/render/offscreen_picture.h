// Test support for pictures: an offscreen GL display with a Runtime and its Renderer, and the
// comparison of a rendered frame with a stored PNG under tests/data/pictures. With
// DICETOWER_REFRESH_PICTURES=1 in the environment (scripts/refresh-pictures.sh) the frame is
// stored instead of compared.
#pragma once

#include <memory>
#include <string>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>
#include "engine/backends/sdl/sdl_display.h"

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/time/runtime.h"

namespace testing_support {

class OffscreenScene {
  public:
    // Null, with the reason in `why`, when no GL context can be made on this machine.
    static std::unique_ptr<OffscreenScene> Open(int width, int height, std::string* why);
    ~OffscreenScene();

    engine::Runtime& runtime() { return *runtime_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::SdlDisplay& display() { return *display_; }
    // Steps `frames` frames of 1/60 s and reads the last one back.
    engine::Image Render(int frames = 1);

  private:
    std::unique_ptr<engine::SdlDisplay> display_;  // declared first: outlives the runtime
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Renderer* renderer_ = nullptr;
};

struct PictureDifference {
    bool sameSize = false;
    double meanChannelDifference = 0;  // 0..255 over every channel of every pixel
    double differingPixels = 0;        // fraction whose largest channel difference exceeds 24
};
PictureDifference Compare(const engine::Image& a, const engine::Image& b);

// Empty when `picture` matches the stored one, else what is wrong; on a mismatch the frame
// is written beside the stored file as NAME.png.actual.png.
std::string CheckAgainstStored(const std::string& name, const engine::Image& picture);

// RGBA of one pixel, x from the left and y from the bottom, as screen points count.
glm::u8vec4 PixelAt(const engine::Image& image, int x, int yFromBottom);
// Whether each channel of `pixel` is within `tolerance` (0..255) of `expected` (0..1).
bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance = 3);

}  // namespace testing_support

// Skips the test when the machine cannot make a GL context.
#define OPEN_OFFSCREEN_OR_SKIP(var, w, h)                                   \
    std::string var##_why;                                                  \
    auto var = testing_support::OffscreenScene::Open((w), (h), &var##_why); \
    if (!var) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here: " << var##_why
