#include "platform/forms/window_accessibles.h"

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/window/api.h"

namespace kx {

TRect WindowScreenRect(HWND window) {
  if (!WindowSystemExists() || !WindowSystem().IsWindow(window)) return {};
  return WindowSystem().GetWindowRect(window);
}

WindowAccessible::WindowAccessible(HWND window, AccessibleRole role, AccessibleStateSet ownStates)
    : m_window(window), m_role(role), m_ownStates(ownStates) {}

std::string WindowAccessible::GetName() const {
  return WindowSystem().IsWindow(m_window) ? WindowSystem().GetWindowText(m_window) : "";
}

AccessibleStateSet WindowAccessible::GetStates() const {
  AccessibleStateSet states = m_ownStates;
  TWindowSystem& system = WindowSystem();
  if (!system.IsWindow(m_window)) return states;
  bool shown = system.IsWindowVisible(m_window);
  states.Set(AccessibleState::Enabled).Set(AccessibleState::Sensitive);
  states.Set(AccessibleState::Visible, shown).Set(AccessibleState::Showing, shown);
  states.Set(AccessibleState::Active, system.GetActiveWindow() == m_window);
  return states;
}

TRect WindowAccessible::GetExtents() const {
  return WindowScreenRect(m_window);
}

AccessiblePtr WindowAccessible::GetParent() const {
  return Screen().Accessibility().Root();
}

void WindowAccessible::Detached() {
  for (const AccessiblePtr& part : m_parts) part->Detach();
  m_parts.clear();
}

WindowPartAccessible::WindowPartAccessible(const std::shared_ptr<WindowAccessible>& window,
                                           Description description)
    : m_window(window), m_description(std::move(description)) {}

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

TPoint WindowTextAccessible::TextOrigin() const {
  TWindowSystem& system = WindowSystem();
  return system.IsWindow(m_window) ? system.ClientToScreen(m_window, {0, 0}) : TPoint{};
}

namespace {

AccessibleRole MenuItemRole(const TMenuItem& item) {
  if (item.IsLine()) return AccessibleRole::Separator;
  return item.Checked || item.RadioItem ? AccessibleRole::CheckMenuItem : AccessibleRole::MenuItem;
}

}  // namespace

AccessiblePtr MakePopupMenuAccessible(HWND window, const PopupMenuAccess& access) {
  auto menu = std::make_shared<WindowAccessible>(window, AccessibleRole::PopupMenu);
  for (int i = 0; i < access.Count(); ++i) {
    const TMenuItem& item = access.Item(i);
    bool selectable = !item.IsLine() && item.Enabled;
    WindowPartAccessible::Description part{
        .Role = MenuItemRole(item),
        .Name = [&item] { return item.IsLine() ? std::string() : StripHotkey(item.Caption); },
        .States =
            [&item, access, i] {
              bool enabled = item.Enabled && !item.IsLine();
              bool shown = !access.ItemRect(i).IsEmpty();
              bool highlighted = access.Highlighted(i);
              AccessibleStateSet states;
              states.Set(AccessibleState::Enabled, enabled)
                  .Set(AccessibleState::Sensitive, enabled);
              states.Set(AccessibleState::Visible).Set(AccessibleState::Showing, shown);
              states.Set(AccessibleState::Selectable, enabled);
              states.Set(AccessibleState::Selected, highlighted)
                  .Set(AccessibleState::Focused, highlighted);
              states.Set(AccessibleState::Checkable, item.Checked || item.RadioItem);
              states.Set(AccessibleState::Checked, item.Checked);
              states.Set(AccessibleState::HasPopup, item.Count() > 0);
              return states;
            },
        .Extents =
            [access, window, i] {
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

void ReportHighlight(const AccessiblePtr& menu, int index) {
  Accessibility& accessibility = Screen().Accessibility();
  if (!menu || menu->Defunct() || !accessibility.Listening()) return;
  AccessiblePtr item = menu->Child(index);
  accessibility.Raise(
      {.Kind = AccessibleEventKind::ActiveDescendantChanged, .Source = menu, .Child = item});
  if (item) accessibility.Raise({.Kind = AccessibleEventKind::FocusChanged, .Source = item});
}

}  // namespace kx
