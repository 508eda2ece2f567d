/*
 * Gathers the twelve interface descriptors into one list, built on first use, whose order is used
 * wherever interfaces are enumerated. FindInterface looks an interface up by name and then asks
 * whether the given object has it.
 */
#include "platform/a11y/atspi/interfaces.h"

#include <array>

namespace kx::atspi {

std::span<const Interface* const> AllInterfaces() {
  static const std::array<const Interface*, 12> kAll{
      &AccessibleInterface(), &ApplicationInterface(), &ComponentInterface(),
      &ActionInterface(),     &TextInterface(),        &EditableTextInterface(),
      &ValueInterface(),      &TableInterface(),       &TableCellInterface(),
      &SelectionInterface(),  &CollectionInterface(),  &HyperlinkInterface(),
  };
  return kAll;
}

const Interface* FindInterface(Accessible& object, std::string_view name) {
  for (const Interface* i : AllInterfaces()) {
    // The first entry with a matching name decides the result. If the object lacks that interface,
    // the search stops with nullptr.
    if (i->Name == name) return i->Has(object) ? i : nullptr;
  }
  return nullptr;
}

}  // namespace kx::atspi
