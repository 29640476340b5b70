// `dicetower-tools schema [--out DIR]`: a JSON Schema (draft 2020-12) for every kind of designer
// file, made from the field lists the readers use, in DIR/schemas/<kind>.schema.json, and the
// field reference DIR/fields.md made from the same schemas. DIR defaults to "docs"; the
// repository keeps both there, and .vscode/settings.json maps the shipped files to them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/records/json.h"

namespace app {

// One kind of designer file: its schema's name, the files it covers (under the assets
// folder, as an editor's file pattern; `moreFiles` a second pattern or null) and its schema.
struct DesignerFileKind {
    const char* name;
    const char* files;
    const char* title;
    engine::Json (*schema)();
    const char* moreFiles = nullptr;
    // The patterns, as the editor's mapping lists them ("**/" before each).
    std::vector<std::string> Patterns() const;
};
const std::vector<DesignerFileKind>& DesignerFileKinds();

// The whole schema document of a kind, and the field reference of all kinds.
engine::Json SchemaDocument(const DesignerFileKind& kind);
std::string FieldReference();

// `args` starts after the word "schema". Exit status 0, 1 when a file cannot be written, 2 on
// misuse.
int RunSchemaCommand(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err);

extern const char* const kSchemaToolsUsage;

}  // namespace app
