/*
 * Reads a UI template from JSON, checks it and builds its nodes as GameObjects. Load makes two
 * passes over the file: ReadNames checks and gathers the node names, then ReadNode turns each node
 * into a Node whose components are held as makers produced by the registered kinds. Build replays
 * that tree onto a root object, first creating the objects and then running the makers.
 * UiTemplateKinds holds the component kinds, actions and sprite sets that reading looks up, so
 * they must be registered before Load. Outside Emscripten builds it can also describe them as a
 * JSON schema.
 */
#include "engine/ui/ui_template.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

const char* const kNodeFields[] = {"name", "active", "rect", "children"};

bool IsNodeField(const std::string& key) {
    return std::find(std::begin(kNodeFields), std::end(kNodeFields), key) != std::end(kNodeFields);
}

// A child's values, with errors named after the node ("TopBar.rect.size").
JsonAsset NodeAsset(const std::string& file, const Json& json, const std::string& name) {
    return JsonAsset(file, json, name.empty() ? "" : name + ".");
}

// Containers inside containers, counted without recursion: the reader copies and walks the
// tree recursively, so a file nested thousands deep would overflow the stack before any other
// check. A screen is a few nodes deep, each node three levels of JSON.
constexpr int kMaxNesting = 128;

// Keeps its own stack of values still to visit, with the root at depth 1, so depth costs heap
// rather than call stack. Only containers count: with limit 2, [[1]] passes and [[[]]] does not.
bool NestedDeeperThan(const Json& json, int limit) {
    std::vector<std::pair<const Json*, int>> open{{&json, 1}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_array() && !value->is_object()) continue;
        if (depth > limit) return true;
        for (const Json& child : *value) open.emplace_back(&child, depth + 1);
        for (const auto& [key, child] : value->items()) open.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace

GameObject* UiBuilt::Find(const std::string& name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

// --- loading helpers ---------------------------------------------------------------------

int UiTemplateLoad::SpriteOf(const Json& v, const FieldPlace& at, const std::string& key) const {
    std::string name;
    Text{}.Read(v, name, at, key);
    int id = SpriteAtlas::Get().Find(name);
    if (id < 0) at.Fail(key, "no sprite named \"" + name + "\"");
    return id;
}

std::vector<std::string> UiTemplateLoad::SpriteSetOf(const Json& v, const FieldPlace& at,
                                                     const std::string& key) const {
    if (v.is_string()) {
        auto it = kinds_.sprite_sets_.find(v.get<std::string>());
        if (it == kinds_.sprite_sets_.end())
            at.Fail(key, "no sprite set named \"" + v.get<std::string>() + "\"");
        return it->second;
    }
    std::vector<std::string> sprites;
    List<Text>{}.Read(v, sprites, at, key);
    for (size_t i = 0; i < sprites.size(); ++i)
        if (SpriteAtlas::Get().Find(sprites[i]) < 0)
            at.Fail(EntryKey(key, i), "no sprite named \"" + sprites[i] + "\"");
    return sprites;
}

UiEventMaker UiTemplateLoad::EventOf(const Json& v, const FieldPlace& at,
                                     const std::string& key) const {
    if (!v.is_array()) at.Fail(key, "expected a list");
    std::vector<UiActionMaker> actions;
    for (size_t i = 0; i < v.size(); ++i) {
        const FieldPlace place = at.Inside(EntryKey(key, i));
        if (!v[i].is_object()) at.Fail(EntryKey(key, i), "expected an object");
        const Json* named = v[i].find("do");
        if (!named) place.Fail("do", "missing");
        std::string name;
        Text{}.Read(*named, name, place, "do");
        auto it = kinds_.actions_.find(name);
        if (it == kinds_.actions_.end()) place.Fail("do", "unknown action \"" + name + "\"");
        // The action's reader sees its own values only.
        Json values = v[i];
        values.erase("do");
        actions.push_back(
            it->second.read(JsonAsset(place.path(), std::move(values), place.prefix()), *this));
    }
    if (actions.empty()) return {};
    // Names and values are settled now, at load; the makers run when an event is filled, and get
    // the node and the built screen then. The list is captured by value because the returned
    // function outlives this call.
    return [actions](UiEvent& event, GameObject& node, const UiBuilt& built) {
        for (const UiActionMaker& make : actions) event.AddListener(make(node, built));
    };
}

// --- the codecs that read through the loader ---------------------------------------------

namespace {

const UiTemplateLoad& LoaderOf(const FieldLoad* load, const FieldPlace& at,
                               const std::string& key) {
    const auto* ui = load ? load->As<UiTemplateLoad>() : nullptr;
    if (!ui) at.Fail(key, "read outside a UI template");
    return *ui;
}

Json StringSchema(const char* description) {
    Json s = Json::object();
    s["type"] = "string";
    s["description"] = description;
    return s;
}

}  // namespace

void SpriteRef::Read(const Json& v, int& out, const FieldPlace& at, const std::string& key,
                     const FieldLoad* load) const {
    out = LoaderOf(load, at, key).SpriteOf(v, at, key);
}

Json SpriteRef::Schema() const {
    return StringSchema("the name of a sprite of the atlas");
}

void SpriteSetRef::Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key,
                        const FieldLoad* load) const {
    out = LoaderOf(load, at, key).SpriteSetOf(v, at, key);
}

Json SpriteSetRef::Schema() const {
    Json list = Json::object();
    list["type"] = "array";
    list["items"] = StringSchema("the name of a sprite of the atlas");
    Json s = Json::object();
    s["anyOf"] = Json::array();
    s["anyOf"].push_back(StringSchema("the name of a sprite set (SpriteSets.json)"));
    s["anyOf"].push_back(std::move(list));
    return s;
}

void UiEventRef::Read(const Json& v, UiEventMaker& out, const FieldPlace& at,
                      const std::string& key, const FieldLoad* load) const {
    out = LoaderOf(load, at, key).EventOf(v, at, key);
}

Json UiEventRef::Schema() const {
    // The actions are the template kinds' (UiTemplateKinds::Schema defines them).
    Json s = Json::object();
    s["type"] = "array";
    s["items"] = {{"$ref", "#/$defs/action"}};
    s["description"] = "actions run in list order, each {\"do\": NAME, ...its values}";
    return s;
}

// --- kinds ---------------------------------------------------------------------------------

void UiTemplateKinds::AddKind(std::string key, TypeId type, ComponentReader reader,
                              PartsSchema schema, decltype(DocOf(nullptr)) doc) {
    // Adding a key again replaces the earlier kind, and the new one goes to the end of the order.
    // The erase must come before key is moved from below, as the lambda compares with it by
    // reference.
    auto same = [&](const Kind& k) { return k.key == key; };
    std::erase_if(kinds_, same);
#ifdef __EMSCRIPTEN__
    (void)doc;
    kinds_.push_back({std::move(key), type, std::move(reader), schema});
#else
    kinds_.push_back({std::move(key), type, std::move(reader), schema, doc});
#endif
}

void UiTemplateKinds::AddActionKind(std::string name, ActionReader reader, PartsSchema schema) {
    actions_[std::move(name)] = {std::move(reader), schema};
}

#ifndef __EMSCRIPTEN__
// Joins the parts into one object schema: properties are pooled, a later part winning on an equal
// key, and the required lists are strung together. The parts' own additionalProperties is dropped
// and set once for the whole, since a part closed to unknown keys would refuse those of the
// others.
Json UiTemplateKinds::MergedSchema(std::vector<Json> parts) {
    Json s = Json::object();
    s["type"] = "object";
    s["properties"] = Json::object();
    Json required = Json::array();
    for (Json& part : parts) {
        for (const auto& [key, value] : part["properties"].items()) s["properties"][key] = value;
        if (const Json* r = part.find("required"))
            for (const Json& key : *r) required.push_back(key);
    }
    if (required.size() > 0) s["required"] = std::move(required);
    s["additionalProperties"] = false;
    return s;
}

Json UiTemplate::RectSchema() {
    Json s = SchemaOf<RectValues>();
    // The reader refuses anchor beside anchorMin or anchorMax.
    s["dependentSchemas"]["anchor"]["properties"] = {{"anchorMin", false}, {"anchorMax", false}};
    s["description"] = "where the node sits in its parent; without one it fills its parent";
    return s;
}

// Describes a whole template file. The root and the nested nodes share one builder and differ in
// the name, which only nested nodes must have. The children entry points at $defs/node, whose own
// children point there again, so one definition covers any depth. Each kind adds its key beside
// the node's fields, matching what ReadNode accepts.
Json UiTemplateKinds::Schema() const {
    auto node = [&](bool isRoot) {
        Json properties = Json::object();
        properties["name"] = {{"type", "string"},
                              {"description", isRoot ? "the screen's name (the root's is optional)"
                                                     : "the node's name, unique in the file"}};
        if (!isRoot) properties["name"]["minLength"] = 1;
        properties["active"] = {{"type", "boolean"},
                                {"description", "false: the node starts hidden"}};
        properties["rect"] = UiTemplate::RectSchema();
        properties["children"] = {{"type", "array"},
                                  {"items", {{"$ref", "#/$defs/node"}}},
                                  {"description", "the nodes inside this one, drawn in order"}};
        for (const Kind& k : kinds_) {
            properties[k.key] = k.schema();
            if (k.doc) properties[k.key]["description"] = k.doc;
        }
        Json s = Json::object();
        s["type"] = "object";
        s["properties"] = std::move(properties);
        if (!isRoot) s["required"] = Json::array({"name"});
        s["additionalProperties"] = false;
        return s;
    };
    Json branches = Json::array();
    for (const auto& [name, action] : actions_) {
        Json s = action.schema();
        s["properties"]["do"] = {{"const", name}, {"description", "the action's name"}};
        // The action's own required list is copied behind "do" before the assignment below
        // replaces it. Each branch pins "do" to a different name, so at most one can match under
        // oneOf.
        Json required = Json::array({"do"});
        if (const Json* r = s.find("required"))
            for (const Json& key : *r) required.push_back(key);
        s["required"] = std::move(required);
        branches.push_back(std::move(s));
    }
    Json s = node(true);
    s["$defs"]["node"] = node(false);
    s["$defs"]["action"] = {{"oneOf", std::move(branches)}};
    return s;
}
#endif

void UiTemplateKinds::AddSpriteSet(std::string name, std::vector<std::string> sprites) {
    sprite_sets_[std::move(name)] = std::move(sprites);
}

// --- the template --------------------------------------------------------------------------

void UiTemplate::ReadNames(const JsonAsset& at, bool isRoot, UiTemplateLoad& load) {
    // This pass covers the whole tree before ReadNode starts, so names_ is complete when the
    // component and action readers are handed the loader.
    std::string name;
    if (!isRoot && !at.Has("name")) at.Fail("name", "missing");
    at.Read("name", name);
    if (!isRoot && name.empty()) at.Fail("name", "must not be empty");
    if (!name.empty() && !load.names_.insert(name).second)
        at.Fail("name", "\"" + name + "\" names two nodes");
    JsonAsset self = NodeAsset(at.path(), at.json(), name);
    for (const JsonAsset& child : self.Children("children")) ReadNames(child, false, load);
}

// Turns one JSON node and its subtree into a Node. The steps are name, unknown-key check,
// rectangle, component values, children. Component values are parsed once here, and the kind's
// reader returns the maker that Build later runs for each screen.
UiTemplate::Node UiTemplate::ReadNode(const JsonAsset& raw, bool isRoot,
                                      const UiTemplateKinds& kinds, const UiTemplateLoad& load) {
    Node node;
    raw.Read("name", node.name);
    // From here on errors start with the node's name instead of its path through the children
    // lists; an unnamed root keeps the file's own place.
    const JsonAsset at =
        isRoot && node.name.empty() ? raw : NodeAsset(raw.path(), raw.json(), node.name);
    // A misspelt key has to be refused here: the loop over the kinds below asks only for keys it
    // knows and would pass over it in silence.
    for (const Json::Member& member : at.json().items()) {
        const std::string& key = member.first;
        bool known = IsNodeField(key) ||
                     std::any_of(kinds.kinds_.begin(), kinds.kinds_.end(),
                                 [&](const UiTemplateKinds::Kind& k) { return k.key == key; });
        if (!known) at.Fail(key, "unknown field");
    }
    at.Read("active", node.active);

    const JsonAsset rect = at.Child("rect");
    if (rect.Has("anchor") && (rect.Has("anchorMin") || rect.Has("anchorMax")))
        rect.Fail("anchor", "give either anchor or anchorMin and anchorMax");
    // Once any anchor is given, the fill-the-parent default no longer applies and a missing side
    // falls back to the centre: anchorMin (0, 0) alone gives anchorMax (0.5, 0.5). This must
    // precede ReadValues, which writes the given values over it.
    if (rect.Has("anchor") || rect.Has("anchorMin") || rect.Has("anchorMax"))
        node.rect.anchorMin = node.rect.anchorMax = glm::vec2(0.5f);
    load.ReadValues(rect, node.rect);
    if (rect.Has("anchor")) node.rect.anchorMin = node.rect.anchorMax = node.rect.anchor;

    // Goes by the kinds and not by the file's keys, so a node's components are added in the order
    // the kinds were registered, however the file lists them.
    for (const UiTemplateKinds::Kind& kind : kinds.kinds_) {
        if (!at.Has(kind.key)) continue;
        JsonAsset values = at.Child(kind.key);
        node.components.push_back({kind.key, kind.type, kind.read(values, load)});
    }
    for (const JsonAsset& child : at.Children("children"))
        node.children.push_back(ReadNode(child, false, kinds, load));
    return node;
}

std::shared_ptr<const UiTemplate> UiTemplate::Load(const JsonAsset& file,
                                                   const UiTemplateKinds& kinds) {
    if (NestedDeeperThan(file.json(), kMaxNesting))
        throw AssetError(file.path(), "",
                         "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // The loader lives only until Load returns. Makers outlive it, so they must copy what they
    // need from it and keep no reference to it.
    UiTemplateLoad load(file.path(), kinds);
    ReadNames(file, true, load);
    auto made = std::make_shared<UiTemplate>();
    made->file_ = file.path();
    made->root_ = ReadNode(file, true, kinds, load);
    return made;
}

// Depth first, the node itself included. An empty name matches an unnamed root, which is why
// RequireType also tests for an empty name.
const UiTemplate::Node* UiTemplate::FindNode(const Node& node, const std::string& name) const {
    if (node.name == name) return &node;
    for (const Node& child : node.children)
        if (const Node* found = FindNode(child, name)) return found;
    return nullptr;
}

void UiTemplate::RequireType(const std::string& name, TypeId type) const {
    const Node* node = FindNode(root_, name);
    if (!node || name.empty())
        throw AssetError(file_, name, "the screen needs a node of this name");
    // CreateObjects leaves every node with these, so no component entry in the template is needed
    // for them.
    if (type == TypeIdOf<GameObject>() || type == TypeIdOf<RectTransform>() ||
        type == TypeIdOf<Transform>())
        return;
    for (const ComponentDef& c : node->components)
        if (IsTypeOrBase(c.type, type)) return;
    throw AssetError(file_, name, "this node lacks a component the screen needs");
}

// Makes the objects of a node's subtree, parents before children, and lists each with its node in
// made; components are left to Build. Load's nesting check bounds the recursion.
void UiTemplate::CreateObjects(const Node& node, GameObject& object, UiBuilt& built,
                               std::vector<std::pair<const Node*, GameObject*>>& made) {
    // The root is filed under its name in the template, while the GameObject passed to Build keeps
    // its own.
    if (!node.name.empty()) built.nodes_[node.name] = &object;
    made.emplace_back(&node, &object);
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) rt = object.AddComponent<RectTransform>();
    rt->anchorMin = node.rect.anchorMin;
    rt->anchorMax = node.rect.anchorMax;
    rt->pivot = node.rect.pivot;
    rt->sizeDelta = node.rect.size;
    rt->anchoredPosition = node.rect.position;
    object.transform()->SetLocalScale({node.rect.scale, 1.0f});
    object.transform()->SetLocalEulerAngles({0.0f, 0.0f, node.rect.rotation});
    for (const Node& child : node.children) {
        GameObject* go = object.scene()->CreateGameObject(child.name, object.transform());
        if (!child.active) go->SetActive(false);
        CreateObjects(child, *go, built, made);
    }
}

UiBuilt UiTemplate::Build(GameObject& root) const {
    UiBuilt built;
    built.root_ = &root;
    std::vector<std::pair<const Node*, GameObject*>> made;
    CreateObjects(root_, root, built, made);
    // Done before the components are made, as CreateObjects does for the other nodes, so they are
    // added to objects whose active state is already set.
    if (!root_.active) root.SetActive(false);
    // A second pass, because a maker may look up any node through built, including one that comes
    // later in the file. The node pointers stay valid as the template is not changed during Build.
    for (const auto& [node, object] : made)
        for (const ComponentDef& c : node->components) c.make(*object, built);
    return built;
}

}  // namespace engine
