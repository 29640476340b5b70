// Readable names of plain types from their mangled `type_info` names, without the C++
// demangler (which costs the web build 15 KB): builtins, classes and enums, nested or in an
// anonymous namespace. Anything else (templates, functions) reads as "" and callers fall back.
#pragma once

#include <string>
#include <typeinfo>

namespace game::detail {

// "game::GameState" for "N4game9GameStateE"; "" for names this does not cover.
std::string SimpleDemangle(const char* mangled);

// The class name without its namespace, e.g. "GameManager" for game::GameManager.
std::string BareTypeName(const std::type_info& type);

}  // namespace game::detail
