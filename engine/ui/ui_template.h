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
#include <typeindex>
#include <vector>

#include "engine/platform/json_asset.h"
#include "engine/scene/game_object.h"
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
// Adds a designer event's actions, in list order.
using UiEventMaker = std::function<void(UiEvent& event, GameObject& node, const UiBuilt& built)>;

class UiTemplateKinds;

// What a component kind's reader may ask while its template loads.
class UiTemplateLoad {
  public:
    const std::string& file() const { return file_; }
    // Refuses the first key of `at` not in `allowed`.
    static void RefuseUnknownFields(const JsonAsset& at,
                                    std::initializer_list<std::string_view> allowed);
    // A 2D vector: a list of two numbers; `out` is left alone when the key is absent.
    static void ReadVec2(const JsonAsset& at, const std::string& key, glm::vec2& out);
    // at[key] names a node of this template; refused otherwise. Empty when absent.
    std::string ReadNodeName(const JsonAsset& at, const std::string& key) const;
    // at[key] is a list of actions, each {"do": NAME, ...its values}. Absent: no actions.
    UiEventMaker ReadEvent(const JsonAsset& at, const std::string& key) const;
    // at[key] is a sprite set's name or a list of sprite names.
    std::vector<std::string> ReadSpriteSet(const JsonAsset& at, const std::string& key) const;
    // at[key] is the name of a sprite of the atlas; -1 when absent.
    static int ReadSprite(const JsonAsset& at, const std::string& key);

  private:
    friend class UiTemplate;
    UiTemplateLoad(std::string file, const UiTemplateKinds& kinds)
        : file_(std::move(file)), kinds_(kinds) {}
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

    // A node key whose reader adds a component of type T.
    template <class T>
    void Add(std::string key, ComponentReader reader) {
        AddKind(std::move(key), typeid(T), std::move(reader));
    }
    void AddAction(std::string name, ActionReader reader);
    void AddSpriteSet(std::string name, std::vector<std::string> sprites);

  private:
    friend class UiTemplate;
    friend class UiTemplateLoad;
    struct Kind {
        std::string key;
        std::type_index type;
        ComponentReader read;
    };
    void AddKind(std::string key, std::type_index type, ComponentReader reader);
    std::vector<Kind> kinds_;  // in order of adding: the order components are added to a node
    std::map<std::string, ActionReader> actions_;
    std::map<std::string, std::vector<std::string>> sprite_sets_;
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
        RequireType(name, typeid(T));
    }
    // Builds the tree under `root`: the root node's values go to `root` itself, its children
    // become children of it. `root`'s own active flag is left as it was.
    UiBuilt Build(GameObject& root) const;

  private:
    struct RectValues {
        glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, size{0.0f}, position{0.0f};
        glm::vec2 scale{1.0f};
        float rotation = 0.0f;  // degrees about z
    };
    struct ComponentDef {
        std::string key;
        std::type_index type;
        UiComponentMaker make;
    };
    struct Node {
        std::string name;
        bool active = true;
        RectValues rect;
        std::vector<ComponentDef> components;
        std::vector<Node> children;
    };

    void RequireType(const std::string& name, std::type_index type) const;
    // First pass: every node's name, unique, so references can be checked in the second.
    static void ReadNames(const JsonAsset& at, bool isRoot, UiTemplateLoad& load);
    static Node ReadNode(const JsonAsset& at, bool isRoot, const UiTemplateKinds& kinds,
                         const UiTemplateLoad& load);
    static void CreateObjects(const Node& node, GameObject& object, UiBuilt& built,
                              std::vector<std::pair<const Node*, GameObject*>>& made);
    const Node* FindNode(const Node& node, const std::string& name) const;

    std::string file_;
    Node root_;
};

}  // namespace engine
