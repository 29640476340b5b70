// GlProgram: a linked GLSL program and its uniform locations, owned by the Renderer and freed
// while its context is current.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; returns false (with `error`) on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Release();
    uint32_t id() const { return program_; }
    // Location of a uniform, or -1; looked up once.
    int Uniform(const char* name);

  private:
    uint32_t program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
