// UiTemplate: a UI object tree described by a JSON file (a screen of the game), checked once
// when it loads and built as often as needed. Every node is an object with a "name" unique in
// the file (the root's is optional), an optional "active" flag, a "rect" (anchors, pivot, size,
// position, scale and rotation about z; without one the node fills its parent), "children",
// and one key per component it carries: "image", "label", "button", "canvasGroup", "canvas",
// "emitter", and what the caller's kinds add. Anything else, a value of the wrong type, an
// unknown sprite, action or ease, or a name no node has is refused with an engine::AssetError
// naming the file and the field ("CoinsText.label.fontSize").
//
//   UiTemplateKinds kinds = UiTemplateKinds::Standard();
//   kinds.Add<Panel>("panel", ReadPanel);
//   auto screen = UiTemplate::Load(JsonAsset::Load(file), kinds);
//   screen->Require<Label>("CoinsText");       // refused now, not when a copy is built
//   UiBuilt built = screen->Build(root);       // under root, which is left as it was (inactive)
//   Label* coins = built.Get<Label>("CoinsText");
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"
#include "engine/platform/system/type_id.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/ui_event.h"

namespace engine {

// The nodes of one built copy, by name. The pointers live for the building call.
class UiBuilt {
  public:
    GameObject& root() const { return *root_; }
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* Get(const std::string& name) const {
        GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

  private:
    friend class UiTemplate;
    GameObject* root_ = nullptr;
    std::map<std::string, GameObject*> nodes_;
};

// Adds a component with its values to a node being built; every node of the copy exists by
// then, so references to other nodes resolve through `built`.
using UiComponentMaker = std::function<void(GameObject& node, const UiBuilt& built)>;
// Makes one action of a designer event for the node that owns the event.
using UiActionMaker = std::function<UiEvent::Action(GameObject& node, const UiBuilt& built)>;

class UiTemplateKinds;

// What a component kind's reader may ask while its template loads.
class UiTemplateLoad : public FieldLoad {
  public:
    const std::string& file() const { return file_; }

    // The values of `at` into each of `parts`, each through its own field list (T::fields):
    // a key no list has, a mistyped value, an unknown sprite, set, action or node is refused;
    // then each part's bounds (and T::CheckRecord). A part's fields that name nodes, sprites or
    // actions read through this loader (engine/ui/ui_codecs.h).
    template <class... Parts>
    void ReadValues(const JsonAsset& at, Parts&... parts) const {
        RefuseUnknownKeys(at.json(), at.place(), {&FieldsOf<Parts>()...});
        (ReadKnownFields(FieldsOf<Parts>(), at.json(), &parts, at.place(), this), ...);
        (CheckFields(FieldsOf<Parts>(), &parts, at.place()), ...);
    }
    // The same for a part read alone.
    template <class T>
    T ReadValues(const JsonAsset& at) const {
        T part{};
        ReadValues(at, part);
        return part;
    }

    // What the codecs ask.
    bool HasNode(const std::string& name) const override { return names_.contains(name); }
    int SpriteOf(const Json& v, const FieldPlace& at, const std::string& key) const;
    std::vector<std::string> SpriteSetOf(const Json& v, const FieldPlace& at,
                                         const std::string& key) const;
    UiEventMaker EventOf(const Json& v, const FieldPlace& at, const std::string& key) const;

  private:
    friend class UiTemplate;
    UiTemplateLoad(std::string file, const UiTemplateKinds& kinds)
        : FieldLoad(TypeIdOf<UiTemplateLoad>()), file_(std::move(file)), kinds_(kinds) {}
    std::string file_;
    const UiTemplateKinds& kinds_;
    std::set<std::string> names_;  // every node name of the file
};

// The component kinds, actions and sprite sets a template may use.
class UiTemplateKinds {
  public:
    using ComponentReader =
        std::function<UiComponentMaker(const JsonAsset& values, const UiTemplateLoad& load)>;
    using ActionReader =
        std::function<UiActionMaker(const JsonAsset& values, const UiTemplateLoad& load)>;

    // The engine's kinds: image, label, button, canvasGroup, canvas, emitter; the actions
    // SetActive {target, value}, PunchScale {target, punch, duration, vibrato, elasticity} and
    // PlayEmitter {target}.
    static UiTemplateKinds Standard();

    // A node key whose reader adds a component of type T, reading its values through the
    // field lists of Parts (the same ReadValues call's parts: they make the key's schema).
    // `doc`: the key's line of meaning in the designer tools (not kept in the page).
    template <class T, class... Parts>
    void Add(std::string key, ComponentReader reader, const char* doc = nullptr) {
        AddKind(std::move(key), TypeIdOf<T>(), std::move(reader), SchemaFor<Parts...>(), DocOf(doc));
    }
    // A node key whose component of type T takes its values from its field list (T::fields):
    // adding a field to T's list is all a new designer value needs.
    template <class T>
    void AddPlain(std::string key, const char* doc = nullptr) {
        Add<T, T>(std::move(key), &ReadPlain<T>, doc);
    }
    // An action whose reader reads its values through the field lists of Parts.
    template <class... Parts>
    void AddAction(std::string name, ActionReader reader) {
        AddActionKind(std::move(name), std::move(reader), SchemaFor<Parts...>());
    }
    void AddSpriteSet(std::string name, std::vector<std::string> sprites);

#ifndef __EMSCRIPTEN__
    // The JSON Schema of a template these kinds read: the node fields, one property per
    // component kind, and "#/$defs/action" with one branch per action (the designer tools';
    // the page has no schemas).
    Json Schema() const;
#endif

  private:
    friend class UiTemplate;
    friend class UiTemplateLoad;
#ifdef __EMSCRIPTEN__
    static constexpr std::nullptr_t DocOf(const char*) {
        return nullptr;
    }
    using PartsSchema = std::nullptr_t;
    template <class... Parts>
    static PartsSchema SchemaFor() {
        return nullptr;
    }
#else
    static constexpr const char* DocOf(const char* doc) {
        return doc;
    }
    // The merged schema of a kind's or an action's parts.
    using PartsSchema = Json (*)();
    template <class... Parts>
    static PartsSchema SchemaFor() {
        return [] { return MergedSchema({SchemaOf<Parts>()...}); };
    }
    static Json MergedSchema(std::vector<Json> parts);
#endif
    // The plain kinds' reader and maker are plain functions and one shared functor, so each
    // kind adds no std::function instantiations of its own.
    struct PlainMaker {
        std::shared_ptr<const void> values;
        void (*add)(const void* values, GameObject& node);
        void operator()(GameObject& node, const UiBuilt&) const { add(values.get(), node); }
    };
    template <class T>
    static UiComponentMaker ReadPlain(const JsonAsset& a, const UiTemplateLoad& load) {
        auto values = std::make_shared<T>();
        load.ReadValues(a, *values);
        return PlainMaker{std::move(values), [](const void* from, GameObject& node) {
                              CopyFields(*static_cast<const T*>(from), *node.AddComponent<T>());
                          }};
    }
    struct Kind {
        std::string key;
        TypeId type;
        ComponentReader read;
        PartsSchema schema;
#ifndef __EMSCRIPTEN__
        const char* doc;
#endif
    };
    struct ActionKind {
        ActionReader read;
        PartsSchema schema;
    };
    void AddKind(std::string key, TypeId type, ComponentReader reader, PartsSchema schema,
                 decltype(DocOf(nullptr)) doc);
    void AddActionKind(std::string name, ActionReader reader, PartsSchema schema);
    std::vector<Kind> kinds_;  // in order of adding: the order components are added to a node
    std::map<std::string, ActionKind> actions_;
    std::map<std::string, std::vector<std::string>> sprite_sets_;
};

// One member of a component bound to a named node of a template: checked once when the
// template loads (a node of that name carrying T), filled on every build. A recipe lists its
// bindings once and uses the list for both.
template <class C>
struct UiNodeBinding {
    template <class T>
    UiNodeBinding(const char* node, Ref<T> C::*member)
        : node(node),
          type(TypeIdOf<T>()),
          member_(reinterpret_cast<AnyMember>(member)),
          fill_(&Fill<T>) {}
    void fill(C& owner, const UiBuilt& built) const { fill_(*this, owner, built); }

    const char* node;
    TypeId type;

  private:
    // The member as one pointer type, turned back by Fill<T>: the bindings of every kind share
    // one layout and add no std::function instantiations.
    using AnyMember = Ref<GameObject> C::*;
    template <class T>
    static void Fill(const UiNodeBinding& b, C& owner, const UiBuilt& built) {
        auto member = reinterpret_cast<Ref<T> C::*>(b.member_);
        if constexpr (std::is_same_v<T, GameObject>)
            owner.*member = built.Find(b.node);
        else
            owner.*member = built.Get<T>(b.node);
    }
    AnyMember member_;
    void (*fill_)(const UiNodeBinding&, C&, const UiBuilt&);
};

class UiTemplate {
  public:
    // Throws AssetError naming the file and the field at fault.
    static std::shared_ptr<const UiTemplate> Load(const JsonAsset& file,
                                                  const UiTemplateKinds& kinds);

    const std::string& file() const { return file_; }
    // Refuses (AssetError) unless a node of this name carries a component of type T (a
    // RectTransform on any node; GameObject asks for the node alone).
    template <class T>
    void Require(const std::string& name) const {
        RequireType(name, TypeIdOf<T>());
    }
    // Every binding's node, as Require does.
    template <class C>
    void Require(const std::vector<UiNodeBinding<C>>& bindings) const {
        for (const UiNodeBinding<C>& b : bindings) RequireType(b.node, b.type);
    }
    // Builds the tree under `root`: the root node's values go to `root` itself, its children
    // become children of it. `root`'s own active flag is left as it was.
    UiBuilt Build(GameObject& root) const;

  private:
    // A node's "rect". "anchor" sets both anchors at once; giving any anchor ends the default
    // stretch over the parent (anchors then default to the centre).
    struct RectValues {
        glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, size{0.0f}, position{0.0f};
        glm::vec2 scale{1.0f};
        float rotation = 0.0f;  // degrees about z
        glm::vec2 anchor{0.5f};

        static constexpr auto fields = std::tuple{
            Field{"anchor", &RectValues::anchor,
                  "both anchors at one point of the parent (0 0 bottom left, 1 1 top right)"},
            Field{"anchorMin", &RectValues::anchorMin,
                  "the parent's point the node's lower left corner follows"},
            Field{"anchorMax", &RectValues::anchorMax,
                  "the parent's point the node's upper right corner follows"},
            Field{"pivot", &RectValues::pivot,
                  "the node's own point that position places and scale and rotation turn about"},
            Field{"size", &RectValues::size,
                  "width and height in canvas units, added to the anchors' span"},
            Field{"position", &RectValues::position,
                  "the pivot's offset from the anchors, in canvas units"},
            Field{"scale", &RectValues::scale, "x and y scale"},
            Field{"rotation", &RectValues::rotation, "degrees about z, anticlockwise"},
        };
    };
    struct ComponentDef {
        std::string key;
        TypeId type;
        UiComponentMaker make;
    };
    struct Node {
        std::string name;
        bool active = true;
        RectValues rect;
        std::vector<ComponentDef> components;
        std::vector<Node> children;
    };

    void RequireType(const std::string& name, TypeId type) const;
    // First pass: every node's name, unique, so references can be checked in the second.
    static void ReadNames(const JsonAsset& at, bool isRoot, UiTemplateLoad& load);
    static Node ReadNode(const JsonAsset& at, bool isRoot, const UiTemplateKinds& kinds,
                         const UiTemplateLoad& load);
    static void CreateObjects(const Node& node, GameObject& object, UiBuilt& built,
                              std::vector<std::pair<const Node*, GameObject*>>& made);
    const Node* FindNode(const Node& node, const std::string& name) const;
#ifndef __EMSCRIPTEN__
    friend class UiTemplateKinds;
    static Json RectSchema();
#endif

    std::string file_;
    Node root_;
};

}  // namespace engine
