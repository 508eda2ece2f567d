/*
 * Builds the application root of the accessible tree and tracks the top-level windows that are not
 * forms, the popup menus that are open and the observers of change events. ApplicationAccessible
 * keeps no list of its own: it asks Accessibility for TopLevelWindows on every call, so its
 * children always follow the screen. An AccessibleWindowRegistration adds itself to
 * Screen().Accessibility() when it is built with a factory and removes itself on Reset or
 * destruction, making its object only when asked. Focus and ActiveWindow derive the reader's view
 * from open menus, the window system's focus and the registered windows, and Raise fans events out
 * to observers.
 */
#include "platform/forms/accessibility.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/window/api.h"

namespace kx {

namespace {

// The application at the root of the tree: named by its title, with the
// top-level windows as its children.
class ApplicationAccessible : public Accessible {
 public:
  // Accessibility owns the root and detaches it in its destructor, so the public functions stop
  // calling into this reference once it is gone.
  explicit ApplicationAccessible(Accessibility& accessibility) : m_accessibility(accessibility) {}

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::Application; }
  std::string GetName() const override { return HasApplication() ? Application().Title : ""; }
  AccessibleStateSet GetStates() const override { return {}; }
  TRect GetExtents() const override { return {}; }
  AccessiblePtr GetParent() const override { return nullptr; }
  // The window list is rebuilt on each call, so a count and a later GetChild index refer to the
  // order TopLevelWindows gives at that moment.
  int GetChildCount() const override {
    return static_cast<int>(m_accessibility.TopLevelWindows().size());
  }
  AccessiblePtr GetChild(int index) override {
    return m_accessibility.TopLevelWindows().at(static_cast<std::size_t>(index));
  }
  int GetIndexInParent() const override { return -1; }
  // The windows lie anywhere on the screen, so each is asked, the last first.
  AccessiblePtr GetChildAt(TPoint screen) override {
    std::vector<AccessiblePtr> windows = m_accessibility.TopLevelWindows();
    // Registered windows such as popups come after the forms in the list, so walking backwards
    // finds a popup lying over a form before the form.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      if ((*it)->States().Has(AccessibleState::Showing) && (*it)->Extents().Contains(screen)) {
        return *it;
      }
    }
    return nullptr;
  }

 private:
  Accessibility& m_accessibility;
};

// WindowSystemExists is tested before WindowSystem() is called; the short-circuit order keeps the
// window system from being used when there is none.
bool FormShown(TCustomForm& form) {
  return form.Visible() && form.HandleAllocated() && WindowSystemExists() &&
         WindowSystem().IsWindowVisible(form.Handle());
}

}  // namespace

// A default-built registration has no factory and never registers, so Reset and the destructor do
// nothing for it.
AccessibleWindowRegistration::AccessibleWindowRegistration(Factory make) : m_make(std::move(make)) {
  Screen().Accessibility().Register(this);
}

AccessibleWindowRegistration::~AccessibleWindowRegistration() {
  Reset();
}

AccessiblePtr AccessibleWindowRegistration::Get() {
  if (!m_object && m_make) m_object = m_make();
  return m_object;
}

// Unregister runs while m_object is still set, so it can report WindowDestroyed through
// Existing(); clearing m_make makes a later Reset, such as the destructor's after an early Reset,
// return at once.
void AccessibleWindowRegistration::Reset() {
  if (!m_make) return;
  Screen().Accessibility().Unregister(this);
  m_make = nullptr;
  if (m_object) m_object->Detach();
  m_object = nullptr;
}

Accessibility::Accessibility() = default;

Accessibility::~Accessibility() {
  if (m_root) m_root->Detach();
}

AccessiblePtr Accessibility::Root() {
  // Made once and then returned as the same pointer, since identity is the pointer.
  if (!m_root) m_root = std::make_shared<ApplicationAccessible>(*this);
  return m_root;
}

std::vector<AccessiblePtr> Accessibility::TopLevelWindows() {
  std::vector<AccessiblePtr> windows;
  for (TCustomForm* form : Screen().Forms()) {
    // Forms being destroyed are skipped; for registered windows, Get may make the object here for
    // the first time.
    if (!form->Destroying() && FormShown(*form)) windows.push_back(form->GetAccessible());
  }
  for (AccessibleWindowRegistration* window : m_windows) {
    AccessiblePtr object = window->Get();
    if (object && object->States().Has(AccessibleState::Showing))
      windows.push_back(std::move(object));
  }
  return windows;
}

AccessiblePtr Accessibility::Focus() {
  if (!WindowSystemExists()) return nullptr;
  // While a menu is open, the window system's focus is ignored, even when no item is highlighted.
  if (MenuOpen()) {
    AccessiblePtr menu = OpenMenu();
    for (int i = 0; menu && i < menu->ChildCount(); ++i) {
      AccessiblePtr item = menu->Child(i);
      if (item && item->States().Has(AccessibleState::Focused)) return item;
    }
    return nullptr;  // nothing highlighted: the focus is in the menu all the same
  }
  if (TWinControl* control = FindControl(WindowSystem().GetFocus()))
    return control->Destroying() ? nullptr : control->GetAccessible();
  // A window that is no form (a message box) knows which of its parts has the focus.
  for (AccessibleWindowRegistration* window : m_windows) {
    AccessiblePtr object = window->Get();
    for (int i = 0; object && i < object->ChildCount(); ++i) {
      AccessiblePtr part = object->Child(i);
      if (part && part->States().Has(AccessibleState::Focused)) return part;
    }
  }
  return nullptr;
}

AccessiblePtr Accessibility::ActiveWindow() {
  for (AccessiblePtr& window : TopLevelWindows()) {
    if (window->States().Has(AccessibleState::Active)) return std::move(window);
  }
  return nullptr;
}

void Accessibility::MenuOpened(AccessibleWindowRegistration* menu) {
  // A menu already open keeps its place: with A then B open, MenuOpened(A) leaves the list [A, B],
  // so B stays the open menu.
  if (menu && std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end())
    m_menus.push_back(menu);
}

void Accessibility::MenuClosed(AccessibleWindowRegistration* menu) {
  // Removes every occurrence; a menu that is not in the list is ignored.
  std::erase(m_menus, menu);
}

AccessiblePtr Accessibility::OpenMenu() {
  return m_menus.empty() ? nullptr : m_menus.back()->Get();
}

void Accessibility::Subscribe(AccessibleObserver* observer) {
  // Null and duplicate observers are ignored, so each observer hears an event once.
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void Accessibility::Unsubscribe(AccessibleObserver* observer) {
  std::erase(m_observers, observer);
}

void Accessibility::Raise(const AccessibleEvent& event) {
  // An observer may unsubscribe while it is told; the copy keeps the walk valid.
  std::vector<AccessibleObserver*> observers = m_observers;
  for (AccessibleObserver* observer : observers) {
    // An observer unsubscribed by an earlier one's Notify is skipped; one subscribed during the
    // walk is not in the copy and misses this event.
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
      observer->Notify(event);
  }
}

void Accessibility::AnnounceWhereTheUserIs() {
  if (!Listening()) return;
  // The window is announced before the focus, so the reader knows the window when the focused
  // object arrives.
  if (AccessiblePtr window = ActiveWindow())
    Raise({.Kind = AccessibleEventKind::WindowActivated, .Source = std::move(window)});
  if (AccessiblePtr focus = Focus()) {
    RaiseStateChanged(focus, AccessibleState::Focused, true);
    Raise({.Kind = AccessibleEventKind::FocusChanged, .Source = std::move(focus)});
  }
}

void Accessibility::RaiseFor(AccessibleEventKind kind,
                             const std::function<AccessiblePtr()>& source) {
  if (!Listening()) return;
  // The source is built only when someone listens; a null result raises nothing.
  AccessiblePtr object = source();
  if (!object) return;
  Raise({.Kind = kind, .Source = std::move(object)});
}

void Accessibility::RaiseStateChanged(const std::function<AccessiblePtr()>& source,
                                      AccessibleState state, bool value) {
  // A null source() is dropped by the other overload.
  if (Listening()) RaiseStateChanged(source(), state, value);
}

void Accessibility::RaiseStateChanged(const AccessiblePtr& source, AccessibleState state,
                                      bool value) {
  if (!Listening() || !source) return;
  Raise({.Kind = AccessibleEventKind::StateChanged,
         .Source = source,
         .State = state,
         .StateValue = value});
}

void Accessibility::Register(AccessibleWindowRegistration* window) {
  m_windows.push_back(window);
  if (Listening()) {
    // The object is made at registration only when someone listens, so it can be reported as
    // created.
    Raise({.Kind = AccessibleEventKind::WindowCreated, .Source = window->Get()});
  }
}

void Accessibility::Unregister(AccessibleWindowRegistration* window) {
  std::erase(m_windows, window);
  // Also dropped from the open menus, so a menu destroyed without MenuClosed stops being the open
  // menu.
  std::erase(m_menus, window);
  if (Listening()) {
    // Only an object someone has seen needs to be reported gone.
    if (AccessiblePtr object = window->Existing()) {
      Raise({.Kind = AccessibleEventKind::WindowDestroyed, .Source = std::move(object)});
    }
  }
}

}  // namespace kx
