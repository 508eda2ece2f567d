/*
 * Gives accessible objects bus paths and turns paths back into objects. PathOf numbers an object
 * through NumberOf, which fills two maps that ForgetDefunct always empties together. A child of a
 * parent that manages its descendants is named differently: the parent's number (or "root"), an
 * underscore, then the child's index. Resolve splits that name again and asks the parent for the
 * child. The root has its own path, and nullptr maps to the null path.
 */
#include "platform/a11y/atspi/object_paths.h"

#include <charconv>

namespace kx::atspi {

namespace {

bool ManagesDescendants(const AccessiblePtr& object) {
  return object && object->States().Has(AccessibleState::ManagesDescendants);
}

// A decimal number without sign, leading zeros or overflow.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  // Leading zeros are refused, so a number is read from one spelling only: "07" fails while "0"
  // and "7" pass.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must use up the whole text, so "12x" stops at 'x' and is refused; an overflowing
  // value comes back as an error.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ObjectPaths::PathOf(const AccessiblePtr& object) {
  if (!object) return std::string(kNullPath);
  if (object == m_root) return std::string(kRootPath);
  std::string path(kAccessiblePrefix);
  path += '/';
  AccessiblePtr parent = object->Parent();
  // For such a child, only the parent gets a number. Example: the cell at child index 5 of a table
  // numbered 12 is named ".../accessible/12_5".
  if (ManagesDescendants(parent)) {
    int index = IndexOfDescendant(*object, parent);
    // A negative index means the child was not found under the parent, so the object falls back to
    // a number of its own.
    if (index >= 0) {
      path += parent == m_root ? std::string("root") : std::to_string(NumberOf(parent));
      path += '_';
      path += std::to_string(index);
      return path;
    }
  }
  path += std::to_string(NumberOf(object));
  return path;
}

int ObjectPaths::IndexOfDescendant(const Accessible& child, const AccessiblePtr& parent) {
  auto& mutableChild = const_cast<Accessible&>(child);  // the interfaces are asked, not changed
  // For a table cell, the index is the one the parent table gives for the cell's row and column.
  // Other children use their place in the parent.
  if (AccessibleTableCell* cell = mutableChild.GetTableCell()) {
    if (AccessibleTable* table = parent->GetTable())
      return table->ChildIndexOfCell(cell->Row(), cell->Column());
  }
  return child.IndexInParent();
}

std::uint64_t ObjectPaths::NumberOf(const AccessiblePtr& object) {
  // try_emplace stores m_next only for a new pointer, so repeated calls return the same number.
  // m_next only grows, so a number dropped by ForgetDefunct is not handed out again.
  auto [it, added] = m_numbers.try_emplace(object.get(), m_next);
  if (added) {
    m_objects.emplace(m_next, object);
    ++m_next;
  }
  return it->second;
}

AccessiblePtr ObjectPaths::Resolve(std::string_view path) {
  // The root is checked first: its name "root" is not a number.
  if (path == kRootPath) return m_root;
  // The path must be the prefix, a slash and at least one more character.
  if (path.size() <= kAccessiblePrefix.size() + 1 ||
      path.substr(0, kAccessiblePrefix.size()) != kAccessiblePrefix ||
      path[kAccessiblePrefix.size()] != '/')
    return nullptr;
  std::string_view name = path.substr(kAccessiblePrefix.size() + 1);
  std::string_view parentName = name;
  std::string_view childName;
  // Example: "12_5" gives parent "12" and child "5", and "root_3" gives the root's child 3.
  if (std::size_t cut = name.find('_'); cut != std::string_view::npos) {
    parentName = name.substr(0, cut);
    childName = name.substr(cut + 1);
  }
  AccessiblePtr parent;
  if (parentName == "root") {
    parent = m_root;
  } else {
    std::uint64_t number = 0;
    if (!ParseNumber(parentName, number)) return nullptr;
    auto it = m_objects.find(number);
    if (it == m_objects.end()) return nullptr;
    parent = it->second;
  }
  // A name without an underscore names the parent itself. "12_", which has an underscore but no
  // child, names nothing.
  if (childName.empty()) return name.find('_') == std::string_view::npos ? parent : nullptr;
  int index = 0;
  // The parent must still manage its descendants for an indexed child to be made from it.
  if (!ParseNumber(childName, index) || !ManagesDescendants(parent)) return nullptr;
  return parent->Child(index);  // nullptr outside the parent's children
}

void ObjectPaths::ForgetDefunct() {
  // erase returns the next iterator, so the walk goes on. Each defunct object leaves both maps,
  // which keeps them in step.
  for (auto it = m_objects.begin(); it != m_objects.end();) {
    if (it->second->Defunct()) {
      m_numbers.erase(it->second.get());
      it = m_objects.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kx::atspi
