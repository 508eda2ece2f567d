#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/forms/accessible.h"

namespace kx::atspi {

inline constexpr std::string_view kAccessiblePrefix = "/org/a11y/atspi/accessible";
inline constexpr std::string_view kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr std::string_view kNullPath = "/org/a11y/atspi/null";

// The object paths the bridge hands out. An object gets a number the first
// time it is named and keeps it while it lives (numbers are never reused). The
// children of an object that manages its descendants (a table's headers and
// cells) are not numbered: their path is the parent's number and the child's
// index, and they are made again from the parent when asked for, so a table
// of any size costs nothing here until a cell is named.
class ObjectPaths {
 public:
  explicit ObjectPaths(AccessiblePtr root) : m_root(std::move(root)) {}

  const AccessiblePtr& Root() const { return m_root; }
  // The path for the object (kNullPath for nullptr).
  std::string PathOf(const AccessiblePtr& object);
  // The object a path names, or nullptr when it names none (any more).
  AccessiblePtr Resolve(std::string_view path);
  // Lets go of the objects that became defunct.
  void ForgetDefunct();
  std::size_t NumberedCount() const { return m_objects.size(); }

 private:
  std::uint64_t NumberOf(const AccessiblePtr& object);
  static int IndexOfDescendant(const Accessible& child, const AccessiblePtr& parent);

  AccessiblePtr m_root;
  std::unordered_map<const Accessible*, std::uint64_t> m_numbers;
  std::unordered_map<std::uint64_t, AccessiblePtr> m_objects;
  std::uint64_t m_next = 1;
};

}  // namespace kx::atspi
