// org.a11y.atspi.Action: what a user can do with an object.
#include "platform/a11y/atspi/interfaces.h"

namespace kx::atspi {

namespace {

int ReadIndex(Call& c) {
  std::int32_t index = 0;
  c.Read("i", &index);
  return index;
}

// The action runs after the requests are answered: pressing LOGIN may open a
// message box with a modal loop of its own, and the bus must stay served.
void DoAction(Call& c) {
  int index = ReadIndex(c);
  bool possible = index >= 0 && index < c.Object.ActionCount() &&
                  c.Object.States().Has(AccessibleState::Enabled);
  if (possible) {
    AccessiblePtr self = c.Self;
    c.Context.Defer([self, index] { self->DoAction(index); });
  }
  c.Write("b", possible ? 1 : 0);
}

void GetName(Call& c) {
  c.WriteString(c.Object.ActionName(ReadIndex(c)));
}

void GetKeyBinding(Call& c) {
  c.WriteString(c.Object.ActionKeyBinding(ReadIndex(c)));
}

void GetDescription(Call& c) {
  c.WriteString(c.Object.ActionDescription(ReadIndex(c)));
}

void GetActions(Call& c) {
  Check(sd_bus_message_open_container(c.Reply, 'a', "(sss)"), "a(sss)");
  for (int i = 0; i < c.Object.ActionCount(); ++i) {
    std::string name = c.Object.ActionName(i);
    std::string description = c.Object.ActionDescription(i);
    std::string keys = c.Object.ActionKeyBinding(i);
    c.Write("(sss)", name.c_str(), description.c_str(), keys.c_str());
  }
  Check(sd_bus_message_close_container(c.Reply), "a(sss)");
}

void WriteNActions(Call& c) {
  c.Write("i", static_cast<std::int32_t>(c.Object.ActionCount()));
}

bool HasActions(Accessible& object) {
  return object.ActionCount() > 0;
}

constexpr Method kMethods[] = {
    {"DoAction", "i", "b", DoAction},
    {"GetName", "i", "s", GetName},
    {"GetLocalizedName", "i", "s", GetName},
    {"GetKeyBinding", "i", "s", GetKeyBinding},
    {"GetDescription", "i", "s", GetDescription},
    {"GetActions", "", "a(sss)", GetActions},
};
constexpr Property kProperties[] = {
    {"NActions", "i", WriteNActions},
};

}  // namespace

const Interface& ActionInterface() {
  static const Interface kInterface{"org.a11y.atspi.Action", HasActions, kMethods, kProperties};
  return kInterface;
}

}  // namespace kx::atspi
