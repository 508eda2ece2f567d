/*
 * Builds accessible objects for top-level windows that are not form controls, namely popup menus
 * and hint windows, along with the parts and read-only text they hold. WindowAccessible answers
 * its name, states and extents by asking the window system about its handle, and falls back to
 * empty values once the handle no longer names a window. WindowPartAccessible takes its role,
 * states and action from a Description and loses Showing whenever its window is not showing.
 * AccessiblePopupMenu lives while a menu is open. Its constructor registers a factory for the
 * menu's object and announces the change of activation and focus, HighlightChanged reports
 * highlight moves, and its destructor deactivates the menu and hands the reader back.
 */
#include "platform/forms/window_accessibles.h"

#include <utility>

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/window/api.h"

namespace kx {

// An empty rectangle when there is no window system or the handle is stale, so callers can test
// IsEmpty instead of checking the window themselves.
TRect WindowScreenRect(HWND window) {
  if (!WindowSystemExists() || !WindowSystem().IsWindow(window)) return {};
  return WindowSystem().GetWindowRect(window);
}

WindowAccessible::WindowAccessible(HWND window, AccessibleRole role, AccessibleStateSet ownStates)
    : m_window(window), m_role(role), m_ownStates(ownStates) {}

std::string WindowAccessible::GetName() const {
  return WindowSystem().IsWindow(m_window) ? WindowSystem().GetWindowText(m_window) : "";
}

// The states passed at construction are kept even for a dead window; Enabled, Visible, Showing and
// Active are added only while the handle is live, and Showing always equals Visible.
AccessibleStateSet WindowAccessible::GetStates() const {
  AccessibleStateSet states = m_ownStates;
  TWindowSystem& system = WindowSystem();
  if (!system.IsWindow(m_window)) return states;
  bool shown = system.IsWindowVisible(m_window);
  states.Set(AccessibleState::Enabled).Set(AccessibleState::Sensitive);
  states.Set(AccessibleState::Visible, shown).Set(AccessibleState::Showing, shown);
  // A popup menu never takes the activation from the window system, but holds
  // it for the reader while it is the last one open.
  bool active =
      system.GetActiveWindow() == m_window || Screen().Accessibility().OpenMenu().get() == this;
  states.Set(AccessibleState::Active, active);
  return states;
}

TRect WindowAccessible::GetExtents() const {
  return WindowScreenRect(m_window);
}

AccessiblePtr WindowAccessible::GetParent() const {
  return Screen().Accessibility().Root();
}

// Each part is detached and then the list is dropped, so the window holds no part afterwards.
void WindowAccessible::Detached() {
  for (const AccessiblePtr& part : m_parts) part->Detach();
  m_parts.clear();
}

WindowPartAccessible::WindowPartAccessible(const std::shared_ptr<WindowAccessible>& window,
                                           Description description)
    : m_window(window), m_description(std::move(description)) {}

// A part's own states are kept except that Showing is cleared while its window is not showing;
// once the window object has expired, the description's states stand alone.
AccessibleStateSet WindowPartAccessible::GetStates() const {
  AccessibleStateSet states = m_description.States ? m_description.States() : AccessibleStateSet{};
  if (auto window = m_window.lock()) {
    AccessibleStateSet windowStates = window->States();
    if (!windowStates.Has(AccessibleState::Showing)) states.Set(AccessibleState::Showing, false);
  }
  return states;
}

WindowTextAccessible::WindowTextAccessible(const std::shared_ptr<WindowAccessible>& window,
                                           Description description, StaticTextAccess text)
    : WindowPartAccessible(window, std::move(description)),
      StaticText(std::move(text)),
      m_window(window->Window()) {}

namespace {

// Where a window's client area begins on the screen; nowhere once it is gone.
TPoint ClientOriginOnScreen(HWND window) {
  TWindowSystem& system = WindowSystem();
  return system.IsWindow(window) ? system.ClientToScreen(window, {0, 0}) : TPoint{};
}

// The highlighted item of a popup menu, or -1.
int HighlightedItem(const PopupMenuAccess& access) {
  // The first highlighted item wins; -1 both for an empty menu and for one with nothing
  // highlighted.
  for (int i = 0; i < access.Count(); ++i) {
    if (access.Highlighted(i)) return i;
  }
  return -1;
}

}  // namespace

TPoint WindowTextAccessible::TextOrigin() const {
  return ClientOriginOnScreen(m_window);
}

namespace {

AccessibleRole MenuItemRole(const TMenuItem& item) {
  if (item.IsLine()) return AccessibleRole::Separator;
  // A radio item is a check menu item even while unchecked, while a plain item's role follows its
  // Checked flag.
  return item.Checked || item.RadioItem ? AccessibleRole::CheckMenuItem : AccessibleRole::MenuItem;
}

bool ItemSelectable(const TMenuItem& item) {
  return !item.IsLine() && item.Enabled;
}

// A popup menu's window, whose selection is the highlighted item.
class PopupMenuAccessible : public WindowAccessible, public AccessibleSelection {
 public:
  PopupMenuAccessible(HWND window, const PopupMenuAccess& access)
      : WindowAccessible(window, AccessibleRole::PopupMenu), m_access(access) {}

  // Highlighted is -1 once the object is defunct, so a dead menu reports no selection.
  int SelectedChildCount() const override { return Highlighted() >= 0 ? 1 : 0; }
  AccessiblePtr SelectedChild(int n) override {
    int index = Highlighted();
    // Only index 0 is valid, because a menu has at most one highlighted item.
    return n == 0 && index >= 0 ? Child(index) : nullptr;
  }
  bool IsChildSelected(int childIndex) const override {
    return !Defunct() && InRange(childIndex) && m_access.Highlighted(childIndex);
  }
  bool SelectChild(int childIndex) override {
    // Separators, disabled items, indices out of range and accesses without a Highlight function
    // are all refused.
    if (Defunct() || !InRange(childIndex) || !ItemSelectable(m_access.Item(childIndex)) ||
        !m_access.Highlight)
      return false;
    m_access.Highlight(childIndex);
    return true;
  }
  // A highlight stays until another item takes it, as with the keys.
  bool DeselectChild(int) override { return false; }

 protected:
  AccessibleSelection* SelectionInterface() override { return this; }

 private:
  bool InRange(int index) const { return index >= 0 && index < m_access.Count(); }
  int Highlighted() const { return Defunct() ? -1 : HighlightedItem(m_access); }

  PopupMenuAccess m_access;
};

// One part is added per item in access order, so child index i is access index i, which the
// selection methods and HighlightChanged rely on.
AccessiblePtr MakePopupMenuAccessible(HWND window, const PopupMenuAccess& access) {
  auto menu = std::make_shared<PopupMenuAccessible>(window, access);
  for (int i = 0; i < access.Count(); ++i) {
    const TMenuItem& item = access.Item(i);
    bool selectable = ItemSelectable(item);
    WindowPartAccessible::Description part{
        .Role = MenuItemRole(item),
        .Name = [&item] { return item.IsLine() ? std::string() : StripHotkey(item.Caption); },
        .States =
            [&item, access, i, weakMenu = std::weak_ptr<PopupMenuAccessible>(menu)] {
              bool enabled = item.Enabled && !item.IsLine();
              bool shown = !access.ItemRect(i).IsEmpty();
              bool highlighted = access.Highlighted(i);
              // The highlight of a menu whose submenu is open stays, but the focus went on.
              auto self = weakMenu.lock();
              // Focused needs both the highlight and an Active menu: the active window, or the
              // last menu opened.
              bool focused = highlighted && self && self->States().Has(AccessibleState::Active);
              AccessibleStateSet states;
              states.Set(AccessibleState::Enabled, enabled)
                  .Set(AccessibleState::Sensitive, enabled);
              states.Set(AccessibleState::Visible).Set(AccessibleState::Showing, shown);
              states.Set(AccessibleState::Selectable, enabled)
                  .Set(AccessibleState::Focusable, enabled);
              states.Set(AccessibleState::Selected, highlighted)
                  .Set(AccessibleState::Focused, focused);
              states.Set(AccessibleState::Checkable, item.Checked || item.RadioItem);
              states.Set(AccessibleState::Checked, item.Checked);
              states.Set(AccessibleState::HasPopup, item.Count() > 0);
              return states;
            },
        .Extents =
            [access, window, i] {
              // Item rectangles are in client coordinates; the client origin moves them onto the
              // screen.
              TRect r = access.ItemRect(i);
              if (r.IsEmpty() || !WindowSystem().IsWindow(window)) return TRect{};
              return r.Offset(WindowSystem().ClientToScreen(window, {0, 0}));
            },
        .ActionName = selectable ? "click" : "",
        .Action = nullptr,
        .KeyBinding = ShortCutToAccelerator(item.ShortCut),
        .ActionDescription =
            !selectable ? "" : (item.Count() > 0 ? "Opens the submenu" : "Runs the command")};
    if (selectable) {
      part.Action = [access, window, i] {
        access.Choose(i);
        // A menu loop waiting for input learns that it is done.
        if (WindowSystem().IsWindow(window)) WindowSystem().PostMessage(window, WM_NULL);
        return true;
      };
    }
    menu->AddPart(std::make_shared<WindowPartAccessible>(menu, std::move(part)));
  }
  return menu;
}

// A hint window: a tool tip whose text is read-only.
class ToolTipAccessible : public WindowAccessible, public StaticText {
 public:
  ToolTipAccessible(HWND window, StaticTextAccess text)
      : WindowAccessible(window, AccessibleRole::ToolTip), StaticText(std::move(text)) {}

 protected:
  AccessibleText* TextInterface() override { return this; }
  bool TextReadable() const override { return !Defunct(); }
  TPoint TextOrigin() const override { return ClientOriginOnScreen(Window()); }
};

}  // namespace

AccessiblePopupMenu::AccessiblePopupMenu(HWND window, PopupMenuAccess access)
    : m_access(std::move(access)) {
  Accessibility& accessibility = Screen().Accessibility();
  // Where the reader was, asked before the menu takes over.
  AccessiblePtr previousWindow = accessibility.Listening() ? accessibility.ActiveWindow() : nullptr;
  AccessiblePtr previousFocus = accessibility.Listening() ? accessibility.Focus() : nullptr;
  // The factory builds the menu's object only when Get first asks for it, from a copy of the
  // access.
  m_registration.emplace(
      [window, access = m_access] { return MakePopupMenuAccessible(window, access); });
  accessibility.MenuOpened(&*m_registration);
  // Starting from the current highlight means the first HighlightChanged reports only a real move.
  m_reported = HighlightedItem(m_access);
  // With nobody listening, the menu is still registered and tracked, but no event is raised.
  if (!accessibility.Listening()) return;
  if (previousWindow) {
    accessibility.Raise(
        {.Kind = AccessibleEventKind::WindowDeactivated, .Source = std::move(previousWindow)});
  }
  if (previousFocus)
    accessibility.RaiseStateChanged(previousFocus, AccessibleState::Focused, false);
  // Get creates the object here if nothing asked for it yet, since the event needs a source.
  accessibility.Raise(
      {.Kind = AccessibleEventKind::WindowActivated, .Source = m_registration->Get()});
}

AccessiblePopupMenu::~AccessiblePopupMenu() {
  Accessibility& accessibility = Screen().Accessibility();
  // Existing returns only an object that was already built, so a menu nobody asked about is not
  // created just to announce its deactivation.
  if (AccessiblePtr menu = m_registration->Existing(); menu && accessibility.Listening())
    accessibility.Raise({.Kind = AccessibleEventKind::WindowDeactivated, .Source = menu});
  // MenuClosed gets the same registration pointer MenuOpened got, so it must run before the reset.
  accessibility.MenuClosed(&*m_registration);
  m_registration.reset();
  // The window beneath (or the menu this one came from) and its focus are the reader's again.
  accessibility.AnnounceWhereTheUserIs();
}

// In the order of the desktop's own menus: the selection moves, then the focus.
void AccessiblePopupMenu::HighlightChanged() {
  // For example, when the highlight moves from item 1 to item 3 in an active menu: item 1 loses
  // Focused and then Selected, item 3 gains Selected, the menu raises SelectionChanged, then item
  // 3 gains Focused and FocusChanged follows.
  int now = HighlightedItem(m_access);
  if (now == m_reported) return;
  // m_reported is updated before the listening check, so a later report compares against the real
  // highlight.
  int before = std::exchange(m_reported, now);
  Accessibility& accessibility = Screen().Accessibility();
  const AccessiblePtr& menu = m_registration->Existing();
  if (!menu || menu->Defunct() || !accessibility.Listening()) return;
  // A menu whose submenu is open keeps its highlight but not the focus.
  bool focus = menu->States().Has(AccessibleState::Active);
  // before is -1 when nothing was highlighted, and then no item is told it lost anything.
  if (AccessiblePtr left = before >= 0 ? menu->Child(before) : nullptr) {
    if (focus) accessibility.RaiseStateChanged(left, AccessibleState::Focused, false);
    accessibility.RaiseStateChanged(left, AccessibleState::Selected, false);
  }
  AccessiblePtr item = now >= 0 ? menu->Child(now) : nullptr;
  if (item) accessibility.RaiseStateChanged(item, AccessibleState::Selected, true);
  accessibility.Raise({.Kind = AccessibleEventKind::SelectionChanged, .Source = menu});
  // A move to no highlight, or inside a menu whose submenu is open, ends after the selection
  // change.
  if (!item || !focus) return;
  accessibility.RaiseStateChanged(item, AccessibleState::Focused, true);
  accessibility.Raise({.Kind = AccessibleEventKind::FocusChanged, .Source = std::move(item)});
}

AccessiblePtr MakeToolTipAccessible(HWND window, StaticTextAccess text) {
  return std::make_shared<ToolTipAccessible>(window, std::move(text));
}

}  // namespace kx
