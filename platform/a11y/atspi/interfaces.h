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
const Interface& CollectionInterface();
const Interface& HyperlinkInterface();

// Where (0, 0) of a coordinate kind of the protocol is on the screen for the
// object of the call: the screen's corner, its top-level window's or its
// parent's; an unknown kind is an error of the caller.
TPoint OriginFor(Call& c, std::uint32_t coordType);
// The origin for a box of the object: OriginFor, except that a box that is not
// on the screen (empty: a cell scrolled out of view) stays the empty box in
// every coordinate kind instead of becoming the empty box less an origin.
TPoint OriginForBox(Call& c, const TRect& box, std::uint32_t coordType);

// Every interface an object may have, in the order GetInterfaces lists them.
std::span<const Interface* const> AllInterfaces();
// The interface of that name the object has, or nullptr.
const Interface* FindInterface(Accessible& object, std::string_view name);

}  // namespace kx::atspi
