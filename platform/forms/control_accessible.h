#pragma once

#include <string>
#include <vector>

#include "platform/forms/accessible.h"
#include "platform/forms/forward.h"

namespace kx {

// The accessible object of a control, answering from what every control knows:
// its caption (or the caption of the label that names it), hint, enabling,
// visibility, focus, bounds and visible child controls. Controls with more to
// say derive from it and override CreateAccessible.
class ControlAccessible : public Accessible {
 public:
  explicit ControlAccessible(TControl& control) : m_control(&control) {}
  // The control described; nullptr once the object is defunct.
  TControl* Control() const { return Defunct() ? nullptr : m_control; }

 protected:
  // The control, for the Get… overrides, which run only while it lives.
  TControl& Subject() const { return *m_control; }

  // A windowed control is a panel, a windowless one a filler.
  AccessibleRole GetRole() const override;
  // The labelling control's caption when a label names the control, else the
  // control's own caption, each without its accelerator marks.
  std::string GetName() const override;
  // The hint.
  std::string GetDescription() const override;
  // Enabled and Sensitive when it and every parent are enabled; Visible when
  // it is; Showing when it and every parent are visible on a shown window;
  // Focusable for a windowed tab stop; Focused while it has the focus.
  AccessibleStateSet GetStates() const override;
  // The control's bounds on the screen.
  TRect GetExtents() const override;
  // The parent control's object; a control without a parent: the application.
  AccessiblePtr GetParent() const override;
  int GetChildCount() const override;
  AccessiblePtr GetChild(int index) override;
  // LabelledBy the label naming the control; LabelFor the controls this one names.
  std::vector<AccessibleRelation> GetRelations() const override;
  // A windowed control that can be focused, and says it is focusable, takes the focus.
  bool TakeFocus() override;

  // The child controls the object shows as its children: a windowed control's
  // visible controls in creation order.
  virtual std::vector<TControl*> ChildControls() const;
  // Whether the control, every parent and the window they are on are shown.
  bool ControlShowing() const;
  bool ControlEnabled() const;

 private:
  TControl* m_control;
};

// A form: a frame, or a dialog for the dialog border style, named by its
// caption; Active while it is the active window. Its children are the parts
// its frame shows (AccessibleFrameParts) and then its controls.
class FormAccessible : public ControlAccessible {
 public:
  explicit FormAccessible(TCustomForm& form);

 protected:
  AccessibleRole GetRole() const override;
  AccessibleStateSet GetStates() const override;
  int GetChildCount() const override;
  AccessiblePtr GetChild(int index) override;

 private:
  TCustomForm& Form() const;
};

// Parts that something drawing a form's frame (a skin) shows there besides the
// form's controls: its caption buttons.
class AccessibleFrameParts {
 public:
  virtual ~AccessibleFrameParts() = default;
  virtual int PartCount() const = 0;
  // The part at index (0 … PartCount-1); the same object while the part lives.
  virtual AccessiblePtr Part(int index) = 0;
};

}  // namespace kx
