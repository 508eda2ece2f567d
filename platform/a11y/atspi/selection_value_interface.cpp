// org.a11y.atspi.Selection (the selected tab, row or item of a container) and
// org.a11y.atspi.Value (a number in a range).
#include "platform/a11y/atspi/interfaces.h"

namespace kx::atspi {

namespace {

// Lookups through the Selection interface on an object without a selection become an
// UnknownInterface error reply.
AccessibleSelection& SelectionOf(Call& c) {
  AccessibleSelection* selection = c.Object.GetSelection();
  if (!selection) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object has no selection");
  return *selection;
}

int ReadInt(Call& c) {
  std::int32_t value = 0;
  c.Read("i", &value);
  return value;
}

void GetSelectedChild(Call& c) {
  c.WriteRef(SelectionOf(c).SelectedChild(ReadInt(c)));
}

void SelectChild(Call& c) {
  c.Write("b", SelectionOf(c).SelectChild(ReadInt(c)) ? 1 : 0);
}

void DeselectChild(Call& c) {
  c.Write("b", SelectionOf(c).DeselectChild(ReadInt(c)) ? 1 : 0);
}

// The n-th selected child leaves the selection.
void DeselectSelectedChild(Call& c) {
  AccessibleSelection& s = SelectionOf(c);
  // The argument counts among the selected children. DeselectChild takes an index in the parent,
  // so the child is turned back into that index. When no child is found, the answer is false and
  // DeselectChild is not called.
  AccessiblePtr child = s.SelectedChild(ReadInt(c));
  c.Write("b", child && s.DeselectChild(child->IndexInParent()) ? 1 : 0);
}

void IsChildSelected(Call& c) {
  c.Write("b", SelectionOf(c).IsChildSelected(ReadInt(c)) ? 1 : 0);
}

// One child at a time is selected here, and one always is.
void Refuse(Call& c) {
  c.Write("b", 0);
}

void WriteNSelectedChildren(Call& c) {
  // The count is narrowed to the int32 that the "i" signature needs.
  c.Write("i", static_cast<std::int32_t>(SelectionOf(c).SelectedChildCount()));
}

bool HasSelection(Accessible& object) {
  return object.GetSelection() != nullptr;
}

// Each entry holds the method name, its argument signature, its reply signature and its handler.
// Server::Answer checks the incoming arguments against the second field before it calls the
// handler.
constexpr Method kSelectionMethods[] = {
    {"GetSelectedChild", "i", "(so)", GetSelectedChild},
    {"SelectChild", "i", "b", SelectChild},
    {"DeselectChild", "i", "b", DeselectChild},
    {"DeselectSelectedChild", "i", "b", DeselectSelectedChild},
    {"IsChildSelected", "i", "b", IsChildSelected},
    {"SelectAll", "", "b", Refuse},
    {"ClearSelection", "", "b", Refuse},
};
constexpr Property kSelectionProperties[] = {
    {"NSelectedChildren", "i", WriteNSelectedChildren},
};

AccessibleValue& ValueOf(Call& c) {
  AccessibleValue* value = c.Object.GetValue();
  if (!value) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object has no value");
  return *value;
}

void WriteMinimum(Call& c) {
  c.Write("d", ValueOf(c).Minimum());
}
void WriteMaximum(Call& c) {
  c.Write("d", ValueOf(c).Maximum());
}
void WriteCurrent(Call& c) {
  c.Write("d", ValueOf(c).Current());
}
// The increment is always 1.0, whatever the value's range.
void WriteIncrement(Call& c) {
  c.Write("d", 1.0);
}
void WriteValueText(Call& c) {
  // The value has no text of its own, so the reply is an empty string.
  c.Write("s", "");
}

bool HasValue(Accessible& object) {
  return object.GetValue() != nullptr;
}

// Value has properties only, and its interface is built with an empty method list. Writing
// CurrentValue goes through Server::SetProperty.
constexpr Property kValueProperties[] = {
    {"MinimumValue", "d", WriteMinimum}, {"MaximumValue", "d", WriteMaximum},
    {"CurrentValue", "d", WriteCurrent}, {"MinimumIncrement", "d", WriteIncrement},
    {"Text", "s", WriteValueText},
};

}  // namespace

// The interface is a function-local static: it is built on the first call and then returned by
// reference.
const Interface& SelectionInterface() {
  static const Interface kInterface{"org.a11y.atspi.Selection", HasSelection, kSelectionMethods,
                                    kSelectionProperties};
  return kInterface;
}

const Interface& ValueInterface() {
  static const Interface kInterface{"org.a11y.atspi.Value", HasValue, {}, kValueProperties};
  return kInterface;
}

}  // namespace kx::atspi
