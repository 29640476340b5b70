// Codecs (engine/platform/records/record_fields.h) for values of a UI template that name something the
// template's loader knows: a sprite of the atlas, a sprite set, a designer event's actions.
// Each reads through the loader (engine::UiTemplateLoad) handed to the field list's reader, so
// a component's header can list its designer fields without the template builder.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/records/record_fields.h"

namespace engine {

// The name of a sprite of the atlas; the value is its id, -1 when absent.
struct SpriteRef {
    using Value = int;
    template <class Load>
    void Read(const Json& v, int& out, const FieldPlace& at, const std::string& key,
              const Load& load) const {
        out = load.SpriteOf(v, at, key);
    }
    void Check(int, const FieldPlace&, const std::string&) const {}
};

// A sprite set's name or a list of sprite names.
struct SpriteSetRef {
    using Value = std::vector<std::string>;
    template <class Load>
    void Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key,
              const Load& load) const {
        out = load.SpriteSetOf(v, at, key);
    }
    void Check(const Value&, const FieldPlace&, const std::string&) const {}
};

// A designer event: a list of actions, each {"do": NAME, ...its values}.
template <class Maker>
struct EventRef {
    using Value = Maker;
    template <class Load>
    void Read(const Json& v, Maker& out, const FieldPlace& at, const std::string& key,
              const Load& load) const {
        out = load.EventOf(v, at, key);
    }
    void Check(const Maker&, const FieldPlace&, const std::string&) const {}
};

}  // namespace engine
