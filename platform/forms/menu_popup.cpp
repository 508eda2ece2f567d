// The plain popup of a menu that no skin draws: one top-level popup window per
// open level, tracked in a loop of its own like the platform's popup menus.
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/forms/accessibility.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menus.h"
#include "platform/forms/window_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"

namespace kx {

namespace {

// Sizes in pixels: the frame inset on each side, the heights of a normal row and a separator row,
// and the widths kept left of the caption for a glyph and right of it for the submenu arrow.
constexpr int kFrame = 3;
constexpr int kItemHeight = 19;
constexpr int kLineHeight = 8;
constexpr int kGlyphColumn = 20;
constexpr int kArrowColumn = 16;

TFont MenuFont() {
  return TFont("MS Sans Serif", -11, {}, clMenuText);
}

// PlainPopup is one open level of a menu. It lays out the shown items, creates a topmost window
// that does not activate, and tracks input through a message filter until an item is chosen or the
// level closes. Each submenu is a nested PlainPopup on the stack of Choose.
class PlainPopup {
 public:
  PlainPopup(TMenu& menu, const TMenuItem& parent, TPoint at, bool submenu)
      : m_sys(WindowSystem()), m_menu(menu), m_items(parent.ShownItems()), m_submenu(submenu) {
    Layout();
    Create(Place(at, submenu));
    // The accessibility registration is made only when a window exists, and its callbacks reach
    // back into this object.
    if (m_hwnd) m_accessible.emplace(m_hwnd, Access());
  }
  ~PlainPopup() {
    // The registration is reset before the window is destroyed, so it never describes a window
    // that is gone.
    m_accessible.reset();
    if (m_sys.IsWindow(m_hwnd)) m_sys.DestroyWindow(m_hwnd);
  }
  PlainPopup(const PlainPopup&) = delete;
  PlainPopup& operator=(const PlainPopup&) = delete;

  // Tracks the menu until an item is chosen (returned) or it is dismissed (nullptr).
  TMenuItem* Track();
  bool Empty() const { return m_items.empty() || !m_hwnd; }

 private:
  void Layout();
  TRect Place(TPoint at, bool submenu) const;
  void Create(const TRect& bounds);
  void Paint();
  void PaintItem(TCanvas& c, int index);
  int ItemAt(TPoint client) const;
  bool Selectable(int index) const;
  void SetActive(int index);
  void Step(int direction);
  // Chooses the item: its submenu opens, or it ends the tracking.
  void Choose(int index);
  bool FilterMessage(TMsg& msg);
  PopupMenuAccess Access();

  TWindowSystem& m_sys;
  TMenu& m_menu;
  // These are the shown items; m_rects holds each one's row in client coordinates at the same
  // index, and m_active is -1 when no row is highlighted.
  std::vector<TMenuItem*> m_items;
  std::vector<TRect> m_rects;
  TSize m_size;
  HWND m_hwnd = nullptr;
  int m_active = -1;
  bool m_submenu;
  bool m_done = false;
  bool m_closedByKey = false;  // Esc or Left: only this level closes
  bool m_childOpen = false;    // a submenu is tracking the input
  TMenuItem* m_chosen = nullptr;
  std::optional<AccessiblePopupMenu> m_accessible;
};

PopupMenuAccess PlainPopup::Access() {
  return {
      .Count = [this] { return static_cast<int>(m_items.size()); },
      .Item = [this](int i) -> const TMenuItem& { return *m_items[static_cast<std::size_t>(i)]; },
      .ItemRect = [this](int i) { return m_rects[static_cast<std::size_t>(i)]; },
      .Highlighted = [this](int i) { return i == m_active; },
      .Highlight = [this](int i) { SetActive(i); },
      .Choose = [this](int i) { Choose(i); }};
}

// Each item gets a row from the top frame down. The width adds the glyph column, the widest
// caption, the widest shortcut plus 16 if any item has one, the arrow column and both frames. For
// example, a 80-wide caption and a 40-wide shortcut with no image list give 20 + 80 + 56 + 16 + 6
// = 178.
void PlainPopup::Layout() {
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  c.Font() = MenuFont();
  int textWidth = 0;
  int shortCutWidth = 0;
  int y = kFrame;
  for (TMenuItem* item : m_items) {
    int h = item->IsLine() ? kLineHeight : kItemHeight;
    m_rects.push_back({kFrame, y, 0, y + h});
    y += h;
    if (item->IsLine()) continue;
    TRect r{0, 0, 0, 0};
    DrawText(c, item->Caption, r, DT_SINGLELINE | DT_CALCRECT);
    textWidth = std::max(textWidth, r.Width());
    if (item->ShortCut != scNone)
      shortCutWidth = std::max(shortCutWidth, c.TextWidth(ShortCutToText(item->ShortCut)));
  }
  // An image list wider than 16 pixels widens the glyph column to its width plus 4; PaintItem
  // computes the same value.
  int glyph = m_menu.Images() ? std::max(kGlyphColumn, m_menu.Images()->Width() + 4) : kGlyphColumn;
  int width =
      glyph + textWidth + (shortCutWidth ? shortCutWidth + 16 : 0) + kArrowColumn + 2 * kFrame;
  // Right edges are filled in only now, once the width is known.
  for (TRect& r : m_rects) r.Right = width - kFrame;
  // The window is at least 60 pixels wide, but the rows keep the computed width.
  m_size = {std::max(width, 60), y + kFrame};
}

// A submenu that would run past the work area's right edge flips to the left of at, which is its
// parent's right edge. A top-level popup is instead pushed back so it ends at the right edge. A
// popup that would run past the bottom opens upwards from at, but not above the work area's top.
TRect PlainPopup::Place(TPoint at, bool submenu) const {
  TRect work = m_sys.Backend().WorkArea(at);
  int x = at.X;
  int y = at.Y;
  if (x + m_size.cx > work.Right) x = submenu ? x - m_size.cx : work.Right - m_size.cx;
  if (y + m_size.cy > work.Bottom) y = std::max(work.Top, y - m_size.cy);
  // The left clamp comes last, so a popup never starts left of the work area even after flipping.
  return Bounds(std::max(x, work.Left), y, m_size.cx, m_size.cy);
}

void PlainPopup::Create(const TRect& bounds) {
  // With no items no window is made, and Empty then reports true.
  if (m_items.empty()) return;
  TCreateParams p;
  p.ClassName = "TPopupMenuWindow";
  p.Style = WS_POPUP;
  // The popup never takes activation, here and through MA_NOACTIVATE below; keys are handled by
  // the message filter that Track installs.
  p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  p.ClassStyle = CS_SAVEBITS | CS_DROPSHADOW;
  p.Bounds = bounds;
  p.Background = clMenu;
  p.Proc = [this](HWND h, TMessage& m) {
    switch (m.Msg) {
      case WM_PAINT:
        Paint();
        return;
      case WM_MOUSEACTIVATE:
        m.Result = MA_NOACTIVATE;
        return;
      case WM_MOUSEMOVE: {
        int index = ItemAt(PointFromLParam(m.LParam));
        // Moving over a separator or a disabled item clears the highlight. Moving over the frame,
        // outside every row, leaves the highlight as it is.
        if (index >= 0) SetActive(Selectable(index) ? index : -1);
        return;
      }
      case WM_LBUTTONUP: {
        int index = ItemAt(PointFromLParam(m.LParam));
        // An item is chosen when the button is released. Presses on this window pass through the
        // filter untouched.
        if (index >= 0 && Selectable(index)) Choose(index);
        return;
      }
      default:
        m_sys.DefWindowProc(h, m);
    }
  };
  m_hwnd = m_sys.CreateWindowEx(p);
  if (m_hwnd)
    m_sys.SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool PlainPopup::Selectable(int index) const {
  const TMenuItem* item = m_items[static_cast<std::size_t>(index)];
  return !item->IsLine() && item->Enabled;
}

int PlainPopup::ItemAt(TPoint client) const {
  for (std::size_t i = 0; i < m_rects.size(); ++i) {
    if (m_rects[i].Contains(client)) return static_cast<int>(i);
  }
  return -1;
}

// Only the old and new rows are repainted, and assistive technology is told that the highlight
// moved. Setting the current index again does nothing.
void PlainPopup::SetActive(int index) {
  if (index == m_active) return;
  if (m_active >= 0)
    m_sys.InvalidateRect(m_hwnd, &m_rects[static_cast<std::size_t>(m_active)], false);
  m_active = index;
  if (m_active >= 0)
    m_sys.InvalidateRect(m_hwnd, &m_rects[static_cast<std::size_t>(m_active)], false);
  if (m_accessible) m_accessible->HighlightChanged();
}

// The highlight moves to the next selectable item in the given direction (+1 down, -1 up),
// wrapping around. If nothing is selectable, the highlight stays where it is.
void PlainPopup::Step(int direction) {
  int count = static_cast<int>(m_items.size());
  // With no highlight, the start is just outside the list, so the first step lands on item 0 going
  // down or on the last item going up.
  int start = m_active < 0 ? (direction > 0 ? -1 : count) : m_active;
  for (int n = 1; n <= count; ++n) {
    // The index wraps both ways: with 5 items, starting at 0 with direction -1 gives ((0 - 1) % 5
    // + 5) % 5 = 4.
    int index = ((start + direction * n) % count + count) % count;
    if (Selectable(index)) {
      SetActive(index);
      return;
    }
  }
}

void PlainPopup::Choose(int index) {
  TMenuItem* item = m_items[static_cast<std::size_t>(index)];
  SetActive(index);
  // A leaf item ends tracking and becomes the result; an item with children opens a submenu
  // instead.
  if (item->Count() == 0) {
    m_chosen = item;
    m_done = true;
    return;
  }
  TRect r = m_rects[static_cast<std::size_t>(index)];
  // The submenu opens at this row's right edge, raised by the frame so its first row lines up with
  // this one.
  TPoint at = m_sys.ClientToScreen(m_hwnd, {r.Right, r.Top - kFrame});
  PlainPopup sub(m_menu, *item, at, true);
  // A submenu with no shown items opens nothing, and this level keeps tracking.
  if (sub.Empty()) return;
  // While the child tracks, this level's filter stands aside, so only the innermost level reacts
  // to keys.
  m_childOpen = true;
  TMenuItem* chosen = sub.Track();
  m_childOpen = false;
  m_chosen = chosen;
  // A chosen item or a dismissing press closes this level too. Esc or Left in the child closes
  // only the child, and this level keeps tracking.
  m_done = chosen != nullptr || !sub.m_closedByKey;
}

// Returns true for messages this level consumes. Every key message is consumed while this level
// tracks, and key-downs are acted on here.
bool PlainPopup::FilterMessage(TMsg& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (msg.wParam) {
        case VK_ESCAPE:
          m_done = true;
          m_closedByKey = true;
          break;
        case VK_LEFT:
          // Left closes only a submenu; on the top level it does nothing.
          if (m_submenu) {
            m_done = true;
            m_closedByKey = true;
          }
          break;
        case VK_DOWN:
          Step(1);
          break;
        case VK_UP:
          Step(-1);
          break;
        case VK_RETURN:
        case VK_RIGHT:
          // Enter chooses any highlighted item, while Right only opens a submenu and ignores a
          // leaf.
          if (m_active >= 0 && (msg.wParam == VK_RETURN ||
                                m_items[static_cast<std::size_t>(m_active)]->Count() > 0)) {
            Choose(m_active);
          }
          break;
        default: {
          // Any other key code is taken as a character and matched case-insensitively against the
          // "&" hotkeys. The first selectable item that matches is chosen.
          char key = static_cast<char>(msg.wParam);
          for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (Selectable(static_cast<int>(i)) && IsAccel(key, m_items[i]->Caption)) {
              Choose(static_cast<int>(i));
              break;
            }
          }
        }
      }
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_MOUSEWHEEL:
      // Character, key-up and wheel messages are swallowed so nothing else reacts while the menu
      // is open.
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // Presses on this popup go on to its window procedure. A press anywhere else, including on a
      // parent level's window, ends tracking with no choice.
      if (msg.hwnd == m_hwnd) return false;
      m_done = true;  // a press elsewhere dismisses the whole menu
      return true;
    default:
      return false;
  }
}

TMenuItem* PlainPopup::Track() {
  if (Empty()) return nullptr;
  // The first selectable item is highlighted to begin with.
  Step(1);
  int filter = m_sys.AddMessageFilter(
      [this](TMsg& msg) { return !m_done && !m_childOpen && FilterMessage(msg); });
  // The guard removes the filter on every way out, including an exception thrown from ModalLoop.
  struct FilterGuard {
    TWindowSystem& sys;
    int id;
    ~FilterGuard() { sys.RemoveMessageFilter(id); }
  } guard{m_sys, filter};
  // The loop also stops if the window is destroyed from elsewhere.
  m_sys.ModalLoop([this] { return m_done || !m_sys.IsWindow(m_hwnd); });
  return m_chosen;
}

void PlainPopup::Paint() {
  TPaintStruct ps;
  TCanvas& c = m_sys.BeginPaint(m_hwnd, ps);
  TRect all{0, 0, m_size.cx, m_size.cy};
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clMenu;
  c.FillRect(all);
  c.Brush().Color = clBtnShadow;
  c.FrameRect(all);
  for (std::size_t i = 0; i < m_items.size(); ++i) PaintItem(c, static_cast<int>(i));
  m_sys.EndPaint(m_hwnd, ps);
}

void PlainPopup::PaintItem(TCanvas& c, int index) {
  const TMenuItem& item = *m_items[static_cast<std::size_t>(index)];
  TRect r = m_rects[static_cast<std::size_t>(index)];
  c.Brush().Style = TBrushStyle::bsSolid;
  if (item.IsLine()) {
    // A separator is a two-pixel etched line, shadow over highlight, centred in its 8-pixel row.
    int y = r.Top + r.Height() / 2 - 1;
    c.Brush().Color = clBtnShadow;
    c.FillRect({r.Left + 1, y, r.Right - 1, y + 1});
    c.Brush().Color = clBtnHighlight;
    c.FillRect({r.Left + 1, y + 1, r.Right - 1, y + 2});
    return;
  }
  bool active = index == m_active;
  c.Brush().Color = active ? clHighlight : clMenu;
  c.FillRect(r);
  // A disabled item is grey whether or not it is highlighted.
  TColor text = !item.Enabled ? clGrayText : active ? clHighlightText : clMenuText;
  int glyphWidth =
      m_menu.Images() ? std::max(kGlyphColumn, m_menu.Images()->Width() + 4) : kGlyphColumn;
  int midY = r.Top + r.Height() / 2;
  // Glyph priority is the item's own bitmap first, then the menu's image at ImageIndex when that
  // index is in range, then a check mark or radio dot if the item is checked.
  if (!item.Bitmap.Empty()) {
    c.Draw(r.Left + 2, midY - item.Bitmap.Height() / 2, item.Bitmap);
  } else if (m_menu.Images() && item.ImageIndex >= 0 &&
             item.ImageIndex < m_menu.Images()->Count()) {
    m_menu.Images()->Draw(c, r.Left + 2, midY - m_menu.Images()->Height() / 2, item.ImageIndex,
                          item.Enabled);
  } else if (item.Checked) {
    c.Pen().Color = text;
    c.Brush().Color = text;
    int x0 = r.Left + 6;
    int y0 = midY - 4;
    if (item.RadioItem) {
      c.Ellipse({x0 + 1, y0 + 1, x0 + 7, y0 + 7});
    } else {
      // The check mark is three one-pixel ticks stacked vertically, which gives a stroke three
      // pixels thick.
      for (int i = 0; i < 3; ++i) {
        c.MoveTo(x0, y0 - i + 5);
        c.LineTo(x0 + 2, y0 - i + 7);
        c.LineTo(x0 + 7, y0 - i + 2);
      }
    }
  }
  c.Font() = MenuFont();
  c.Font().SetColor(text);
  c.Brush().Style = TBrushStyle::bsClear;
  // The caption and the right-aligned shortcut text share this rectangle between the glyph and
  // arrow columns.
  TRect caption{r.Left + glyphWidth, r.Top, r.Right - kArrowColumn, r.Bottom};
  DrawText(c, item.Caption, caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (item.ShortCut != scNone)
    DrawText(c, ShortCutToText(item.ShortCut), caption, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (item.Count() > 0) {
    c.Pen().Color = text;
    // The submenu arrow is four vertical lines of 7, 5, 3 and 1 pixels, which form a small
    // right-pointing triangle.
    for (int i = 0; i < 4; ++i) {
      c.MoveTo(r.Right - 10 + i, midY - 3 + i);
      c.LineTo(r.Right - 10 + i, midY + 4 - i);
    }
  }
}

}  // namespace

// OnPopup runs first. The chosen item's command is dispatched only after the popup's window has
// been destroyed at the end of the inner scope.
void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  TMenuItem* chosen = nullptr;
  {
    PlainPopup popup(*this, Items(), {x, y}, false);
    chosen = popup.Track();
  }
  // Dispatching goes through the command number, so TMenuItem::Click still checks Enabled.
  if (chosen) DispatchCommand(chosen->Command());
}

}  // namespace kx
