// JSON files in tests: reading one whole, and reaching a value inside by its JSON pointer
// ("/recordings/0/clip"), as the tests that edit copies of the shipped assets do.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json.h"

namespace testenv {

// The file's JSON; a missing or broken file throws, failing the test that reads it.
inline engine::Json ReadJsonFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) throw engine::JsonError("cannot read " + path.string());
    return engine::Json::parse(*text);
}

// The value at `pointer`: each "/name" a member (made when missing), each "/N" in a list an
// entry. Names with '/' or '~' in them are not needed here.
inline engine::Json& JsonAt(engine::Json& root, std::string_view pointer) {
    engine::Json* at = &root;
    while (!pointer.empty()) {
        pointer.remove_prefix(1);  // the '/'
        const std::string name(pointer.substr(0, pointer.find('/')));
        pointer.remove_prefix(name.size());
        at = at->is_array() ? &(*at)[static_cast<size_t>(std::stoul(name))] : &(*at)[name];
    }
    return *at;
}

}  // namespace testenv
