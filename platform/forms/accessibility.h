#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/accessible.h"

namespace kx {

enum class AccessibleEventKind : std::uint8_t {
  FocusChanged,             // Source took the keyboard focus
  NameChanged,              // Source's name is another
  DescriptionChanged,       // Source's description is another
  StateChanged,             // State of Source became StateValue
  TextChanged,              // Source's text: Removed characters at Offset replaced by Inserted
  CaretMoved,               // Source's caret is at Offset now
  TextSelectionChanged,     // Source's selected text is another
  ValueChanged,             // Source's value is another
  ChildrenChanged,          // a child of Source came (ChildAdded) or went, at Offset;
                            // Child is it (nullptr when the whole list changed, Offset -1)
  SelectionChanged,         // the selected children of Source are others
  ActiveDescendantChanged,  // Child is now the active descendant of Source (a cell of
                            // a table, a tab, a menu item): the one a reader reads
  BoundsChanged,            // Source moved or changed size
  WindowCreated,            // Source, a top-level window, was shown
  WindowDestroyed,          // Source, a top-level window, was hidden or destroyed
  WindowActivated,          // Source, a top-level window, became the active window
  WindowDeactivated,        // Source, a top-level window, stopped being the active window
};

struct AccessibleEvent {
  AccessibleEventKind Kind = AccessibleEventKind::StateChanged;
  AccessiblePtr Source = nullptr;
  AccessibleState State = AccessibleState::Defunct;  // StateChanged
  bool StateValue = false;                           // StateChanged
  bool ChildAdded = false;                           // ChildrenChanged
  AccessiblePtr Child = nullptr;                     // ChildrenChanged, ActiveDescendantChanged
  int Offset = -1;                                   // TextChanged, CaretMoved, ChildrenChanged
  int Removed = 0;                                   // TextChanged: characters removed at Offset
  int Inserted = 0;                                  // TextChanged: characters inserted at Offset
  // TextChanged: the removed characters as the object showed them (the marks
  // of password text), which the object can no longer answer.
  std::string RemovedText = {};
};

// Sees every accessibility notification of the program, on the GUI thread, at
// the moment the change happens. An observer may read the model from inside
// Notify but must not change the program (no actions, no text setting) there.
class AccessibleObserver {
 public:
  virtual ~AccessibleObserver() = default;
  virtual void Notify(const AccessibleEvent& event) = 0;
};

// A top-level window that is not a form (a message box, a popup menu, a hint
// window) while it is on the screen. Its accessible object is made only when
// someone asks for the application's windows; the registration ends with the
// window (the destructor) and makes the object defunct.
class AccessibleWindowRegistration {
 public:
  using Factory = std::function<AccessiblePtr()>;
  AccessibleWindowRegistration() = default;
  explicit AccessibleWindowRegistration(Factory make);
  ~AccessibleWindowRegistration();
  AccessibleWindowRegistration(const AccessibleWindowRegistration&) = delete;
  AccessibleWindowRegistration& operator=(const AccessibleWindowRegistration&) = delete;
  // The window's object, made on first request; nullptr after Reset.
  AccessiblePtr Get();
  // The object if it was made, else nullptr.
  const AccessiblePtr& Existing() const { return m_object; }
  // Ends the registration early (the window was hidden).
  void Reset();
  bool Registered() const { return static_cast<bool>(m_make); }

 private:
  Factory m_make;
  AccessiblePtr m_object;
};

// The program's accessibility: the application object at the root of the tree,
// the top-level windows, and the observers of change notifications. Held by
// the screen object (Screen().Accessibility()). Nothing here costs anything
// while nobody subscribes and nobody asks for the root.
class Accessibility {
 public:
  Accessibility();
  ~Accessibility();
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;

  // The application: role Application, named by the application's title; its
  // children are the top-level windows on the screen (TopLevelWindows).
  AccessiblePtr Root();
  // The shown forms in creation order, then the other registered windows in
  // the order they appeared.
  std::vector<AccessiblePtr> TopLevelWindows();
  // The object that has the keyboard focus now (a control, a part of a
  // registered window such as a message box's button, the highlighted item of
  // an open menu), or nullptr.
  AccessiblePtr Focus();
  // The top-level window that is active for the reader, or nullptr.
  AccessiblePtr ActiveWindow();

  // A popup menu holds the reader's activation and focus while it is open,
  // though the window system leaves both with the window it came from: the
  // menu opened last (a submenu) is the active window and its highlighted
  // item has the focus, while the forms are not active and their controls
  // not focused. The popup tells when it opens and when it closes.
  void MenuOpened(AccessibleWindowRegistration* menu);
  void MenuClosed(AccessibleWindowRegistration* menu);
  bool MenuOpen() const { return !m_menus.empty(); }
  // The menu opened last, made on request; nullptr while none is open.
  AccessiblePtr OpenMenu();

  void Subscribe(AccessibleObserver* observer);
  void Unsubscribe(AccessibleObserver* observer);
  // True while an observer is subscribed: notifiers test it before building an event.
  bool Listening() const { return !m_observers.empty(); }
  // Passes the event to every observer (in subscription order).
  void Raise(const AccessibleEvent& event);
  // Tells the observers where the user is now: the active window is activated
  // and the focused object takes the focus (its focused state, then the focus). For a reader that
  // begins to listen after the program started, which would otherwise stay silent until the focus
  // next moved.
  void AnnounceWhereTheUserIs();

  // Shorthands that do nothing while nobody listens; source is asked for only then.
  void RaiseFor(AccessibleEventKind kind, const std::function<AccessiblePtr()>& source);
  void RaiseStateChanged(const std::function<AccessiblePtr()>& source, AccessibleState state,
                         bool value);
  void RaiseStateChanged(const AccessiblePtr& source, AccessibleState state, bool value);

 private:
  friend class AccessibleWindowRegistration;
  void Register(AccessibleWindowRegistration* window);
  void Unregister(AccessibleWindowRegistration* window);

  std::vector<AccessibleObserver*> m_observers;
  std::vector<AccessibleWindowRegistration*> m_windows;
  std::vector<AccessibleWindowRegistration*> m_menus;  // in the order they opened
  AccessiblePtr m_root;
};

}  // namespace kx
