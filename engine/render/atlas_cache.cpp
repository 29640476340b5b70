/*
 * Keeps atlas pixels in one file per name, as a Header followed by the raw bytes. Store and Load
 * both go through BuildId and EntryPath, and both give up when there is no build id or no folder.
 * Load accepts an entry only if every header field matches and the pixels hash to the stored
 * checksum.
 */
#include "engine/render/atlas_cache.h"
#include "engine/platform/files/file_system.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <unistd.h>

#if !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

namespace engine::atlas_cache {

namespace {

constexpr char kMagic[8] = {'D', 'T', 'A', 'T', 'L', 'A', 'S', '1'};

// Written as raw memory in the machine's own byte order. Its five 8-byte fields leave no padding,
// so no stray bytes reach the file.
struct Header {
    char magic[8];
    uint64_t build;
    uint64_t inputs;
    uint64_t size;
    uint64_t checksum;  // of the pixels
};

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

#if !defined(__EMSCRIPTEN__)
// The GNU build id of the main program, hashed; 0 when it has none.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        // Walks the notes one by one: a note header, then the name and the descriptor, each padded
        // to a multiple of 4 bytes. A 5-byte name takes (5 + 3) & ~3 = 8 bytes.
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            // A descriptor reaching past the segment ends the walk before its bytes are read.
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                *static_cast<uint64_t*>(out) = Hash(desc, note->n_descsz);
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // only the main program, the first one listed
}
#endif

// Worked out once per run. It stays 0 in the web build, which turns off both Load and Store.
uint64_t BuildId() {
    static const uint64_t id = [] {
        uint64_t found = 0;
#if !defined(__EMSCRIPTEN__)
        dl_iterate_phdr(FindBuildId, &found);
#endif
        return found;
    }();
    return id;
}

std::filesystem::path EntryPath(std::string_view name) {
    std::filesystem::path folder = Folder();
    return folder.empty() ? folder : folder / (std::string(name) + ".atlas");
}

}  // namespace

uint64_t Hash(const void* data, size_t size, uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

std::filesystem::path Folder() {
    return FolderOverride();
}

void SetFolder(std::filesystem::path folder) {
    FolderOverride() = std::move(folder);
}

std::optional<std::vector<uint8_t>> Load(std::string_view name, uint64_t inputs, size_t size) {
    const uint64_t build = BuildId();
    const std::filesystem::path path = EntryPath(name);
    if (build == 0 || path.empty()) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Header header{};
    // Sized by the caller's request and not by the file, so a damaged header cannot cause a huge
    // allocation.
    std::vector<uint8_t> pixels(size);
    // The order matters: the pixels are read only once the header has matched, and the last test
    // rejects a file with bytes left over.
    const bool read = std::fread(&header, sizeof header, 1, file) == 1 &&
                      std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                      header.build == build && header.inputs == inputs && header.size == size &&
                      std::fread(pixels.data(), 1, size, file) == size &&
                      std::fgetc(file) == EOF;
    std::fclose(file);
    if (!read || Hash(pixels.data(), pixels.size()) != header.checksum) return std::nullopt;
    return pixels;
}

void Store(std::string_view name, uint64_t inputs, const std::vector<uint8_t>& pixels) {
    const uint64_t build = BuildId();
    const std::filesystem::path path = EntryPath(name);
    if (build == 0 || path.empty()) return;
    CreateFolders(path.parent_path());
    // Written aside and renamed over, so a reader never sees half an entry. A cache: no sync.
    std::filesystem::path temp = path;
    // The process id keeps two running programs apart, and the atomic serial keeps two stores
    // within one program apart, so no two writers share a temporary file.
    static std::atomic<unsigned> serial{0};
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.build = build;
    header.inputs = inputs;
    header.size = pixels.size();
    header.checksum = Hash(pixels.data(), pixels.size());
    bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                   std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose stands first so that it runs even after a failed write; it can also report an error
    // of its own when buffered bytes are flushed.
    written = std::fclose(file) == 0 && written;
    // The rename is tried only after a complete write. On failure the temporary file goes and an
    // earlier entry stays as it was.
    if (!written || !RenamePath(temp, path)) RemovePath(temp);
}

}  // namespace engine::atlas_cache
