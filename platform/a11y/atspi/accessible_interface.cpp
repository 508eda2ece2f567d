// org.a11y.atspi.Accessible: what every object answers.
#include <algorithm>

#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

// A table of 100,000 rows has millions of children; a request for all of them
// gets the first ones only (a reader asks a table for cells, not its children).
constexpr int kMaxListedChildren = 4096;

void GetChildren(Call& c) {
  // With 10 children all 10 are listed; with 10,000 only the first 4096 are, so the array can be
  // shorter than the ChildCount property.
  int count = std::min(c.Object.ChildCount(), kMaxListedChildren);
  // The open and close must pair around the loop; each WriteRef in between appends one (so)
  // element to the array.
  Check(sd_bus_message_open_container(c.Reply, 'a', "(so)"), "a(so)");
  for (int i = 0; i < count; ++i) c.WriteRef(c.Object.Child(i));
  Check(sd_bus_message_close_container(c.Reply), "a(so)");
}

void GetChildAtIndex(Call& c) {
  std::int32_t index = 0;
  c.Read("i", &index);
  c.WriteRef(c.Object.Child(index));
}

void GetIndexInParent(Call& c) {
  c.Write("i", static_cast<std::int32_t>(c.Object.IndexInParent()));
}

void GetApplication(Call& c) {
  // Every object names the same application object, the root of the path table.
  c.WriteRef(c.Context.Paths().Root());
}

void GetAttributes(Call& c) {
  Check(sd_bus_message_open_container(c.Reply, 'a', "{ss}"), "a{ss}");
  // The array holds this one pair for every object.
  c.Write("{ss}", "toolkit", kToolkitName);
  Check(sd_bus_message_close_container(c.Reply), "a{ss}");
}

void GetInterfaces(Call& c) {
  Check(sd_bus_message_open_container(c.Reply, 'a', "s"), "as");
  // Lists the name of each interface whose Has predicate accepts this object.
  for (const Interface* i : AllInterfaces()) {
    if (i->Has(c.Object)) c.WriteString(i->Name);
  }
  Check(sd_bus_message_close_container(c.Reply), "as");
}

void GetRole(Call& c) {
  c.Write("u", RoleOf(c.Object.Role()).Number);
}

void GetRoleName(Call& c) {
  c.Write("s", RoleOf(c.Object.Role()).Name);
}

void GetState(Call& c) {
  // The states travel as two 32-bit bit words; "au" takes the element count 2 followed by the
  // elements.
  std::array<std::uint32_t, 2> words = StateWords(c.Object.States());
  c.Write("au", 2, words[0], words[1]);
}

void GetRelationSet(Call& c) {
  // Containers nest as array, struct, inner array, and are closed innermost first; a relation with
  // no targets still writes its number and an empty array.
  Check(sd_bus_message_open_container(c.Reply, 'a', "(ua(so))"), "a(ua(so))");
  for (const AccessibleRelation& relation : c.Object.Relations()) {
    Check(sd_bus_message_open_container(c.Reply, 'r', "ua(so)"), "(ua(so))");
    c.Write("u", RelationNumber(relation.Type));
    Check(sd_bus_message_open_container(c.Reply, 'a', "(so)"), "a(so)");
    for (const AccessiblePtr& target : relation.Targets) c.WriteRef(target);
    Check(sd_bus_message_close_container(c.Reply), "a(so)");
    Check(sd_bus_message_close_container(c.Reply), "(ua(so))");
  }
  Check(sd_bus_message_close_container(c.Reply), "a(ua(so))");
}

void WriteName(Call& c) {
  c.WriteString(c.Object.Name());
}
void WriteDescription(Call& c) {
  c.WriteString(c.Object.Description());
}
void WriteParent(Call& c) {
  // Only the root's parent lies outside our tree: it is the registry's socket that the context
  // holds; every other object refers to its model parent.
  if (c.Self == c.Context.Paths().Root()) {
    c.Write("(so)", c.Context.ParentBusName().c_str(), c.Context.ParentPath().c_str());
  } else {
    c.WriteRef(c.Object.Parent());
  }
}
void WriteChildCount(Call& c) {
  c.Write("i", static_cast<std::int32_t>(c.Object.ChildCount()));
}
void WriteLocale(Call& c) {
  // Every object reports this one locale.
  c.Write("s", "C.UTF-8");
}
void WriteAccessibleId(Call& c) {
  // Every object reports an empty id.
  c.Write("s", "");
}

// The Has predicate for this interface, so every object exposes it.
bool Always(Accessible&) {
  return true;
}

// Each entry gives the member name, its input and output signatures and its handler;
// GetLocalizedRoleName shares GetRoleName's handler and so answers the same name.
constexpr Method kMethods[] = {
    {"GetChildren", "", "a(so)", GetChildren},
    {"GetChildAtIndex", "i", "(so)", GetChildAtIndex},
    {"GetIndexInParent", "", "i", GetIndexInParent},
    {"GetApplication", "", "(so)", GetApplication},
    {"GetAttributes", "", "a{ss}", GetAttributes},
    {"GetInterfaces", "", "as", GetInterfaces},
    {"GetRole", "", "u", GetRole},
    {"GetRoleName", "", "s", GetRoleName},
    {"GetLocalizedRoleName", "", "s", GetRoleName},
    {"GetState", "", "au", GetState},
    {"GetRelationSet", "", "a(ua(so))", GetRelationSet},
};
// Each property has its signature and the function that writes its value into the reply.
constexpr Property kProperties[] = {
    {"Name", "s", WriteName},        {"Description", "s", WriteDescription},
    {"Parent", "(so)", WriteParent}, {"ChildCount", "i", WriteChildCount},
    {"Locale", "s", WriteLocale},    {"AccessibleId", "s", WriteAccessibleId},
};

}  // namespace

const Interface& AccessibleInterface() {
  // Built once, on the first call, and shared by all later callers.
  static const Interface kInterface{"org.a11y.atspi.Accessible", Always, kMethods, kProperties};
  return kInterface;
}

}  // namespace kx::atspi
