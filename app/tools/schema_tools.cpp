#include "app/tools/schema_tools.h"

#include <filesystem>

#include "app/recipes/dice_tray_values.h"
#include "app/recipes/keyboard_focus_look.h"
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_record.h"
#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/level_so.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/sounds_configuration.h"
#include "game/services/services_settings.h"

namespace app {

const char* const kSchemaToolsUsage =
    "  schema [--out DIR]                    JSON Schemas of the designer files and their field\n"
    "                                        reference: DIR/schemas/*.schema.json, DIR/fields.md\n";

namespace {

constexpr const char* kUsage = "usage: dicetower-tools schema [--out DIR]\n";

template <class T>
engine::Json Schema() {
    return engine::SchemaOf<T>();
}

engine::Json SpriteSetsSchema() {
    engine::Json names = engine::Json::object();
    names["type"] = "array";
    names["items"] = {{"type", "string"}, {"description", "the name of a sprite of the atlas"}};
    engine::Json s = engine::Json::object();
    s["type"] = "object";
    s["additionalProperties"] = std::move(names);
    s["description"] = "each key names a sprite set a label may use (its spriteSet)";
    return s;
}

// A language's string table (engine/text/text_table.h reads it).
engine::Json TextsSchema() {
    auto text = [](const char* doc) {
        return engine::Json{{"type", "string"}, {"description", doc}};
    };
    engine::Json props = engine::Json::object();
    props["name"] = text("the language's own name, shown in the settings (\"Deutsch\")");
    props["digitGroup"] =
        text("what goes between groups of three digits: \",\", \".\", \"\\u202F\"");
    props["groupFrom"] = {
        {"type", "integer"},
        {"minimum", 1},
        {"maximum", 20},
        {"description", "the fewest digits a number has for its digits to be grouped"}};
    engine::Json texts = engine::Json::object();
    texts["type"] = "object";
    texts["additionalProperties"] = text("a text; {name} marks are filled by the game");
    texts["description"] = "the texts by key; a key English lacks is never shown";
    props["texts"] = std::move(texts);
    engine::Json s = engine::Json::object();
    s["type"] = "object";
    s["properties"] = std::move(props);
    s["required"] = engine::Json::array({"name", "texts"});
    s["additionalProperties"] = false;
    return s;
}

// "integer from 1 to 200", "one of FullFloor, TwoLeft, ..." and so on, from a property schema.
std::string TypeText(const engine::Json& s) {
    auto number = [](const engine::Json& v) {
        if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
        std::string t = engine::Json(v.get<double>()).dump();
        return t;
    };
    auto bounds = [&](const engine::Json& s) {
        std::string text;
        const engine::Json* lo = s.find("minimum");
        const engine::Json* ex = s.find("exclusiveMinimum");
        const engine::Json* hi = s.find("maximum");
        const bool huge = hi && hi->is_number_integer() && hi->get<int64_t>() >= INT32_MAX;
        const bool tiny = lo && lo->is_number_integer() && lo->get<int64_t>() <= INT32_MIN;
        if (lo && !tiny && hi && !huge) return " from " + number(*lo) + " to " + number(*hi);
        if (lo && !tiny) text += " at least " + number(*lo);
        if (ex) text += " above " + number(*ex);
        if (hi && !huge) text += (text.empty() ? " at most " : ", at most ") + number(*hi);
        return text;
    };
    if (const engine::Json* names = s.find("enum")) {
        std::string text = "one of ";
        const size_t shown = names->size() > 8 ? 4 : names->size();
        for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + (*names)[i].get<std::string>();
        if (shown < names->size()) text += ", ... (" + std::to_string(names->size()) + " names)";
        return text;
    }
    if (s.contains("anyOf") && s.contains("description") &&
        s["description"].get<std::string>().find("#RRGGBB") != std::string::npos)
        return "colour";
    if (const engine::Json* ref = s.find("$ref")) {
        const std::string to = ref->get<std::string>();
        return to.substr(to.rfind('/') + 1);  // "#/$defs/node": node
    }
    const engine::Json* type = s.find("type");
    if (const engine::Json* any = s.find("anyOf"); any && !type) {
        std::string text;
        for (const engine::Json& one : *any) text += (text.empty() ? "" : " or ") + TypeText(one);
        return text;
    }
    if (!type) return "any";
    const std::string t = type->is_string() ? type->get<std::string>() : "value";
    if (t == "integer") return "whole number" + bounds(s);
    if (t == "number") return "number" + bounds(s);
    if (t == "boolean") return "true or false";
    if (t == "string") return s.contains("minLength") ? "text, not empty" : "text";
    if (t == "null") return "null";
    if (t == "object") return "object";
    if (t == "array") {
        const engine::Json& items = s["items"];
        std::string text;
        const engine::Json* min = s.find("minItems");
        const engine::Json* max = s.find("maxItems");
        if (min && max && *min == *max)
            text = std::to_string(min->get<int64_t>()) + " of: ";
        else
            text = "list of ";
        text += TypeText(items);
        if (max && !(min && *min == *max) && max->get<int64_t>() < engine::kMaxListEntries)
            text += ", at most " + std::to_string(max->get<int64_t>());
        return text;
    }
    return t;
}

std::string Escaped(std::string text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

void FieldRows(const engine::Json& object, const std::string& prefix, std::string& out) {
    const engine::Json* properties = object.find("properties");
    if (!properties) return;
    const engine::Json* required = object.find("required");
    for (const auto& item : properties->items()) {
        const std::string& key = item.first;
        const engine::Json& property = item.second;
        const bool isRequired =
            required && std::any_of(required->begin(), required->end(),
                                    [&](const engine::Json& k) { return k == engine::Json(key); });
        const engine::Json* doc = property.find("description");
        out += "| `" + prefix + key + "` | " + Escaped(TypeText(property)) +
               (isRequired ? ", **required**" : "") + " | " +
               Escaped(doc ? doc->get<std::string>() : "") + " |\n";
        if (property.contains("properties")) FieldRows(property, prefix + key + ".", out);
        if (const engine::Json* items = property.find("items"))
            if (items->contains("properties")) FieldRows(*items, prefix + key + "[].", out);
    }
}

}  // namespace

const std::vector<DesignerFileKind>& DesignerFileKinds() {
    static const std::vector<DesignerFileKind> kinds = {
        {"level", "Resources/Levels/*.json", "A level", &Schema<game::LevelSO>},
        {"levels", "Resources/_Configuration/Levels.json", "The level list",
         &Schema<game::LevelsConfiguration>},
        {"gameplay", "Resources/_Configuration/Gameplay.json", "Gameplay tuning",
         &Schema<game::GameplayConfiguration>},
        {"assets", "Resources/_Configuration/Assets.json", "Templates and block looks",
         &Schema<game::AssetsConfiguration>},
        {"gui", "Resources/_Configuration/GUI.json", "Screens and interface settings",
         &Schema<game::GUIConfiguration>},
        {"sounds", "Resources/_Configuration/Sounds.json", "Sounds and music",
         &Schema<game::SoundsConfiguration>},
        {"audio", "Resources/_Configuration/Audio.json", "Clip lists by sound index",
         &Schema<game::AudioConfiguration>},
        {"editor", "Resources/_Configuration/Editor.json", "The designer tools' own values",
         &Schema<game::EditorConfiguration>},
        {"physics-layers", "Resources/_Configuration/PhysicsLayers.json",
         "Physics layers and the ground", &Schema<game::PhysicsLayersConfiguration>},
        {"services", "Resources/_Configuration/Services.json", "Outside services' keys",
         &Schema<game::ServicesSettings>},
        {"tower", "Resources/Templates/Tower.json", "The tower template's values",
         &TowerValuesSchema},
        {"block", "Resources/Templates/Block.json", "The block template's values",
         &BlockValuesSchema},
        {"chest", "Resources/Templates/Chest.json", "The chest template's values",
         &ChestValuesSchema},
        {"dice-tray", "Resources/Templates/DiceTray.json", "The dice tray, box, camera and dice",
         &Schema<DiceTrayValues>},
        {"sprite-sets", "Resources/Templates/SpriteSets.json", "Sprite sets of the labels",
         &SpriteSetsSchema},
        {"keyboard-focus", "Resources/Templates/KeyboardFocus.json",
         "The keyboard focus frame", &Schema<KeyboardFocusLook>},
        {"texts", "Resources/Texts/*.json", "A language's texts", &TextsSchema},
        {"screen", "Resources/Templates/*Screen.json", "The screens' UI templates",
         &ScreenTemplateSchema},
    };
    return kinds;
}

engine::Json SchemaDocument(const DesignerFileKind& kind) {
    engine::Json body = kind.schema();
    engine::Json doc = engine::Json::object();
    doc["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    doc["$id"] = std::string("https://dicetower.example/schemas/") + kind.name + ".schema.json";
    doc["title"] = kind.title;
    doc["description"] = std::string("assets/") + kind.files +
                         " (made by dicetower-tools schema from the readers' field lists)";
    for (const auto& [key, value] : body.items())
        if (key != "description" || !doc.contains(key)) doc[key] = value;
    return doc;
}

std::string FieldReference() {
    std::string out =
        "# Designer files: the field reference\n\n"
        "Made by `dicetower-tools schema --out docs` from the field lists the game reads its\n"
        "files with (the same lists make `docs/schemas/`, which `.vscode/settings.json` maps\n"
        "to the files for an editor's checks and completion). Do not edit by hand: a test\n"
        "compares this file with what the tool writes.\n";
    for (const DesignerFileKind& kind : DesignerFileKinds()) {
        out += "\n## " + std::string(kind.title) + ": `assets/" + kind.files + "`\n\n";
        const engine::Json schema = kind.schema();
        if (!schema.contains("properties")) {
            const engine::Json* doc = schema.find("description");
            out += (doc ? doc->get<std::string>() : std::string()) + "\n";
            continue;
        }
        out += "| field | value | meaning |\n|---|---|---|\n";
        FieldRows(schema, "", out);
        // A template's actions: each {"do": NAME, ...} of an event's list.
        if (const engine::Json* actions = schema.find("$defs");
            actions && actions->contains("action")) {
            out +=
                "\nActions of an event's list, each `{\"do\": NAME, ...its values}`:\n\n"
                "| action | value | meaning |\n|---|---|---|\n";
            for (const engine::Json& action : (*actions)["action"]["oneOf"]) {
                engine::Json values = action;
                const std::string name = values["properties"]["do"]["const"].get<std::string>();
                values["properties"].erase("do");
                if (values["properties"].empty()) out += "| `" + name + "` | | no values |\n";
                FieldRows(values, name + ".", out);
            }
        }
    }
    return out;
}

int RunSchemaCommand(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err) {
    std::filesystem::path dir = "docs";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            out << kUsage
                << "Writes a JSON Schema (draft 2020-12) of every kind of designer file to\n"
                   "DIR/schemas/<kind>.schema.json and the field reference to DIR/fields.md,\n"
                   "both made from the field lists the game reads the files with. DIR: docs.\n";
            return 0;
        }
        if (args[i] == "--out" && i + 1 < args.size() && !args[i + 1].empty()) {
            dir = std::string(args[++i]);
        } else {
            err << "dicetower-tools: schema: "
                << (args[i] == "--out" ? std::string("--out needs a DIR")
                                       : "unexpected \"" + std::string(args[i]) + "\"")
                << "\n"
                << kUsage;
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir / "schemas", ec);
    auto write = [&](const std::filesystem::path& file, const std::string& text) {
        if (engine::WriteFileAtomically(file, text)) return true;
        err << "dicetower-tools: schema: cannot write " << file.string() << "\n";
        return false;
    };
    for (const DesignerFileKind& kind : DesignerFileKinds())
        if (!write(dir / "schemas" / (std::string(kind.name) + ".schema.json"),
                   SchemaDocument(kind).dump(2) + "\n"))
            return 1;
    if (!write(dir / "fields.md", FieldReference())) return 1;
    out << DesignerFileKinds().size() << " schemas in " << (dir / "schemas").string()
        << ", the field reference in " << (dir / "fields.md").string() << "\n";
    return 0;
}

}  // namespace app
