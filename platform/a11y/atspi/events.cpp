/*
 * Turns model notifications into AT-SPI signals and sends them on the accessibility bus.
 * SignalsFor maps each notification kind to zero or more EventSignal values, which Plain, WithText
 * and WithObject build. EventEmitter::Notify sends each one through Send, which looks up object
 * paths in the shared ObjectPaths and builds the (siiva{sv}) body. After a child removal or a
 * window destruction, Notify has ObjectPaths forget defunct objects, and last it runs the
 * afterSend callback.
 */
#include "platform/a11y/atspi/events.h"

#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

constexpr const char* kObject = "org.a11y.atspi.Event.Object";
constexpr const char* kWindow = "org.a11y.atspi.Event.Window";
constexpr const char* kFocus = "org.a11y.atspi.Event.Focus";

// Signals built only here keep Kind Int, so Send gives them a variant holding 0.
EventSignal Plain(const char* interface, const char* member, std::string detail = {},
                  int detail1 = 0, int detail2 = 0) {
  EventSignal s;
  s.Interface = interface;
  s.Member = member;
  s.Detail = std::move(detail);
  s.Detail1 = detail1;
  s.Detail2 = detail2;
  return s;
}

EventSignal WithObject(const char* member, std::string detail, int detail1, AccessiblePtr object) {
  EventSignal s = Plain(kObject, member, std::move(detail), detail1);
  s.Kind = EventSignal::ValueKind::Object;
  s.Object = std::move(object);
  return s;
}

EventSignal WithText(const char* member, std::string detail, int detail1, int detail2,
                     std::string text) {
  EventSignal s = Plain(kObject, member, std::move(detail), detail1, detail2);
  s.Kind = EventSignal::ValueKind::String;
  s.Text = std::move(text);
  return s;
}

// The inserted characters as the object shows them now (password marks for a
// password field); the removed ones travel in the notification.
std::string InsertedText(const AccessibleEvent& e) {
  AccessibleText* text = e.Source->GetText();
  // The range runs from Offset to Offset + Inserted. An object without a text interface still gets
  // its insert signal, with the counts but with empty text.
  return text ? text->GetText(e.Offset, e.Offset + e.Inserted) : std::string();
}

std::vector<EventSignal> TextChange(const AccessibleEvent& e) {
  std::vector<EventSignal> out;
  // A replacement is reported as a deletion followed by an insertion at the same offset. Replacing
  // 3 characters with 5 at offset 4 gives delete(4, 3), then insert(4, 5).
  if (e.Removed > 0)
    out.push_back(WithText("TextChanged", "delete", e.Offset, e.Removed, e.RemovedText));
  if (e.Inserted > 0)
    out.push_back(WithText("TextChanged", "insert", e.Offset, e.Inserted, InsertedText(e)));
  return out;
}

std::vector<EventSignal> WindowChange(const char* member, AccessibleState state, bool value) {
  // A window activation or deactivation produces the window event first. It then produces an
  // "active" state change with 1 or 0.
  return {Plain(kWindow, member),
          Plain(kObject, "StateChanged", StateEventName(state), value ? 1 : 0)};
}

}  // namespace

std::vector<EventSignal> SignalsFor(const AccessibleEvent& e) {
  using K = AccessibleEventKind;
  switch (e.Kind) {
    case K::FocusChanged:  // the model raises the "focused" state changes itself
      return {Plain(kFocus, "Focus")};
    case K::NameChanged:
      return {WithText("PropertyChange", "accessible-name", 0, 0, e.Source->Name())};
    case K::DescriptionChanged:
      return {WithText("PropertyChange", "accessible-description", 0, 0, e.Source->Description())};
    case K::StateChanged:
      return {Plain(kObject, "StateChanged", StateEventName(e.State), e.StateValue ? 1 : 0)};
    case K::TextChanged:
      return TextChange(e);
    case K::CaretMoved:
      return {Plain(kObject, "TextCaretMoved", {}, e.Offset)};
    case K::TextSelectionChanged:
      return {Plain(kObject, "TextSelectionChanged")};
    case K::ValueChanged: {
      EventSignal s = Plain(kObject, "PropertyChange", "accessible-value");
      s.Kind = EventSignal::ValueKind::Double;
      AccessibleValue* value = e.Source->GetValue();
      // An object without a value interface reports 0.
      s.Number = value ? value->Current() : 0;
      return {s};
    }
    case K::ChildrenChanged:
      if (!e.Child) return {Plain(kObject, "VisibleDataChanged")};  // the whole list is new
      // detail1 carries the child's index, taken from the event's offset.
      return {WithObject("ChildrenChanged", e.ChildAdded ? "add" : "remove", e.Offset, e.Child)};
    case K::SelectionChanged:
      return {Plain(kObject, "SelectionChanged")};
    case K::ActiveDescendantChanged:
      return {WithObject("ActiveDescendantChanged", {}, 0, e.Child)};
    case K::BoundsChanged:
      return {Plain(kObject, "BoundsChanged")};
    case K::WindowCreated:
      return {Plain(kWindow, "Create")};
    case K::WindowDestroyed:
      return {Plain(kWindow, "Destroy")};
    case K::WindowActivated:
      return WindowChange("Activate", AccessibleState::Active, true);
    case K::WindowDeactivated:
      return WindowChange("Deactivate", AccessibleState::Active, false);
  }
  // This is reached only for a kind value outside the cases above, and it yields no signals.
  return {};
}

void EventEmitter::Notify(const AccessibleEvent& event) {
  // A notification without a source is dropped whole, and afterSend does not run for it.
  if (!event.Source) return;
  for (const EventSignal& s : SignalsFor(event)) Send(event.Source, s);
  bool removal = (event.Kind == AccessibleEventKind::ChildrenChanged && !event.ChildAdded) ||
                 event.Kind == AccessibleEventKind::WindowDestroyed;
  // This runs only after the signals are sent, so Send could still resolve the path of the removed
  // object.
  if (removal) m_paths.ForgetDefunct();
  if (m_afterSend) m_afterSend();
}

// The signal's body is (siiva{sv}): detail, two numbers, the value and no properties.
void EventEmitter::Send(const AccessiblePtr& source, const EventSignal& s) {
  std::string path = m_paths.PathOf(source);
  sd_bus_message* raw = nullptr;
  // If the message cannot be created, only this signal is lost; the others in the notification are
  // still tried.
  if (sd_bus_message_new_signal(m_bus, &raw, path.c_str(), s.Interface, s.Member) < 0) return;
  MessagePtr m(raw);
  // Each append runs only if every earlier one succeeded. On any failure, MessagePtr releases the
  // message and nothing is sent.
  int r = sd_bus_message_append(m.get(), "sii", s.Detail.c_str(), s.Detail1, s.Detail2);
  switch (s.Kind) {
    case EventSignal::ValueKind::Int:
      if (r >= 0) r = sd_bus_message_append(m.get(), "v", "i", 0);
      break;
    case EventSignal::ValueKind::String:
      if (r >= 0) r = sd_bus_message_append(m.get(), "v", "s", s.Text.c_str());
      break;
    case EventSignal::ValueKind::Double:
      if (r >= 0) r = sd_bus_message_append(m.get(), "v", "d", s.Number);
      break;
    case EventSignal::ValueKind::Object: {
      // An object value is the pair of this connection's bus name and the object's path.
      std::string objectPath = m_paths.PathOf(s.Object);
      if (r >= 0)
        r = sd_bus_message_append(m.get(), "v", "(so)", m_busName.c_str(), objectPath.c_str());
      break;
    }
  }
  // The trailing property dictionary is always empty.
  if (r >= 0) r = sd_bus_message_append(m.get(), "a{sv}", 0);
  if (r >= 0) sd_bus_send(m_bus, m.get(), nullptr);
}

}  // namespace kx::atspi
