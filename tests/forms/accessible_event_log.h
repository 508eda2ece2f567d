/*
 * Test observer for accessibility notifications. The Find family returns positions in events, so
 * tests can compare the order of two notifications. Saw and Count answer only whether or how
 * often. The from argument limits a search to what arrived after a mark taken from events.size().
 * Tests read and clear events directly between steps.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/forms.h"

namespace kx::test {

// Records every accessibility notification of the screen, in order, while it
// lives, and answers what the tests ask of them.
class EventLog : public AccessibleObserver {
 public:
  EventLog() { Screen().Accessibility().Subscribe(this); }
  ~EventLog() override { Screen().Accessibility().Unsubscribe(this); }
  // Copying is deleted because a copy would unsubscribe itself on destruction without ever having
  // subscribed.
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void Notify(const AccessibleEvent& event) override { events.push_back(event); }

  // The index of the first such event at or after from; -1 when there is none.
  int Find(AccessibleEventKind kind, const AccessiblePtr& source, std::size_t from = 0) const {
    return FindIf([&](const AccessibleEvent& e) { return e.Kind == kind && e.Source == source; },
                  from);
  }
  int FindState(const AccessiblePtr& source, AccessibleState state, bool value,
                std::size_t from = 0) const {
    return FindIf(
        [&](const AccessibleEvent& e) {
          return e.Kind == AccessibleEventKind::StateChanged && e.Source == source &&
                 e.State == state && e.StateValue == value;
        },
        from);
  }
  // Unlike the other searches, this one always starts at the first event and ignores the offset.
  int FindChild(const AccessiblePtr& source, const AccessiblePtr& child, bool added) const {
    return FindIf([&](const AccessibleEvent& e) {
      return e.Kind == AccessibleEventKind::ChildrenChanged && e.Source == source &&
             e.Child == child && e.ChildAdded == added;
    });
  }
  bool Saw(AccessibleEventKind kind, const AccessiblePtr& source) const {
    return Find(kind, source) >= 0;
  }
  bool SawState(const AccessiblePtr& source, AccessibleState state, bool value) const {
    return FindState(source, state, value) >= 0;
  }
  // Unlike FindChild, this also matches the offset, the child's position among its parent's
  // children.
  bool SawChild(const AccessiblePtr& source, const AccessiblePtr& child, bool added,
                int offset) const {
    return std::any_of(events.begin(), events.end(), [&](const AccessibleEvent& e) {
      return e.Kind == AccessibleEventKind::ChildrenChanged && e.Source == source &&
             e.Child == child && e.ChildAdded == added && e.Offset == offset;
    });
  }
  int Count(AccessibleEventKind kind, const AccessiblePtr& source) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e.Kind == kind && e.Source == source;
    }));
  }
  // The objects that took the focus, in order.
  std::vector<AccessiblePtr> Focused() const {
    std::vector<AccessiblePtr> focused;
    for (const AccessibleEvent& e : events) {
      if (e.Kind == AccessibleEventKind::FocusChanged) focused.push_back(e.Source);
    }
    return focused;
  }
  // at() throws on the -1 of a failed Find rather than reading outside the vector.
  const AccessibleEvent& At(int index) const { return events.at(static_cast<std::size_t>(index)); }

  std::vector<AccessibleEvent> events;

 private:
  template <typename Match>
  int FindIf(Match match, std::size_t from = 0) const {
    // A mark at or past the end yields -1 instead of forming an iterator beyond end().
    if (from >= events.size()) return -1;
    auto it = std::find_if(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(), match);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
  }
};

}  // namespace kx::test
