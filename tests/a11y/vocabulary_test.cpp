/*
 * Checks the table that maps the toolkit's roles and states to the protocol's numbers and names,
 * and the splitter that cuts a type signature into its complete types. RoleOf answers a role's
 * number and name, StateWords packs a set of states into two 32-bit words, StateEventName gives
 * the name a state change is sent under, and CompleteTypes yields one piece per complete type.
 */
#include "platform/a11y/atspi/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/a11y/atspi/introspection.h"

namespace kx::atspi {
namespace {

TEST(VocabularyTest, RolesHaveTheProtocolsNumbersAndNames) {
  EXPECT_EQ(RoleOf(AccessibleRole::Application).Number, 75u);
  EXPECT_EQ(RoleOf(AccessibleRole::Frame).Number, 23u);
  EXPECT_EQ(RoleOf(AccessibleRole::PushButton).Number, 43u);
  EXPECT_EQ(RoleOf(AccessibleRole::CheckBox).Number, 7u);
  EXPECT_EQ(RoleOf(AccessibleRole::PageTabList).Number, 38u);
  EXPECT_EQ(RoleOf(AccessibleRole::Text).Number, 61u);
  EXPECT_EQ(RoleOf(AccessibleRole::PasswordText).Number, 40u);
  EXPECT_EQ(RoleOf(AccessibleRole::Table).Number, 55u);
  EXPECT_EQ(RoleOf(AccessibleRole::TableCell).Number, 56u);
  EXPECT_STREQ(RoleOf(AccessibleRole::ColumnHeader).Name, "table column header");
  EXPECT_STREQ(RoleOf(AccessibleRole::Link).Name, "link");
  // Each role from the first enumerator up to ScrollBar must have its own number; insert's second
  // member is false on a repeat, and the message names the role that collides.
  std::set<std::uint32_t> numbers;
  for (int r = 0; r <= static_cast<int>(AccessibleRole::ScrollBar); ++r) {
    RoleInfo info = RoleOf(static_cast<AccessibleRole>(r));
    EXPECT_TRUE(numbers.insert(info.Number).second) << "role " << r << " shares its number";
  }
}

TEST(VocabularyTest, EveryStateIsItsOwnBitInTheTwoWords) {
  std::array<std::uint32_t, 2> words =
      StateWords({AccessibleState::Focused, AccessibleState::ReadOnly});
  // A state numbered n lands in word n / 32 at bit n % 32: Focused is bit 12 of the first word,
  // and ReadOnly, 43, is bit 11 of the second.
  EXPECT_EQ(words[0], 1u << 12);
  EXPECT_EQ(words[1], 1u << (43 - 32));
  std::set<std::string> names;
  // Count_ only bounds the loop; each state below it alone must set exactly one bit across both
  // words and have an event name no other state shares.
  for (int s = 0; s < static_cast<int>(AccessibleState::Count_); ++s) {
    auto state = static_cast<AccessibleState>(s);
    words = StateWords(AccessibleStateSet{state});
    EXPECT_EQ(__builtin_popcount(words[0]) + __builtin_popcount(words[1]), 1) << "state " << s;
    EXPECT_TRUE(names.insert(StateEventName(state)).second) << StateEventName(state);
  }
  // The empty set packs to two zero words.
  EXPECT_EQ(StateWords({}), (std::array<std::uint32_t, 2>{0, 0}));
  EXPECT_STREQ(StateEventName(AccessibleState::Checked), "checked");
  EXPECT_EQ(StateWords({AccessibleState::HasToolTip})[0], 1u << 13);
  // The event name is hyphenated at the word boundary, so it is not the enumerator's name merely
  // lowercased.
  EXPECT_STREQ(StateEventName(AccessibleState::HasToolTip), "has-tooltip");
}

TEST(VocabularyTest, SignaturesSplitIntoCompleteTypes) {
  // Each piece is copied into a std::string so the results compare by value.
  auto split = [](std::string_view s) {
    std::vector<std::string> out;
    for (std::string_view t : CompleteTypes(s)) out.emplace_back(t);
    return out;
  };
  EXPECT_EQ(split("iu"), (std::vector<std::string>{"i", "u"}));
  // A container and everything inside it count as one type: a dictionary array, a struct, and an
  // array of structs that nest further structs.
  EXPECT_EQ(split("a{ss}ii"), (std::vector<std::string>{"a{ss}", "i", "i"}));
  EXPECT_EQ(split("(so)a(ua(so))"), (std::vector<std::string>{"(so)", "a(ua(so))"}));
  EXPECT_EQ(split(""), std::vector<std::string>{});
  EXPECT_EQ(split("i(so"), std::vector<std::string>{"i"});  // a malformed rest is left out
  // A lone array mark has no element type, so it is incomplete and nothing is yielded.
  EXPECT_EQ(split("a"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kx::atspi
