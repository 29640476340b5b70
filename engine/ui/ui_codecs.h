// Codecs (engine/platform/records/record_fields.h) for values of a UI template that name something the
// template's loader knows: a sprite of the atlas, a sprite set, a designer event's actions.
// Each reads through the loader (engine::UiTemplateLoad) handed to the field list's reader, so
// a component's header can list its designer fields without the template builder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/records/record_fields.h"

namespace engine {

class GameObject;
class UiBuilt;
class UiEvent;

// Adds a designer event's actions, in list order.
using UiEventMaker = std::function<void(UiEvent& event, GameObject& node, const UiBuilt& built)>;

// The name of a sprite of the atlas; the value is its id, -1 when absent.
struct SpriteRef {
    using Value = int;
    void Read(const Json& v, int& out, const FieldPlace& at, const std::string& key,
              const FieldLoad* load) const;
    void Check(int, const FieldPlace&, const std::string&) const {}
    Json Schema() const;
};

// A sprite set's name or a list of sprite names.
struct SpriteSetRef {
    using Value = std::vector<std::string>;
    void Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key,
              const FieldLoad* load) const;
    void Check(const Value&, const FieldPlace&, const std::string&) const {}
    Json Schema() const;
};

// A designer event: a list of actions, each {"do": NAME, ...its values}.
struct UiEventRef {
    using Value = UiEventMaker;
    void Read(const Json& v, UiEventMaker& out, const FieldPlace& at, const std::string& key,
              const FieldLoad* load) const;
    void Check(const UiEventMaker&, const FieldPlace&, const std::string&) const {}
    Json Schema() const;
};

}  // namespace engine
