#pragma once

#include <span>
#include <string_view>

#include "platform/a11y/atspi/call.h"

namespace kx::atspi {

// One method of an interface: its name, argument and reply signatures and the
// function that answers it.
struct Method {
  std::string_view Name;
  const char* In;
  const char* Out;
  void (*Answer)(Call&);
};

// One property: name, signature and the function that writes its value.
struct Property {
  std::string_view Name;
  const char* Type;
  void (*Write)(Call&);
};

// An interface of the protocol, and whether an object has it.
struct Interface {
  std::string_view Name;
  bool (*Has)(Accessible& object);
  std::span<const Method> Methods;
  std::span<const Property> Properties;
};

const Interface& AccessibleInterface();
const Interface& ApplicationInterface();
const Interface& ComponentInterface();
const Interface& ActionInterface();
const Interface& TextInterface();
const Interface& EditableTextInterface();
const Interface& ValueInterface();
const Interface& TableInterface();
const Interface& TableCellInterface();
const Interface& SelectionInterface();

// Every interface an object may have, in the order GetInterfaces lists them.
std::span<const Interface* const> AllInterfaces();
// The interface of that name the object has, or nullptr.
const Interface* FindInterface(Accessible& object, std::string_view name);

}  // namespace kx::atspi
