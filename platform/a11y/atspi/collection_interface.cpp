// org.a11y.atspi.Collection: a reader's search of a window for the objects
// that match a rule (their roles, states, interfaces and attributes), as its
// structural navigation jumps to the next table or button.
#include <strings.h>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

// How a rule's set is matched against an object.
enum class MatchType : std::int32_t { Invalid = 0, All = 1, Any = 2, None = 3, Empty = 4 };
enum class SortOrder : std::uint32_t {
  Invalid = 0,
  Canonical = 1,
  Flow = 2,
  Tab = 3,
  ReverseCanonical = 4,
  ReverseFlow = 5,
  ReverseTab = 6
};
enum class TreeTraversal : std::uint32_t { RestrictChildren = 0, RestrictSibling = 1, InOrder = 2 };

// A search stops after this many objects, so that a runaway tree cannot hold the loop.
constexpr std::size_t kMaxVisited = 20'000;

struct MatchRule {
  std::vector<std::uint32_t> States;  // bit words
  MatchType StateMatch = MatchType::Invalid;
  std::vector<std::pair<std::string, std::string>> Attributes;
  MatchType AttributeMatch = MatchType::Invalid;
  std::vector<std::uint32_t> Roles;  // bit words of role numbers
  MatchType RoleMatch = MatchType::Invalid;
  std::vector<std::string> Interfaces;
  MatchType InterfaceMatch = MatchType::Invalid;
  bool Invert = false;
};

std::vector<std::uint32_t> ReadWords(Call& c) {
  std::vector<std::uint32_t> words;
  Check(sd_bus_message_enter_container(c.Message, 'a', "i"), "ai");
  std::int32_t word = 0;
  while (sd_bus_message_read(c.Message, "i", &word) > 0)
    words.push_back(static_cast<std::uint32_t>(word));
  Check(sd_bus_message_exit_container(c.Message), "ai");
  return words;
}

MatchType ReadMatchType(Call& c) {
  std::int32_t type = 0;
  c.Read("i", &type);
  return static_cast<MatchType>(type);
}

MatchRule ReadRule(Call& c) {
  MatchRule rule;
  Check(sd_bus_message_enter_container(c.Message, 'r', "aiia{ss}iaiiasib"), "rule");
  rule.States = ReadWords(c);
  rule.StateMatch = ReadMatchType(c);
  Check(sd_bus_message_enter_container(c.Message, 'a', "{ss}"), "a{ss}");
  const char* key = nullptr;
  const char* value = nullptr;
  while (sd_bus_message_read(c.Message, "{ss}", &key, &value) > 0)
    rule.Attributes.emplace_back(key, value);
  Check(sd_bus_message_exit_container(c.Message), "a{ss}");
  rule.AttributeMatch = ReadMatchType(c);
  rule.Roles = ReadWords(c);
  rule.RoleMatch = ReadMatchType(c);
  Check(sd_bus_message_enter_container(c.Message, 'a', "s"), "as");
  const char* name = nullptr;
  while (sd_bus_message_read(c.Message, "s", &name) > 0) rule.Interfaces.emplace_back(name);
  Check(sd_bus_message_exit_container(c.Message), "as");
  rule.InterfaceMatch = ReadMatchType(c);
  int invert = 0;
  c.Read("b", &invert);
  rule.Invert = invert != 0;
  Check(sd_bus_message_exit_container(c.Message), "rule");
  return rule;
}

// How many of the wanted items the object has, of how many are wanted.
bool Matches(MatchType type, std::size_t wanted, std::size_t had) {
  switch (type) {
    case MatchType::All:
      return had == wanted;
    case MatchType::Any:
      return wanted == 0 || had > 0;
    case MatchType::None:
      return had == 0;
    case MatchType::Empty:
      return wanted == 0;
    case MatchType::Invalid:
      return true;
  }
  return true;
}

std::size_t Bits(const std::vector<std::uint32_t>& words) {
  std::size_t count = 0;
  for (std::uint32_t w : words) count += static_cast<std::size_t>(std::popcount(w));
  return count;
}

bool StatesMatch(const MatchRule& rule, Accessible& object) {
  std::array<std::uint32_t, 2> has = StateWords(object.States());
  std::vector<std::uint32_t> common;
  for (std::size_t i = 0; i < rule.States.size(); ++i)
    common.push_back(i < has.size() ? rule.States[i] & has[i] : 0);
  return Matches(rule.StateMatch, Bits(rule.States), Bits(common));
}

bool RolesMatch(const MatchRule& rule, Accessible& object) {
  std::uint32_t role = RoleOf(object.Role()).Number;
  std::size_t wanted = Bits(rule.Roles);
  bool listed = role / 32 < rule.Roles.size() && (rule.Roles[role / 32] >> (role % 32)) & 1u;
  // All: the object's role is the one role wanted.
  if (rule.RoleMatch == MatchType::All) return wanted == 0 || (wanted == 1 && listed);
  return Matches(rule.RoleMatch, wanted, listed ? 1 : 0);
}

// Interfaces are named in full ("org.a11y.atspi.Table") or by their last part ("Table").
bool HasInterfaceNamed(Accessible& object, const std::string& name) {
  for (const Interface* i : AllInterfaces()) {
    std::string_view full = i->Name;
    std::string_view last = full.substr(full.rfind('.') + 1);
    bool same =
        (full.size() == name.size() && strncasecmp(full.data(), name.c_str(), full.size()) == 0) ||
        (last.size() == name.size() && strncasecmp(last.data(), name.c_str(), last.size()) == 0);
    if (same) return i->Has(object);
  }
  return false;
}

bool InterfacesMatch(const MatchRule& rule, Accessible& object) {
  std::size_t had = static_cast<std::size_t>(
      std::count_if(rule.Interfaces.begin(), rule.Interfaces.end(),
                    [&](const std::string& name) { return HasInterfaceNamed(object, name); }));
  return Matches(rule.InterfaceMatch, rule.Interfaces.size(), had);
}

// Every object answers the one attribute "toolkit".
bool AttributesMatch(const MatchRule& rule) {
  std::size_t had = static_cast<std::size_t>(
      std::count_if(rule.Attributes.begin(), rule.Attributes.end(), [](const auto& attribute) {
        return attribute.first == "toolkit" && attribute.second == kToolkitName;
      }));
  return Matches(rule.AttributeMatch, rule.Attributes.size(), had);
}

bool RuleMatches(const MatchRule& rule, Accessible& object) {
  bool matched = StatesMatch(rule, object) && RolesMatch(rule, object) &&
                 InterfacesMatch(rule, object) && AttributesMatch(rule);
  return matched != rule.Invert;
}

// The descendants of root depth first, each before its children. The cells of
// an object that makes its children on request (a table) are not walked: a
// reader finds the table and asks it for its cells.
void Walk(const AccessiblePtr& root, std::vector<AccessiblePtr>& out) {
  if (root->States().Has(AccessibleState::ManagesDescendants)) return;
  for (int i = 0; i < root->ChildCount() && out.size() < kMaxVisited; ++i) {
    AccessiblePtr child = root->Child(i);
    if (!child) continue;
    out.push_back(child);
    Walk(child, out);
  }
}

bool Reversed(std::uint32_t sortBy) {
  auto order = static_cast<SortOrder>(sortBy);
  return order == SortOrder::ReverseCanonical || order == SortOrder::ReverseFlow ||
         order == SortOrder::ReverseTab;
}

// The matching objects among candidates in the order asked for, at most count (0: all).
void WriteMatches(Call& c, const MatchRule& rule, std::vector<AccessiblePtr> candidates,
                  std::uint32_t sortBy, std::int32_t count) {
  if (Reversed(sortBy)) std::reverse(candidates.begin(), candidates.end());
  Check(sd_bus_message_open_container(c.Reply, 'a', "(so)"), "a(so)");
  std::int32_t written = 0;
  for (const AccessiblePtr& object : candidates) {
    if (count > 0 && written >= count) break;
    if (!RuleMatches(rule, *object)) continue;
    c.WriteRef(object);
    ++written;
  }
  Check(sd_bus_message_close_container(c.Reply), "a(so)");
}

void GetMatches(Call& c) {
  MatchRule rule = ReadRule(c);
  std::uint32_t sortBy = 0;
  std::int32_t count = 0;
  int traverse = 0;
  c.Read("uib", &sortBy, &count, &traverse);
  std::vector<AccessiblePtr> all;
  Walk(c.Self, all);
  WriteMatches(c, rule, std::move(all), sortBy, count);
}

AccessiblePtr ReadCurrent(Call& c) {
  const char* path = nullptr;
  c.Read("o", &path);
  AccessiblePtr current = c.Context.Paths().Resolve(path ? path : "");
  if (!current) throw CallError(SD_BUS_ERROR_INVALID_ARGS, "the current object is not there");
  return current;
}

// The position of current in the walk, or the end when it is not in it.
std::size_t PlaceOf(const std::vector<AccessiblePtr>& all, const AccessiblePtr& current) {
  return static_cast<std::size_t>(std::find(all.begin(), all.end(), current) - all.begin());
}

bool Within(const AccessiblePtr& object, const AccessiblePtr& ancestor) {
  for (AccessiblePtr at = object; at; at = at->Parent()) {
    if (at == ancestor) return true;
  }
  return false;
}

// The objects after current: its descendants, its later siblings, or all
// that follow it in the walk, as the traversal says.
void GetMatchesFrom(Call& c) {
  AccessiblePtr current = ReadCurrent(c);
  MatchRule rule = ReadRule(c);
  std::uint32_t sortBy = 0;
  std::uint32_t tree = 0;
  std::int32_t count = 0;
  int traverse = 0;
  c.Read("uuib", &sortBy, &tree, &count, &traverse);
  std::vector<AccessiblePtr> candidates;
  auto traversal = static_cast<TreeTraversal>(tree);
  if (traversal == TreeTraversal::RestrictChildren) {
    Walk(current, candidates);
  } else if (traversal == TreeTraversal::RestrictSibling) {
    AccessiblePtr parent = current->Parent();
    for (int i = current->IndexInParent() + 1; parent && i < parent->ChildCount(); ++i) {
      if (AccessiblePtr sibling = parent->Child(i)) candidates.push_back(sibling);
    }
  } else {
    std::vector<AccessiblePtr> all;
    Walk(c.Self, all);
    std::size_t at = PlaceOf(all, current);
    if (at < all.size()) candidates.assign(all.begin() + static_cast<long>(at) + 1, all.end());
  }
  WriteMatches(c, rule, std::move(candidates), sortBy, count);
}

// The objects before current in the walk; limited to the subtree of current's
// parent when the scope is limited.
void GetMatchesTo(Call& c) {
  AccessiblePtr current = ReadCurrent(c);
  MatchRule rule = ReadRule(c);
  std::uint32_t sortBy = 0;
  std::uint32_t tree = 0;
  int limitScope = 0;
  std::int32_t count = 0;
  int traverse = 0;
  c.Read("uubib", &sortBy, &tree, &limitScope, &count, &traverse);
  std::vector<AccessiblePtr> all;
  Walk(c.Self, all);
  std::size_t at = std::min(PlaceOf(all, current), all.size());
  std::vector<AccessiblePtr> candidates(all.begin(), all.begin() + static_cast<long>(at));
  if (limitScope) {
    AccessiblePtr parent = current->Parent();
    std::erase_if(candidates, [&](const AccessiblePtr& o) { return !Within(o, parent); });
  }
  WriteMatches(c, rule, std::move(candidates), sortBy, count);
}

void GetActiveDescendant(Call& c) {
  c.WriteRef(nullptr);
}

// The application and its top-level windows can be searched.
bool HasCollection(Accessible& object) {
  switch (object.Role()) {
    case AccessibleRole::Application:
    case AccessibleRole::Frame:
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert:
    case AccessibleRole::Window:
      return true;
    default:
      return false;
  }
}

constexpr Method kMethods[] = {
    {"GetMatches", "(aiia{ss}iaiiasib)uib", "a(so)", GetMatches},
    {"GetMatchesFrom", "o(aiia{ss}iaiiasib)uuib", "a(so)", GetMatchesFrom},
    {"GetMatchesTo", "o(aiia{ss}iaiiasib)uubib", "a(so)", GetMatchesTo},
    {"GetActiveDescendant", "", "(so)", GetActiveDescendant},
};

}  // namespace

const Interface& CollectionInterface() {
  static const Interface kInterface{"org.a11y.atspi.Collection", HasCollection, kMethods, {}};
  return kInterface;
}

}  // namespace kx::atspi
