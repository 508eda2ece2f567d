// org.a11y.atspi.Application: the root object's toolkit and the id the registry gives it.
#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

void GetLocale(Call& c) {
  std::uint32_t category = 0;
  // The category is read to consume the argument, but every category gets the same answer.
  c.Read("u", &category);
  c.Write("s", "C.UTF-8");
}

void WriteToolkitName(Call& c) {
  c.Write("s", kToolkitName);
}
void WriteVersion(Call& c) {
  // The version comes from the bridge's options, passed through the context.
  c.WriteString(c.Context.ToolkitVersion());
}
void WriteAtspiVersion(Call& c) {
  c.Write("s", "2.1");
}
void WriteId(Call& c) {
  // The id the registry handed us, as the context stores it.
  c.Write("i", static_cast<std::int32_t>(c.Context.ApplicationId()));
}

bool IsApplication(Accessible& object) {
  // Only the object whose role is Application exposes this interface.
  return object.Role() == AccessibleRole::Application;
}

constexpr Method kMethods[] = {
    {"GetLocale", "u", "s", GetLocale},
};
constexpr Property kProperties[] = {
    {"ToolkitName", "s", WriteToolkitName},
    {"Version", "s", WriteVersion},
    {"AtspiVersion", "s", WriteAtspiVersion},
    {"Id", "i", WriteId},
};

}  // namespace

const Interface& ApplicationInterface() {
  // A function-local static, built on the first call.
  static const Interface kInterface{"org.a11y.atspi.Application", IsApplication, kMethods,
                                    kProperties};
  return kInterface;
}

}  // namespace kx::atspi
