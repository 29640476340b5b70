/*
 * Converts between tightly packed Image rows and PNG files through stb, reporting failure by
 * return value.
 */
#include "engine/render/png_file.h"

#include <cerrno>
#include <cstring>

// The one translation unit with the stb implementations.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // A negative dimension wraps here, but the sign tests below reject it before the size is
    // compared.
    size_t needed = static_cast<size_t>(image.width) * image.height * image.channels;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < needed) {
        if (error) *error = "empty or incomplete image";
        return false;
    }
    // Cleared so that a value found after a failed write does not stem from an earlier call; if it
    // is still zero, the general message is used.
    errno = 0;
    int ok = stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                            image.pixels.data(), image.width * image.channels);
    if (!ok && error) *error = errno ? std::strerror(errno) : "could not write the file";
    return ok != 0;
}

std::optional<Image> ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds; `channels` receives the
    // file's own count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.channels = 4;
    // Copied because the buffer belongs to stb and is freed next.
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
