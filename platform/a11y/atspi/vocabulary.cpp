/*
 * Maps the model's roles, states and relations to the numbers and names of the accessibility
 * protocol through switch tables. StateOf is the single state table, feeding both StateWords and
 * StateEventName, so each state's bit and name live in one entry. Values that no case lists get a
 * fallback: role 67 "unknown", state bit 0 "invalid" (which StateWords skips) and relation 0.
 */
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

// Pairs a state's bit position in the protocol's state words with its name in StateChanged events.
struct StateInfo {
  std::uint32_t Bit;
  const char* Name;
};

StateInfo StateOf(AccessibleState state) {
  using S = AccessibleState;
  switch (state) {
    case S::Active:
      return {1, "active"};
    case S::Checkable:
      return {41, "checkable"};
    case S::Checked:
      return {4, "checked"};
    case S::Defunct:
      return {6, "defunct"};
    case S::Editable:
      return {7, "editable"};
    case S::Enabled:
      return {8, "enabled"};
    case S::Sensitive:
      return {24, "sensitive"};
    case S::Focusable:
      return {11, "focusable"};
    case S::Focused:
      return {12, "focused"};
    case S::Showing:
      return {25, "showing"};
    case S::Visible:
      return {30, "visible"};
    case S::Selectable:
      return {22, "selectable"};
    case S::Selected:
      return {23, "selected"};
    case S::MultiLine:
      return {17, "multi-line"};
    case S::SingleLine:
      return {26, "single-line"};
    case S::Modal:
      return {16, "modal"};
    case S::Resizable:
      return {21, "resizable"};
    case S::Iconified:
      return {15, "iconified"};
    case S::Pressed:
      return {20, "pressed"};
    case S::ReadOnly:
      return {43, "read-only"};
    case S::SelectableText:
      return {38, "selectable-text"};
    case S::ManagesDescendants:
      return {31, "manages-descendants"};
    case S::HasPopup:
      return {42, "has-popup"};
    case S::HasToolTip:
      return {13, "has-tooltip"};
    case S::Horizontal:
      return {14, "horizontal"};
    case S::Vertical:
      return {29, "vertical"};
    case S::Transient:
      return {28, "transient"};
    // Count_ marks the end of the enumeration and is no state, so it takes the invalid entry.
    case S::Count_:
      break;
  }
  // Bit 0 here means "no bit". No listed state uses 0, so StateWords can skip it safely.
  return {0, "invalid"};
}

}  // namespace

RoleInfo RoleOf(AccessibleRole role) {
  using R = AccessibleRole;
  switch (role) {
    case R::Unknown:
      return {67, "unknown"};
    case R::Application:
      return {75, "application"};
    case R::Frame:
      return {23, "frame"};
    case R::Dialog:
      return {16, "dialog"};
    case R::Alert:
      return {2, "alert"};
    case R::Window:
      return {69, "window"};
    case R::Panel:
      return {39, "panel"};
    case R::Filler:
      return {20, "filler"};
    case R::PushButton:
      return {43, "push button"};
    case R::CheckBox:
      return {7, "check box"};
    case R::RadioButton:
      return {44, "radio button"};
    case R::PageTabList:
      return {38, "page tab list"};
    case R::PageTab:
      return {37, "page tab"};
    case R::Label:
      return {29, "label"};
    case R::Text:
      return {61, "text"};
    case R::PasswordText:
      return {40, "password text"};
    case R::Link:
      return {88, "link"};
    case R::Image:
      return {27, "image"};
    case R::Table:
      return {55, "table"};
    case R::TableCell:
      return {56, "table cell"};
    case R::ColumnHeader:
      return {57, "table column header"};
    case R::Menu:
      return {33, "menu"};
    case R::PopupMenu:
      return {41, "popup menu"};
    case R::MenuItem:
      return {35, "menu item"};
    case R::CheckMenuItem:
      return {8, "check menu item"};
    case R::Separator:
      return {50, "separator"};
    case R::ToolTip:
      return {64, "tool tip"};
    case R::ScrollBar:
      return {48, "scroll bar"};
  }
  // A value outside the listed enumerators, such as one cast from an integer, is reported as the
  // Unknown role.
  return {67, "unknown"};
}

std::array<std::uint32_t, 2> StateWords(const AccessibleStateSet& states) {
  std::array<std::uint32_t, 2> words{0, 0};
  // Walks every enumerator below Count_ and keeps the states the set holds.
  for (int i = 0; i < static_cast<int>(AccessibleState::Count_); ++i) {
    auto state = static_cast<AccessibleState>(i);
    if (!states.Has(state)) continue;
    std::uint32_t bit = StateOf(state).Bit;
    if (bit == 0) continue;
    // The bit divided by 32 picks the word and its remainder picks the bit. For example,
    // Checkable's 41 sets bit 9 of word 1, which is 0x200.
    words[bit / 32] |= 1u << (bit % 32);
  }
  return words;
}

const char* StateEventName(AccessibleState state) {
  return StateOf(state).Name;
}

// Relation types not listed map to 0.
std::uint32_t RelationNumber(AccessibleRelationType type) {
  switch (type) {
    case AccessibleRelationType::LabelFor:
      return 1;
    case AccessibleRelationType::LabelledBy:
      return 2;
  }
  return 0;
}

}  // namespace kx::atspi
