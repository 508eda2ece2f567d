/*
 * Keeps a list of tab sheets, a selected tab index over the sheets whose tab is visible, and one
 * active page that is shown while the others are hidden. Sheets join and leave through
 * SetPageControl, which calls InsertPage and RemovePage. Tab visibility changes go through
 * TabShown and TabHidden. All of these, like SetTabIndex, shift or clamp m_tabIndex and then let
 * FollowTabIndex show the matching page through ShowOnly. Tab and page-area geometry is computed
 * by PlatformItemRect and PlatformDisplayRect but reached through the TCM_ messages, so painting,
 * hit testing and child alignment see any adjustment a derived WndProc makes.
 */
#include "platform/forms/page_control.h"

#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menus.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"

namespace kx {

namespace {
constexpr int kRowInset = 2;    // the tab row starts this far inside the control
constexpr int kFrameWidth = 4;  // the page frame between the tabs and the page area
constexpr int kTabPadding = 6;  // above and below the caption of a tab
// Left and right of a tab's caption (and image), so that the caption keeps
// clear of the tab's edges.
constexpr int kTabSidePadding = 10;
}  // namespace

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  // A sheet stays hidden until ShowOnly makes it the active page, and it fills the page area that
  // AdjustClientRect reports to its parent.
  SetVisible(false);
  SetAlign(TAlign::alClient);
}

TTabSheet::~TTabSheet() {
  // Leaving the control while still alive lets RemovePage move the tab selection and the active
  // page off this sheet; the page control's destructor clears m_pageControl first, so this does
  // nothing when the control goes first.
  SetPageControl(nullptr);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
  // Setting the same control again would otherwise remove and re-append the sheet, moving it to
  // the end of the page list.
  if (pageControl == m_pageControl) return;
  // Removal runs while m_pageControl still points at the old control, so RemovePage can take this
  // sheet's tab index from the old list.
  if (m_pageControl) m_pageControl->RemovePage(this);
  m_pageControl = pageControl;
  SetParent(pageControl);
  if (m_pageControl) m_pageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!m_pageControl) return -1;
  const auto& pages = m_pageControl->m_pages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

int TTabSheet::TabIndex() const {
  // A hidden tab has no index; visible ones are counted in page-list order. Example: pages A, B
  // (tab hidden) and C give C the tab index 1.
  if (!m_pageControl || !m_tabVisible) return -1;
  int index = 0;
  for (const TTabSheet* page : m_pageControl->m_pages) {
    if (page == this) return index;
    if (page->m_tabVisible) ++index;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool value) {
  if (value == m_tabVisible) return;
  // Taken before the flag changes, since afterwards a hidden tab reports -1 and the control could
  // no longer tell which tab position it left.
  int oldTab = TabIndex();
  m_tabVisible = value;
  if (!m_pageControl) return;
  if (value) {
    m_pageControl->TabShown(this);
  } else {
    m_pageControl->TabHidden(this, oldTab);
  }
  // A shown tab is reported at its new index and a hidden one at the place it left.
  m_pageControl->ReportTab(*this, value ? TabIndex() : oldTab);
}

void TTabSheet::SetImageIndex(int value) {
  m_imageIndex = value;
  if (m_pageControl) m_pageControl->Invalidate();
}

void TTabSheet::SetCaption(const std::string& caption) {
  TWinControl::SetCaption(caption);
  if (m_pageControl) m_pageControl->Invalidate();
}

void TTabSheet::SetEnabled(bool enabled) {
  TWinControl::SetEnabled(enabled);
  if (m_pageControl) m_pageControl->Invalidate();
}

// ---- TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  TabStop = true;
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  // Clearing each sheet's back pointer keeps a sheet destroyed later from calling RemovePage on
  // this destroyed control.
  for (TTabSheet* page : std::vector<TTabSheet*>(m_pages)) page->m_pageControl = nullptr;
  m_pages.clear();
}

void TPageControl::InsertPage(TTabSheet* page) {
  m_pages.push_back(page);
  // TabShown runs after the push, so the new sheet's TabIndex is already countable; the sheet is
  // always appended, so its tab is the last one.
  if (page->m_tabVisible) TabShown(page);
  Realign();
}

void TPageControl::RemovePage(TTabSheet* page) {
  // Both values are taken before the erase, because TabIndex searches m_pages.
  int oldTab = page->TabIndex();
  bool active = page == m_activePage;
  std::erase(m_pages, page);
  if (active) m_activePage = nullptr;
  if (oldTab >= 0) {
    // Removing a tab after the selected one leaves the index alone, and removing one before it
    // shifts the index down by one. Removing the selected tab keeps the same index, which now
    // names the next tab, or it clamps to the new last tab. Example: four tabs with 3 selected,
    // remove tab 3: min(3, 2) gives 2; with no tabs left it becomes -1.
    if (oldTab < m_tabIndex) {
      --m_tabIndex;
    } else if (oldTab == m_tabIndex) {
      m_tabIndex = std::min(m_tabIndex, TabCount() - 1);
    }
  }
  // An index that did not change may still name another page now, so the active page is resolved
  // again.
  if (active || oldTab >= 0) FollowTabIndex();
  Invalidate();
}

int TPageControl::TabCount() const {
  return static_cast<int>(std::count_if(m_pages.begin(), m_pages.end(),
                                        [](const TTabSheet* p) { return p->m_tabVisible; }));
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
  if (tabIndex < 0) return nullptr;
  for (TTabSheet* page : m_pages) {
    // The counter drops only on visible tabs; && keeps hidden ones from consuming it. Example: for
    // tab 1 over A, B (hidden) and C, A turns 1 into 0 and C matches.
    if (page->m_tabVisible && tabIndex-- == 0) return page;
  }
  return nullptr;
}

int TPageControl::ActivePageIndex() const {
  return m_activePage ? m_activePage->PageIndex() : -1;
}

void TPageControl::ShowOnly(TTabSheet* page) {
  TTabSheet* previous = m_activePage;
  m_activePage = page;
  if (page) {
    // The new page is shown and, when it has a window, raised to the top of the z order before the
    // previous one is hidden.
    page->SetVisible(true);
    if (page->HandleAllocated()) {
      WindowSystem().SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  if (previous && previous != page) previous->SetVisible(false);
  Realign();
  Invalidate();
  // Assistive technology hears only of an actual change of page.
  if (previous != page) ReportActivePage(previous);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A sheet of another control is ignored, leaving the active page as it was.
  if (page && page->m_pageControl != this) return;
  ShowOnly(page);
  // A page whose tab is hidden can be active with no tab selected (-1).
  m_tabIndex = page ? page->TabIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? m_pages[static_cast<std::size_t>(index)]
                                                  : nullptr);
}

void TPageControl::SetTabIndex(int index) {
  // Any out-of-range index, negative or not, selects no tab, and FollowTabIndex then clears the
  // active page.
  m_tabIndex = index >= 0 && index < TabCount() ? index : -1;
  FollowTabIndex();
}

void TPageControl::FollowTabIndex() {
  TTabSheet* page = PageForTab(m_tabIndex);
  // When the page stays the same, only the tab highlight may have moved, so a repaint is enough.
  if (page != m_activePage) {
    ShowOnly(page);
  } else {
    Invalidate();
  }
}

void TPageControl::TabHidden(TTabSheet* page, int oldTabIndex) {
  (void)page;
  // Called after the flag was cleared, so TabCount already excludes this tab; the index shift is
  // the same as in RemovePage.
  if (oldTabIndex < 0) return;
  if (oldTabIndex < m_tabIndex) {
    --m_tabIndex;
  } else if (oldTabIndex == m_tabIndex) {
    m_tabIndex = std::min(m_tabIndex, TabCount() - 1);
  }
  FollowTabIndex();
}

void TPageControl::TabShown(TTabSheet* page) {
  int tab = page->TabIndex();
  // The flag is already set, so a count of 1 means this is the only tab. Otherwise a selected tab
  // at or after the new one's place moves up one, keeping the same page selected: with 2 selected
  // and a tab shown at 1, the selection becomes 3. No selection (-1) stays none.
  if (TabCount() == 1) {
    m_tabIndex = 0;  // the first tab of an empty row is selected
  } else if (m_tabIndex >= tab) {
    ++m_tabIndex;
  }
  FollowTabIndex();
}

void TPageControl::SetImages(TCustomImageList* images) {
  m_images = images;
  // FreeNotification makes the image list call Notification when it is destroyed, and Notification
  // clears m_images.
  if (images) images->FreeNotification(this);
  Invalidate();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_images) m_images = nullptr;
}

void TPageControl::SetTabHeight(int value) {
  m_tabHeight = std::max(0, value);
  Realign();
  Invalidate();
}

void TPageControl::SetTabWidth(int value) {
  m_tabWidth = std::max(0, value);
  Realign();
  Invalidate();
}

void TPageControl::SetTabPosition(TTabPosition value) {
  m_tabPosition = value;
  Realign();
  Invalidate();
}

void TPageControl::SetMultiLine(bool value) {
  m_multiLine = value;
  // The scroll offset only applies to a single row, so it restarts with either layout.
  m_firstTab = 0;
  Realign();
  Invalidate();
}

void TPageControl::SetItemSize(int width, int height) {
  // Goes through WndProc like a platform message, so a derived control can intercept it; width and
  // height share one LPARAM as its low and high word.
  Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(width, height));
}

TRect TPageControl::ItemRect(int tabIndex) {
  TRect r{0, 0, 0, 0};
  // A tab index outside the visible tabs yields the empty rectangle.
  Perform(TCM_GETITEMRECT, static_cast<WPARAM>(tabIndex), reinterpret_cast<LPARAM>(&r));
  return r;
}

TRect TPageControl::DisplayRect() {
  TRect r{0, 0, Width(), Height()};
  // Starts from the whole control, which TCM_ADJUSTRECT shrinks to the page area.
  Perform(TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

void TPageControl::AdjustClientRect(TRect& rect) const {
  // Child controls, the alClient sheets among them, are aligned within the page area instead of
  // the full client rectangle; DisplayRect is non-const only because it sends a message.
  rect = const_cast<TPageControl*>(this)->DisplayRect();
}

int TPageControl::ItemHeight() const {
  // A TabHeight set by property wins over one set by TCM_SETITEMSIZE; with neither, the height
  // follows the control's font, measured on a scratch 1x1 bitmap, plus kTabPadding.
  if (m_tabHeight > 0) return m_tabHeight;
  if (m_itemHeight > 0) return m_itemHeight;
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  return scratch.Canvas().TextHeight("Wg") + kTabPadding;
}

int TPageControl::ItemWidth(const TTabSheet& page) const {
  // Example: a caption 40 pixels wide gives 40 + 2*10 = 60, and with 16-pixel images 60 + 16 + 3 =
  // 79; the & marks are stripped before measuring.
  if (m_tabWidth > 0) return m_tabWidth;
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  int width = scratch.Canvas().TextWidth(StripHotkey(page.Caption())) + 2 * kTabSidePadding;
  if (m_images) width += m_images->Width() + 3;
  return width;
}

TRect TPageControl::PlatformItemRect(int tabIndex) const {
  int h = ItemHeight();
  bool vertical = m_tabPosition == TTabPosition::tpLeft || m_tabPosition == TTabPosition::tpRight;
  int column = 0;
  if (vertical) {
    // Tabs on the left or right are stacked in one column as wide as the widest tab.
    for (const TTabSheet* p : m_pages) {
      if (p->m_tabVisible) column = std::max(column, ItemWidth(*p));
    }
  }
  int x = kRowInset;
  int row = 0;
  int index = 0;
  int scrolled = 0;  // width of the tabs scrolled off a single row
  // Only a single horizontal row scrolls: the widths of the first m_firstTab tabs shift every tab
  // left. Example: widths 60 and 80 with m_firstTab 1 place tab 1 at 2 + 60 - 60 = 2.
  if (!m_multiLine && !vertical) {
    for (int i = 0; i < std::min(m_firstTab, TabCount()); ++i)
      scrolled += ItemWidth(*PageForTab(i));
  }
  for (const TTabSheet* p : m_pages) {
    if (!p->m_tabVisible) continue;
    if (vertical) {
      if (index == tabIndex) {
        int left = m_tabPosition == TTabPosition::tpLeft ? kRowInset : Width() - kRowInset - column;
        return Bounds(left, kRowInset + index * h, column, h);
      }
      ++index;
      continue;
    }
    int w = ItemWidth(*p);
    // A tab that would cross the right inset starts a new row, except the first tab of a row,
    // which stays even when wider than the control.
    if (m_multiLine && x > kRowInset && x + w > Width() - kRowInset) {
      x = kRowInset;
      ++row;
    }
    if (index == tabIndex) {
      // Bottom tabs count rows upward from the bottom edge, so row 0 lies along that edge.
      int top = m_tabPosition == TTabPosition::tpBottom ? Height() - kRowInset - (row + 1) * h
                                                        : kRowInset + row * h;
      return Bounds(x - scrolled, top, w, h);
    }
    x += w;
    ++index;
  }
  // An index beyond the visible tabs gives an empty rectangle.
  return {0, 0, 0, 0};
}

TRect TPageControl::PlatformDisplayRect(const TRect& bounds) const {
  int tabs = TabCount();
  // The frame is taken from every side first; with no tabs, the page area is just that.
  TRect r = bounds.Inflated(-kFrameWidth, -kFrameWidth);
  if (tabs == 0) return r;
  // Left and right tabs share one column, so the last tab's edges stand for all of them.
  TRect last = PlatformItemRect(tabs - 1);
  switch (m_tabPosition) {
    case TTabPosition::tpTop: {
      int bottom = 0;
      // With several rows, the page starts below the lowest tab. Example: one top row of height 20
      // ends at 2 + 20 = 22, so the page area starts at 26.
      for (int i = 0; i < tabs; ++i) bottom = std::max(bottom, PlatformItemRect(i).Bottom);
      r.Top = bottom + kFrameWidth;
      break;
    }
    case TTabPosition::tpBottom: {
      int top = bounds.Bottom;
      for (int i = 0; i < tabs; ++i) top = std::min(top, PlatformItemRect(i).Top);
      r.Bottom = top - kFrameWidth;
      break;
    }
    case TTabPosition::tpLeft:
      r.Left = last.Right + kFrameWidth;
      break;
    case TTabPosition::tpRight:
      r.Right = last.Left - kFrameWidth;
      break;
  }
  // A control too small for its tabs yields an empty area, not an inverted one.
  r.Right = std::max(r.Right, r.Left);
  r.Bottom = std::max(r.Bottom, r.Top);
  return r;
}

int TPageControl::IndexOfTabAt(int x, int y) {
  for (int i = 0; i < TabCount(); ++i) {
    // Uses ItemRect, the message-based query, so a hit follows any rectangles a derived control
    // adjusts.
    if (ItemRect(i).Contains(TPoint{x, y})) return i;
  }
  return -1;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TPageControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case TCM_SETITEMSIZE:
      // The height is always taken, so 0 returns to the font height; a width of 0 keeps the
      // current TabWidth.
      m_itemHeight = HIWORD(m.LParam);
      if (LOWORD(m.LParam) > 0) m_tabWidth = LOWORD(m.LParam);
      Realign();
      Invalidate();
      return;
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<TRect*>(m.LParam);
      int index = static_cast<int>(m.WParam);
      // Result is 1 for a valid tab and 0 otherwise, and the rectangle is zeroed too.
      m.Result = index >= 0 && index < TabCount();
      *r = m.Result ? PlatformItemRect(index) : TRect{0, 0, 0, 0};
      return;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<TRect*>(m.LParam);
      *r = PlatformDisplayRect(*r);
      return;
    }
    case WM_HSCROLL:
      // Only the thumb position is used, and only for a single row; it is clamped to an existing
      // tab.
      if (LOWORD(m.WParam) == SB_THUMBPOSITION && !m_multiLine) {
        m_firstTab = std::clamp(static_cast<int>(HIWORD(m.WParam)), 0, std::max(0, TabCount() - 1));
        Invalidate();
      }
      return;
    case WM_GETDLGCODE:
      // Left and right arrows reach KeyDown rather than moving focus in a dialog.
      m.Result = DLGC_WANTARROWS;
      return;
    case WM_ERASEBKGND:
      m.Result = 1;  // Paint covers everything
      return;
    default:
      TCustomControl::WndProc(m);
  }
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // Only a single left click switches; clicks on the selected tab, on no tab or on a disabled
  // page's tab do nothing and raise no Change.
  if (button != TMouseButton::mbLeft || (shift & ssDouble)) return;
  int tab = IndexOfTabAt(x, y);
  TTabSheet* page = PageForTab(tab);
  if (page && page->Enabled() && tab != m_tabIndex) {
    SetTabIndex(tab);
    Change();
  }
}

void TPageControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
  // Left and right move one tab and stop at the ends without wrapping; other keys give step 0.
  int next = m_tabIndex + step;
  if (step != 0 && next >= 0 && next < TabCount()) {
    SetTabIndex(next);
    Change();
  }
}

void TPageControl::Paint() {
  TCanvas& c = Canvas();
  TRect client{0, 0, Width(), Height()};
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clBtnFace;
  c.FillRect(client);
  // The frame line runs 2 pixels outside the page area, inside the kFrameWidth margin: highlight
  // on the left and top, dark shadow on the right and bottom.
  TRect frame = DisplayRect().Inflated(kFrameWidth - 2, kFrameWidth - 2);
  c.Pen().Color = clBtnHighlight;
  c.MoveTo(frame.Left, frame.Bottom - 1);
  c.LineTo(frame.Left, frame.Top);
  c.LineTo(frame.Right - 1, frame.Top);
  c.Pen().Color = cl3DDkShadow;
  c.LineTo(frame.Right - 1, frame.Bottom - 1);
  c.LineTo(frame.Left - 1, frame.Bottom - 1);
  // The selected tab is drawn last and 2 pixels larger, so it overlaps its neighbours and the
  // frame.
  for (int i = 0; i < TabCount(); ++i) {
    if (i != m_tabIndex) DrawTab(c, i, ItemRect(i), false);
  }
  if (m_tabIndex >= 0) DrawTab(c, m_tabIndex, ItemRect(m_tabIndex).Inflated(2, 2), true);
}

void TPageControl::DrawTab(TCanvas& c, int tabIndex, const TRect& rect, bool active) {
  TTabSheet* page = PageForTab(tabIndex);
  // Also skips a tab whose rectangle is empty, as ItemRect returns for an invalid index.
  if (!page || rect.IsEmpty()) return;
  TRect r = rect;
  if (active && m_tabPosition == TTabPosition::tpTop) r.Bottom += 1;  // merges with the page frame
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clBtnFace;
  c.FillRect(r);
  // The left and top edges are light with the top corners cut by 2 pixels; the right edge is dark.
  c.Pen().Color = clBtnHighlight;
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top + 2);
  c.LineTo(r.Left + 2, r.Top);
  c.LineTo(r.Right - 2, r.Top);
  c.Pen().Color = cl3DDkShadow;
  c.LineTo(r.Right - 1, r.Top + 2);
  c.LineTo(r.Right - 1, r.Bottom);
  c.Font() = Font();
  c.Font().SetColor(page->Enabled() ? clBtnText : clGrayText);
  c.Brush().Style = TBrushStyle::bsClear;
  TRect text = r;
  // An image is drawn only for an index within the list, and the image, a 3-pixel gap and the
  // caption are centred as one block. Example: a tab 80 wide with a 16-pixel image and a 40-pixel
  // caption gives total 59 and x = Left + 10.
  if (m_images && page->ImageIndex() >= 0 && page->ImageIndex() < m_images->Count()) {
    int textWidth = c.TextWidth(StripHotkey(page->Caption()));
    int total = m_images->Width() + 3 + textWidth;
    int x = r.Left + (r.Width() - total) / 2;
    m_images->Draw(c, x, r.Top + (r.Height() - m_images->Height()) / 2, page->ImageIndex(),
                   page->Enabled());
    text.Left = x + m_images->Width() + 3;
    DrawText(c, page->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return;
  }
  DrawText(c, page->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

AccessiblePtr TTabSheet::CreateAccessible() {
  return std::make_shared<PageTabAccessible>(*this);
}

AccessiblePtr TPageControl::CreateAccessible() {
  // The accessible list activates a tab as a click does: the selected tab is left alone, and any
  // other is selected and Change raised.
  return std::make_shared<PageTabListAccessible>(*this, [this](int tab) {
    if (tab == m_tabIndex) return;
    SetTabIndex(tab);
    Change();
  });
}

void TPageControl::ReportActivePage(TTabSheet* previous) {
  Accessibility& accessibility = Screen().Accessibility();
  // Nothing is raised while the control is torn down, while nobody listens, or before anyone asked
  // for its accessible object.
  if (Destroying() || !accessibility.Listening() || !ExistingAccessible()) return;
  // A page being destroyed is not asked for its accessible object.
  if (previous && !previous->Destroying()) {
    accessibility.RaiseStateChanged([previous] { return previous->GetAccessible(); },
                                    AccessibleState::Selected, false);
  }
  if (m_activePage) {
    accessibility.RaiseStateChanged([this] { return m_activePage->GetAccessible(); },
                                    AccessibleState::Selected, true);
  }
  // The list's name is the active tab's caption, so it changes with the page.
  accessibility.RaiseFor(AccessibleEventKind::SelectionChanged, [this] { return GetAccessible(); });
  accessibility.RaiseFor(AccessibleEventKind::NameChanged, [this] { return GetAccessible(); });
}

// A tab is a child of the list: it comes and goes as one, with its visible
// and showing states, as pages of other toolkits do.
void TPageControl::ReportTab(TTabSheet& page, int tabIndex) {
  Accessibility& accessibility = Screen().Accessibility();
  if (Destroying() || page.Destroying() || !accessibility.Listening() || !ExistingAccessible())
    return;
  AccessiblePtr list = GetAccessible();
  AccessiblePtr tab = page.GetAccessible();
  bool shown = page.TabVisible();
  auto states = [&] {
    AccessibleStateSet now = tab->States();
    for (AccessibleState state : {AccessibleState::Visible, AccessibleState::Showing})
      accessibility.RaiseStateChanged(tab, state, now.Has(state));
  };
  // A hidden tab loses its visible and showing states before it leaves the list, and a shown tab
  // gains them after it joined, so its state changes are always raised while it is in the list.
  if (!shown) states();
  accessibility.Raise({.Kind = AccessibleEventKind::ChildrenChanged,
                       .Source = list,
                       .ChildAdded = shown,
                       .Child = tab,
                       .Offset = tabIndex});
  if (shown) states();
  // The list is named by the active page's tab, which may have come or gone.
  accessibility.Raise({.Kind = AccessibleEventKind::NameChanged, .Source = list});
}

}  // namespace kx
