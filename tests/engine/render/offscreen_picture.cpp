/*
 * Renders a scene into an offscreen display and judges the frame against PNGs on disk. A test
 * opens the scene, fills it through the runtime and calls Render, which steps the runtime and
 * reads the framebuffer back as an image. That image goes to CheckAgainstStored, which either
 * saves it or loads the stored picture and measures the two with Compare. PixelAt and Near check
 * single colours of the same image.
 */
#include "engine/render/offscreen_picture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <glm/common.hpp>

#include "engine/render/png_file.h"

namespace testing_support {

std::unique_ptr<OffscreenScene> OffscreenScene::Open(int width, int height, std::string* why) {
    engine::DisplayConfig config;
    config.offscreen = true;
    config.width = width;
    config.height = height;
    config.msaaSamples = 0;  // stored pictures are made without multisampling
    auto display = engine::SdlDisplay::Open(config, why);
    if (!display) return nullptr;
    std::unique_ptr<OffscreenScene> scene(new OffscreenScene());
    scene->display_ = std::move(display);
    scene->runtime_ = std::make_unique<engine::Runtime>();
    scene->renderer_ = &scene->runtime_->Service<engine::Renderer>();
    scene->renderer_->SetFramebufferSize(width, height);
    return scene;
}

OffscreenScene::~OffscreenScene() {
    renderer_->Shutdown();  // while the context is current
    runtime_.reset();
}

engine::Image OffscreenScene::Render(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(engine::Runtime::kDefaultStep);
        // The last frame is not presented, because the back buffer's contents are undefined after
        // a swap and ReadPixels still needs them. Ten frames therefore give nine presents.
        if (i + 1 < frames) display_->Present();
    }
    return renderer_->ReadPixels();
}

PictureDifference Compare(const engine::Image& a, const engine::Image& b) {
    PictureDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.channels == 4 && b.channels == 4;
    // The measures stay at zero here, so a caller has to test sameSize before it trusts them.
    if (!d.sameSize) return d;
    size_t pixels = static_cast<size_t>(a.width) * a.height, differing = 0;
    double total = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int largest = 0;
        for (int c = 0; c < 4; ++c) {
            int diff = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            total += diff;
            largest = std::max(largest, diff);
        }
        // A pixel counts once, by its worst channel: differences of 25, 0, 0, 0 count, while 20,
        // 20, 20, 20 only raise the mean.
        if (largest > 24) ++differing;
    }
    d.meanChannelDifference = total / (pixels * 4.0);
    d.differingPixels = static_cast<double>(differing) / pixels;
    return d;
}

std::string CheckAgainstStored(const std::string& name, const engine::Image& picture) {
    const std::string stored = std::string(DICETOWER_TEST_DATA) + "/pictures/" + name + ".png";
    const char* refresh = std::getenv("DICETOWER_REFRESH_PICTURES");
    if (refresh && std::string(refresh) == "1") {
        std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
        std::string error;
        if (!engine::WritePng(stored, picture, &error))
            return "cannot store " + stored + ": " + error;
        return "";
    }
    auto expected = engine::ReadPng(stored);
    if (!expected)
        return "no stored picture " + stored + " (make it with scripts/refresh-pictures.sh)";
    PictureDifference d = Compare(*expected, picture);
    // Tolerance: rasteriser rounding along edges, never a changed colour or shape.
    if (d.sameSize && d.meanChannelDifference <= 1.5 && d.differingPixels <= 0.005) return "";
    engine::WritePng(stored + ".actual.png", picture);
    std::ostringstream out;
    out << name << " differs from " << stored;
    if (!d.sameSize)
        out << ": size " << picture.width << "x" << picture.height << ", stored " << expected->width
            << "x" << expected->height;
    else
        out << ": mean channel difference " << d.meanChannelDifference << ", "
            << d.differingPixels * 100 << "% of pixels differ";
    out << " (frame written to " << stored << ".actual.png)";
    return out.str();
}

glm::u8vec4 PixelAt(const engine::Image& image, int x, int yFromBottom) {
    // Rows are stored from the top, so y is flipped: in a 128 x 128 image (2, 2) is row 125 and
    // starts at byte 64008. Coordinates are not checked against the image.
    const uint8_t* p = image.pixels.data() +
                       (static_cast<size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance) {
    glm::ivec4 want = glm::ivec4(glm::round(expected * 255.0f));
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(pixel[c]) - want[c]) > tolerance) return false;
    return true;
}

}  // namespace testing_support
