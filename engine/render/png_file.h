// PNG files of Images (screenshots, stored test pictures), through stb_image_write and
// stb_image. Bad files are reported, never fatal.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Writes 1- or 4-channel images; false (with `error`) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
// The picture as RGBA8, or nothing when the file is missing or not a PNG.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace engine
