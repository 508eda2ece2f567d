#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/accessible.h"

namespace kx::atspi {

// A D-Bus signature split into its complete types ("iu" → "i", "u").
std::vector<std::string_view> CompleteTypes(std::string_view signature);
// The introspection document of an object: the interfaces it has now.
std::string IntrospectionXml(Accessible& object);

}  // namespace kx::atspi
