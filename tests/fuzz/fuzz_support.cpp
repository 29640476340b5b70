#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace {

std::string& InputName() {
    static std::string name;
    return name;
}

}  // namespace

void Require(bool ok, std::string_view rule) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: broken rule: %.*s%s%s\n", static_cast<int>(rule.size()),
                 rule.data(), InputName().empty() ? "" : ", on input ", InputName().c_str());
    std::abort();
}

ScopedInputName::ScopedInputName(std::string name) {
    InputName() = std::move(name);
}

ScopedInputName::~ScopedInputName() {
    InputName().clear();
}

void WritePlain(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the scratch folder takes the input");
}

void Empty(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz
