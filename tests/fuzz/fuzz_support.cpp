/*
 * Stops the process at the first broken rule and prepares files and font bytes for the fuzz
 * targets. Require and ScopedInputName share one process-wide name, so a failure can say which
 * stored input caused it. Failed writes go through Require as well.
 */
#include "fuzz/fuzz_support.h"

#include <cstdint>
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
    // Clears the name instead of restoring an earlier one, so these scopes must not be nested.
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

namespace {

// Reads big-endian. Each char goes through uint8_t first, or a byte of 0x80 and up could
// sign-extend over the others. The caller ensures four bytes exist.
uint32_t U32(const std::string& f, size_t at) {
    return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 |
           uint32_t(uint8_t(f[at + 2])) << 8 | uint8_t(f[at + 3]);
}

}  // namespace

std::string WithMendedChecksums(std::string f) {
    if (f.size() < 12) return f;
    size_t tables = size_t(uint8_t(f[4])) << 8 | uint8_t(f[5]);
    for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= f.size(); ++i) {
        size_t entry = 12 + 16 * i;
        // Held in 64 bits so that the sum of two 32-bit values below cannot wrap round.
        uint64_t at = U32(f, entry + 8), length = U32(f, entry + 12);
        if (at + length > f.size()) continue;
        uint32_t sum = 0;
        for (uint64_t o = 0; o < length; o += 4) {
            uint32_t word = 0;
            // Missing bytes count as zero: a table of 6 bytes sums two words, the second ending in
            // two zeros.
            for (uint64_t b = 0; b < 4; ++b)
                word = word << 8 | (o + b < length ? uint8_t(f[at + o + b]) : 0);
            if (f.compare(entry, 4, "head") == 0 && o == 8) word = 0;  // checkSumAdjustment
            sum += word;
        }
        for (int b = 0; b < 4; ++b) f[entry + 4 + b] = char(sum >> (24 - 8 * b));
    }
    return f;
}

}  // namespace fuzz
