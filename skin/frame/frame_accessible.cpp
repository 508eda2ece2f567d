/*
 * Exposes the skinned frame's caption buttons to accessibility readers as child parts of the form.
 * Part builds a CaptionButtonAccessible on demand for each listed button and caches it in
 * m_objects, keyed by the frame's object. Prune uses Holds to detach and drop entries whose
 * objects the frame no longer lists. Around a frame rebuild, ObjectsGoing must run before the old
 * objects are dropped and ReportRebuilt after the new ones are in place. The first captures the
 * old parts with their indices and detaches every cached part; the second raises removal events
 * for those and addition events for the new list.
 */
#include "skin/frame/frame_accessible.h"

#include <algorithm>
#include <utility>

#include "platform/forms/forms.h"
#include "platform/window/api.h"
#include "skin/frame/skin_frame.h"

namespace kx {

namespace {

// The name a caption button has when the skin gives it no hint.
std::string FallbackName(TksStdCommand command) {
  switch (command) {
    case TksStdCommand::cmClose:
      return "Close";
    case TksStdCommand::cmMaximize:
      return "Maximize";
    case TksStdCommand::cmMinimize:
      return "Minimize";
    case TksStdCommand::cmSysMenu:
      return "System menu";
    case TksStdCommand::cmRollUp:
      return "Roll Up";
    case TksStdCommand::cmMinimizeToTray:
      return "Minimize to Tray";
    default:
      return {};
  }
}

// What a caption button's press does, and the key that does the same where
// the program has one.
struct CommandAction {
  const char* Description;
  const char* KeyBinding;
};

CommandAction ActionOf(TksStdCommand command) {
  switch (command) {
    case TksStdCommand::cmClose:
      return {"Closes the window", "<Alt>F4"};
    case TksStdCommand::cmMaximize:
      return {"Maximizes or restores the window", ""};
    case TksStdCommand::cmMinimize:
      return {"Minimizes the window", ""};
    case TksStdCommand::cmSysMenu:
      return {"Opens the window menu", ""};
    case TksStdCommand::cmRollUp:
      return {"Rolls the window up to its caption or down again", ""};
    case TksStdCommand::cmMinimizeToTray:
      return {"Minimizes the window to the tray", ""};
    default:
      return {"", ""};
  }
}

// Holds references to the parts collection and to a frame object that a rebuild can destroy. The
// collection detaches this accessible when its object goes, and DoActionAt checks Holds before
// acting.
class CaptionButtonAccessible : public Accessible {
 public:
  CaptionButtonAccessible(TksFrameAccessibleParts& parts, TksActiveSkinObject& object)
      : m_parts(parts), m_object(object) {}

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::PushButton; }
  std::string GetName() const override {
    return m_object.Hint.empty() ? FallbackName(m_object.Command()) : m_object.Hint;
  }
  AccessibleStateSet GetStates() const override {
    AccessibleStateSet states;
    // Showing needs the button visible and the form itself reported as showing.
    bool showing =
        m_object.Visible && Form().GetAccessible()->States().Has(AccessibleState::Showing);
    states.Set(AccessibleState::Enabled, m_object.Enabled)
        .Set(AccessibleState::Sensitive, m_object.Enabled);
    states.Set(AccessibleState::Visible, m_object.Visible).Set(AccessibleState::Showing, showing);
    states.Set(AccessibleState::HasPopup, m_object.Command() == TksStdCommand::cmSysMenu);
    return states;
  }
  // ObjectRect is relative to the window's top-left corner, frame included, so offsetting it by
  // the window rectangle gives screen coordinates. Without a handle there is no window, and the
  // extents are empty.
  TRect GetExtents() const override {
    if (!Form().HandleAllocated()) return {};
    TRect window = WindowSystem().GetWindowRect(Form().Handle());
    return m_object.ObjectRect.Offset(window.TopLeft());
  }
  AccessiblePtr GetParent() const override { return Form().GetAccessible(); }
  int GetActionCount() const override { return 1; }
  std::string GetActionName(int) const override { return "press"; }
  std::string GetActionDescription(int) const override {
    return ActionOf(m_object.Command()).Description;
  }
  std::string GetActionKeyBinding(int) const override {
    return ActionOf(m_object.Command()).KeyBinding;
  }
  // The system menu button opens the menu under the button's rectangle instead of running a
  // command. Pressing a disabled or hidden button, or one the frame no longer has, reports
  // failure.
  bool DoActionAt(int) override {
    if (!m_parts.Holds(&m_object) || !m_object.Enabled || !m_object.Visible) return false;
    if (m_object.Command() == TksStdCommand::cmSysMenu) {
      m_parts.Frame().OpenSystemMenu(m_object.ObjectRect, &m_object);
    } else {
      m_parts.Frame().RunCommand(m_object.Command());
    }
    return true;
  }

 private:
  // The frame's owner is taken to be a form.
  TCustomForm& Form() const { return static_cast<TCustomForm&>(*m_parts.Frame().Owner()); }
  TksFrameAccessibleParts& m_parts;
  TksActiveSkinObject& m_object;
};

}  // namespace

TksFrameAccessibleParts::~TksFrameAccessibleParts() {
  for (auto& [object, accessible] : m_objects) accessible->Detach();
}

bool TksFrameAccessibleParts::Holds(const TksActiveSkinObject* object) const {
  const auto& objects = m_frame.Objects();
  return std::any_of(objects.begin(), objects.end(),
                     [object](const auto& o) { return o.get() == object; });
}

// Only command buttons that are shown and visible count. A reader's index is the position in this
// filtered list, so it shifts when a button before it hides.
std::vector<TksActiveSkinObject*> TksFrameAccessibleParts::Buttons() const {
  std::vector<TksActiveSkinObject*> buttons;
  for (const auto& object : m_frame.Objects()) {
    if (object->Command() != TksStdCommand::cmDefault && object->Shown() && object->Visible)
      buttons.push_back(object.get());
  }
  return buttons;
}

// The erase returns the next iterator, so the walk goes on safely while entries are removed.
void TksFrameAccessibleParts::Prune() {
  for (auto it = m_objects.begin(); it != m_objects.end();) {
    if (Holds(it->first)) {
      ++it;
    } else {
      it->second->Detach();
      it = m_objects.erase(it);
    }
  }
}

// Events are raised only while a reader listens, the owner exists and is not being destroyed, and
// the form has already created its accessible. Otherwise no reader has seen the parts.
bool TksFrameAccessibleParts::Reporting() const {
  TComponent* owner = m_frame.Owner();
  return Screen().Accessibility().Listening() && owner && !owner->Destroying() &&
         static_cast<TCustomForm*>(owner)->ExistingAccessible();
}

// The parts are taken before anything is detached, while the frame still has the old objects.
// Part(i) creates any missing accessible, so every listed button has one to report. Clearing the
// cache makes later Part calls build fresh accessibles for the new objects.
void TksFrameAccessibleParts::ObjectsGoing() {
  if (Reporting()) {
    // Every listed button is reported, also one whose object nobody asked for yet.
    for (int i = 0; i < PartCount(); ++i) m_gone.emplace_back(i, Part(i));
  }
  for (auto& [object, accessible] : m_objects) accessible->Detach();
  m_objects.clear();
}

void TksFrameAccessibleParts::ReportRebuilt() {
  // m_gone is emptied even when nothing is reported, so old parts never surface in a later
  // rebuild's events.
  std::vector<std::pair<int, AccessiblePtr>> gone = std::exchange(m_gone, {});
  if (!Reporting()) return;
  Accessibility& accessibility = Screen().Accessibility();
  AccessiblePtr form = static_cast<TCustomForm*>(m_frame.Owner())->GetAccessible();
  // The last first, so that each offset is the button's place as it goes.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    accessibility.Raise({.Kind = AccessibleEventKind::ChildrenChanged,
                         .Source = form,
                         .ChildAdded = false,
                         .Child = it->second,
                         .Offset = it->first});
  }
  // Each new button is announced at its current index, and Part creates its accessible on the way.
  for (int i = 0; i < PartCount(); ++i) {
    accessibility.Raise({.Kind = AccessibleEventKind::ChildrenChanged,
                         .Source = form,
                         .ChildAdded = true,
                         .Child = Part(i),
                         .Offset = i});
  }
}

int TksFrameAccessibleParts::PartCount() const {
  return static_cast<int>(Buttons().size());
}

// Prunes first so the cache keeps only objects the frame still has. An index outside the current
// button list gives null, and repeated calls for the same button return the same accessible.
AccessiblePtr TksFrameAccessibleParts::Part(int index) {
  Prune();
  std::vector<TksActiveSkinObject*> buttons = Buttons();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
  TksActiveSkinObject* button = buttons[static_cast<std::size_t>(index)];
  AccessiblePtr& object = m_objects[button];
  if (!object) object = std::make_shared<CaptionButtonAccessible>(*this, *button);
  return object;
}

}  // namespace kx
