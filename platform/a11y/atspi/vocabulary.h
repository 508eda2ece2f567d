#pragma once

#include <array>
#include <cstdint>

#include "platform/forms/accessible.h"

namespace kx::atspi {

// The toolkit the objects name as theirs (attribute "toolkit", the application's ToolkitName).
inline constexpr const char* kToolkitName = "Kestrix";

// The numbers and names the desktop's accessibility protocol gives the
// model's roles, states and relations.
struct RoleInfo {
  std::uint32_t Number;
  const char* Name;
};
RoleInfo RoleOf(AccessibleRole role);

// The state set as the protocol's two 32-bit words (bit n of word n / 32).
std::array<std::uint32_t, 2> StateWords(const AccessibleStateSet& states);
// The state's name in a StateChanged event ("focused", "checked" …).
const char* StateEventName(AccessibleState state);

std::uint32_t RelationNumber(AccessibleRelationType type);

// Coordinate kinds of Component and Text requests.
enum class CoordType : std::uint32_t { Screen = 0, Window = 1, Parent = 2 };

}  // namespace kx::atspi
