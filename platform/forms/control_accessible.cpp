/*
 * Builds accessible objects over controls. ControlAccessible works out role, name, states,
 * extents, parent, children and label relations from the live control on every call, holding only
 * the control pointer. FormAccessible changes role and states for forms and places the frame's
 * parts before the controls among its children. A label relation is followed forwards through
 * AccessibleLabel, and backwards by searching the owner's components for controls that point at
 * the label.
 */
#include "platform/forms/control_accessible.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/window/api.h"

namespace kx {

namespace {

bool WindowShown(TWinControl& control) {
  // A window counts as shown only with a handle, a window system and a visible window.
  return control.HandleAllocated() && WindowSystemExists() &&
         WindowSystem().IsWindowVisible(control.Handle());
}

// The controls whose AccessibleLabel is label, among its owner's components.
std::vector<TControl*> ControlsNamedBy(const TControl& label) {
  std::vector<TControl*> named;
  // Only components of the same owner are searched, so a labelled control owned elsewhere is not
  // found.
  if (!label.Owner()) return named;
  for (TComponent* component : label.Owner()->Components()) {
    auto* control = dynamic_cast<TControl*>(component);
    // Controls being destroyed are left out, so a relation never names one.
    if (control && control->AccessibleLabel() == &label && !control->Destroying())
      named.push_back(control);
  }
  return named;
}

}  // namespace

AccessibleRole ControlAccessible::GetRole() const {
  // The role follows the dynamic type alone.
  return dynamic_cast<TWinControl*>(&Subject()) ? AccessibleRole::Panel : AccessibleRole::Filler;
}

std::string ControlAccessible::GetName() const {
  const TControl* label = Subject().AccessibleLabel();
  // When a label is set, its caption is used even if it is empty.
  return StripHotkey(label ? label->Caption() : Subject().Caption());
}

std::string ControlAccessible::GetDescription() const {
  return Subject().Hint;
}

bool ControlAccessible::ControlShowing() const {
  const TControl* control = &Subject();
  // Walks from the control up to its top-level ancestor, failing at the first hidden control. A
  // visible edit on a hidden panel, for example, is not showing.
  while (control->Parent()) {
    if (!control->Visible()) return false;
    control = control->Parent();
  }
  auto* top = dynamic_cast<TWinControl*>(const_cast<TControl*>(control));
  // The top-level control must be visible, windowed and on a shown window.
  return control->Visible() && top && WindowShown(*top);
}

bool ControlAccessible::ControlEnabled() const {
  // The walk includes the control itself.
  for (const TControl* control = &Subject(); control; control = control->Parent()) {
    if (!control->Enabled()) return false;
  }
  return true;
}

AccessibleStateSet ControlAccessible::GetStates() const {
  AccessibleStateSet states;
  bool enabled = ControlEnabled();
  // Enabled and Sensitive are always set together.
  states.Set(AccessibleState::Enabled, enabled).Set(AccessibleState::Sensitive, enabled);
  states.Set(AccessibleState::Visible, Subject().Visible());
  states.Set(AccessibleState::Showing, ControlShowing());
  if (auto* windowed = dynamic_cast<TWinControl*>(&Subject())) {
    // Focus is read only from an existing window; no handle is created for it.
    bool keyboard = windowed->HandleAllocated() && windowed->Focused();
    // A windowed control that is not a tab stop still reports Focusable while it holds the focus.
    states.Set(AccessibleState::Focusable, windowed->TabStop || keyboard);
    // An open menu has the reader's focus, though the window system keeps it here.
    states.Set(AccessibleState::Focused, keyboard && !Screen().Accessibility().MenuOpen());
  }
  // The hint shows as a tool tip, which the description repeats.
  states.Set(AccessibleState::HasToolTip, Subject().ShowHint && !Subject().Hint.empty() &&
                                              (!HasApplication() || Application().ShowHint));
  return states;
}

bool ControlAccessible::TakeFocus() {
  auto* windowed = dynamic_cast<TWinControl*>(&Subject());
  // A control that keeps out of the keyboard's way (a skinned button that
  // cannot be focused) says so in its states, and refuses here as to a click.
  if (!windowed || !windowed->CanFocus() || !GetStates().Has(AccessibleState::Focusable))
    return false;
  windowed->SetFocus();
  // Reports whether the focus actually arrived, since the window system can still decline it.
  return windowed->Focused();
}

TRect ControlAccessible::GetExtents() const {
  TControl& control = Subject();
  if (auto* windowed = dynamic_cast<TWinControl*>(&control);
      windowed && windowed->HandleAllocated() && WindowSystemExists()) {
    // A windowed control with a window uses the window system's rectangle.
    return WindowSystem().GetWindowRect(windowed->Handle());
  }
  // A control without a parent returns its bounds as they are, with no screen conversion.
  if (!control.Parent()) return control.BoundsRect();
  // Otherwise the top-left corner is converted through the parent, and the size comes from the
  // control.
  TPoint origin = control.Parent()->ClientToScreen(control.BoundsRect().TopLeft());
  return TRect::FromSize(origin.X, origin.Y, control.Width(), control.Height());
}

AccessiblePtr ControlAccessible::GetParent() const {
  if (TWinControl* parent = Subject().Parent()) return parent->GetAccessible();
  // A top-level control's parent is the accessibility root.
  return Screen().Accessibility().Root();
}

std::vector<TControl*> ControlAccessible::ChildControls() const {
  std::vector<TControl*> children;
  if (auto* windowed = dynamic_cast<TWinControl*>(&Subject())) {
    for (TControl* control : windowed->Controls()) {
      // Hidden and dying children are skipped, so child indexes refer to this filtered list and
      // shift when visibility changes.
      if (control->Visible() && !control->Destroying()) children.push_back(control);
    }
  }
  return children;
}

int ControlAccessible::GetChildCount() const {
  return static_cast<int>(ChildControls().size());
}

AccessiblePtr ControlAccessible::GetChild(int index) {
  // An index outside the list throws std::out_of_range from at().
  return ChildControls().at(static_cast<std::size_t>(index))->GetAccessible();
}

std::vector<AccessibleRelation> ControlAccessible::GetRelations() const {
  std::vector<AccessibleRelation> relations;
  if (TControl* label = Subject().AccessibleLabel()) {
    // LabelledBy has a single target; LabelFor below gathers every control this one names into one
    // relation.
    relations.push_back({AccessibleRelationType::LabelledBy, {label->GetAccessible()}});
  }
  std::vector<TControl*> named = ControlsNamedBy(Subject());
  if (!named.empty()) {
    AccessibleRelation labelFor{AccessibleRelationType::LabelFor, {}};
    for (TControl* control : named) labelFor.Targets.push_back(control->GetAccessible());
    relations.push_back(std::move(labelFor));
  }
  return relations;
}

FormAccessible::FormAccessible(TCustomForm& form) : ControlAccessible(form) {}

TCustomForm& FormAccessible::Form() const {
  // The static_cast holds because the constructor only accepts a TCustomForm.
  return static_cast<TCustomForm&>(Subject());
}

AccessibleRole FormAccessible::GetRole() const {
  return Form().BorderStyle == TFormBorderStyle::bsDialog ? AccessibleRole::Dialog
                                                          : AccessibleRole::Frame;
}

AccessibleStateSet FormAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  // A form is never focusable or focused itself; it reports Active instead, and not while a menu
  // is open.
  states.Set(AccessibleState::Focusable, false).Set(AccessibleState::Focused, false);
  states.Set(AccessibleState::Active,
             Form().HandleAllocated() && Form().Active() && !Screen().Accessibility().MenuOpen());
  // Only the two sizeable border styles count as resizable.
  states.Set(AccessibleState::Resizable, Form().BorderStyle == TFormBorderStyle::bsSizeable ||
                                             Form().BorderStyle == TFormBorderStyle::bsSizeToolWin);
  return states;
}

int FormAccessible::GetChildCount() const {
  AccessibleFrameParts* parts = Form().FrameAccessibleParts();
  // With 3 frame parts and 2 visible controls the count is 5.
  return (parts ? parts->PartCount() : 0) + ControlAccessible::GetChildCount();
}

AccessiblePtr FormAccessible::GetChild(int index) {
  AccessibleFrameParts* parts = Form().FrameAccessibleParts();
  int partCount = parts ? parts->PartCount() : 0;
  // Indexes below the part count are frame parts. The rest are shifted down to control indexes:
  // index 3 with 3 parts gives control 0.
  if (index < partCount) return parts->Part(index);
  return ControlAccessible::GetChild(index - partCount);
}

}  // namespace kx
