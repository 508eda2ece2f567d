/*
 * Draws a page control from the skin's "tab" section and falls back to flat colours when no skin
 * applies. ReadSkinRecord copies the section into the Look struct, and layout, painting and skin
 * changes call it before they use those values. Paint draws the frame around the page area and
 * then the tabs. The tabs go into one off-screen strip, and the selected tab is drawn again
 * directly on the control. Tab sheets hand their background erase to PaintSheetBackground. When
 * single-line top tabs overflow, a TksSkinUpDown scroller is created, and its clicks scroll the
 * tabs through WM_HSCROLL. Hover redraws only the tab that was left and the tab that was entered.
 */
#include "skin/controls/skin_page_control.h"

#include <algorithm>

#include "platform/forms/image_list.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_graphics.h"

namespace kx {

namespace {
// Flat tab colours used when unskinned or when the skin has no picture: the selected tab's border,
// a hovered tab's fill (also an unfocused selected tab's fill), and a focused selected tab's fill.
constexpr TColor kPlainFrame = 0x800000;
constexpr TColor kPlainHot = 0xD2BDB6;
constexpr TColor kPlainFocused = 0xB59385;

void Fill(TCanvas& c, const TRect& r, TColor color) {
  // The style is set to solid each time, because callers may have left the brush clear, and a
  // clear brush would leave the rectangle unpainted.
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = color;
  c.FillRect(r);
}

// Tiles a piece of a picture over area from its top-left corner.
void TileOnto(TCanvas& canvas, const TRect& area, const TBitmap& picture, const TRect& piece) {
  // There is nothing to tile into an empty area, and no zero-sized image is made.
  if (area.IsEmpty() || piece.IsEmpty()) return;
  // The piece is tiled into an image the size of area, and that image is drawn once at area's
  // corner. This makes the tiling start at area's top-left instead of the canvas origin.
  TBitmap image(area.Width(), area.Height());
  TilePiece(image, {0, 0, area.Width(), area.Height()}, picture, piece);
  canvas.Draw(area.Left, area.Top, image);
}
}  // namespace

// The values of the "tab" section the control draws with.
struct TksSkinPageControl::Look {
  // Null when the skin has no such picture; every drawing path checks before use.
  const TBitmap* picture = nullptr;
  const TBitmap* background = nullptr;
  // Rectangles in the picture's coordinates. clientRect is the page area relative to skinRect, as
  // PageTile shows by offsetting it by skinRect's corner.
  TRect skinRect, clientRect, tabRect, activeTabRect, focusTabRect, mouseInTabRect, tabsBGRect;
  TksPieceGeometry geometry;
  TksStretchFlags stretch;
  int tabLeftOffset = 0, tabRightOffset = 0;
  bool tabStretch = false;
  TFont font;
  TColor fontColor = 0, activeFontColor = 0, focusFontColor = 0, mouseInFontColor = 0;
  bool showFocus = false;
  int focusOffsetX = 0, focusOffsetY = 0;
  std::string updown;
};

// ---- sheets

TksSkinCustomTabSheet::TksSkinCustomTabSheet(TComponent* owner) : TTabSheet(owner) {}

void TksSkinCustomTabSheet::WndProc(TMessage& m) {
  // Only an erase that carries a canvas in WParam is handled here; any other erase goes to the
  // base.
  if (m.Msg == WM_ERASEBKGND && m.WParam) {
    auto* control = dynamic_cast<TksSkinPageControl*>(PageControl());
    auto& canvas = *reinterpret_cast<TCanvas*>(m.WParam);
    if (control) {
      control->PaintSheetBackground(canvas, ClientRect(), WallPaper);
    } else {
      // A sheet outside a skinned page control still gets a plain button-face background.
      Fill(canvas, ClientRect(), clBtnFace);
    }
    // A result of 1 reports the background as erased, so the default erase does not paint over the
    // tiles.
    m.Result = 1;
    return;
  }
  TTabSheet::WndProc(m);
}

void TksSkinCustomTabSheet::Resize() {
  TTabSheet::Resize();
  // The whole sheet is repainted, because a tiled background laid out for the old size would not
  // match the newly exposed parts.
  Invalidate();
}

// ---- the page control

TksSkinPageControl::TksSkinPageControl(TComponent* owner)
    : TPageControl(owner), m_look(std::make_unique<Look>()) {
  // Until a skin is applied, the tabs use the unskinned font.
  SetFont(DefaultFont());
}

TksSkinPageControl::~TksSkinPageControl() = default;

void TksSkinPageControl::SetSkinData(TksSkinData* skinData) {
  m_skin.Attach(skinData);
}

void TksSkinPageControl::SetSkinDataName(const std::string& name) {
  m_skin.SkinDataName = name;
  // A new name takes effect at once.
  ApplySkin();
}

void TksSkinPageControl::Notification(TComponent* component, TOperation operation) {
  TPageControl::Notification(component, operation);
  m_skin.Notification(component, operation);
}

void TksSkinPageControl::SetTabsBGTransparent(bool value) {
  m_tabsBGTransparent = value;
  Invalidate();
}

// A new DefaultFont is taken up only where it is drawn; the skin's font stays.
void TksSkinPageControl::SkinFontChanged(TksSkinFontChange change) {
  // A UseSkinFont change can swap the whole tab font, so the skin is applied again in full. A
  // DefaultFont change re-applies only when the default font is the one being drawn.
  if (change == TksSkinFontChange::UseSkinFont) {
    ApplySkin();
    return;
  }
  ReadSkinRecord();
  if (m_skin.DrawsDefaultFont()) ApplySkin();
}

void TksSkinPageControl::SetDefaultItemHeight(int value) {
  m_defaultItemHeight = value;
  ReadSkinRecord();
  // Only an unskinned control draws its tabs at the default height, so a skinned one keeps its
  // size.
  if (!m_skin.Skinned()) SetTabHeightFromSkin();
}

void TksSkinPageControl::ReadSkinRecord() {
  auto* r = m_skin.Read<TksDataSkinTabControl>();
  // Without a tab record, Look keeps its previous values; callers read it only where
  // m_skin.Skinned() holds.
  if (!r) return;
  Look& l = *m_look;
  l.picture = m_skin.Data->ActivePicture(r->PictureIndex);
  l.background = m_skin.Data->ActivePicture(r->BGPictureIndex);
  // Bounded, so that the sums and differences of the layout cannot overflow.
  l.skinRect = BoundedSkinRect(r->SkinRect);
  l.clientRect = BoundedSkinRect(r->ClientRect);
  l.tabRect = BoundedSkinRect(r->TabRect);
  // Fallbacks: an empty active image uses the normal tab image, and an empty focus image uses the
  // active one (and so possibly the normal one).
  l.activeTabRect = r->ActiveTabRect.IsEmpty() ? l.tabRect : BoundedSkinRect(r->ActiveTabRect);
  l.focusTabRect = r->FocusTabRect.IsEmpty() ? l.activeTabRect : BoundedSkinRect(r->FocusTabRect);
  // No fallback here; TabImage uses the normal tab image when this is empty.
  l.mouseInTabRect = BoundedSkinRect(r->MouseInTabRect);
  l.tabsBGRect = BoundedSkinRect(r->TabsBGRect);
  l.geometry = {BoundedSkinPoint(r->LeftTopPoint), BoundedSkinPoint(r->RightTopPoint),
                BoundedSkinPoint(r->LeftBottomPoint), BoundedSkinPoint(r->RightBottomPoint),
                l.clientRect};
  l.stretch = {false, r->LeftStretch, r->TopStretch, r->RightStretch, r->BottomStretch};
  l.tabLeftOffset = BoundedSkinValue(r->TabLeftOffset);
  l.tabRightOffset = BoundedSkinValue(r->TabRightOffset);
  l.tabStretch = r->TabStretchEffect;
  l.font = SkinFont(r->Font);
  l.fontColor = r->Font.Color;
  l.activeFontColor = r->ActiveFontColor;
  l.focusFontColor = r->FocusFontColor;
  l.mouseInFontColor = r->MouseInFontColor;
  l.showFocus = r->ShowFocus;
  l.focusOffsetX = BoundedSkinValue(r->FocusOffsetX);
  l.focusOffsetY = BoundedSkinValue(r->FocusOffsetY);
  l.updown = r->UpDown;
}

void TksSkinPageControl::SetTabHeightFromSkin() {
  // Precedence: an explicit TabHeight above 0, then the skin's tab image height, then
  // DefaultItemHeight. Example: TabHeight 0, skinned, tabRect 22 high → 22. The tab width is kept.
  int height = TabHeight() > 0    ? TabHeight()
               : m_skin.Skinned() ? m_look->tabRect.Height()
                                  : m_defaultItemHeight;
  SetItemSize(TabWidth(), height);
}

void TksSkinPageControl::ApplySkin() {
  ReadSkinRecord();
  if (!m_skin.Skinned()) {
    SetFont(DefaultFont());
  } else {
    // A skinned control always takes the section's font colour, even when it draws DefaultFont.
    TFont font = UseSkinFont() ? m_look->font : DefaultFont();
    font.SetColor(m_look->fontColor);
    SetFont(font);
  }
  // Font and tab height are set before the scroller is checked, because CheckScroller measures the
  // tabs through ItemRect.
  SetTabHeightFromSkin();
  UpdateScrollerPosition();
  Invalidate();
  Realign();
  // An existing scroller is made anew so that it takes the skin's scroller section.
  delete std::exchange(m_scroller, nullptr);
  CheckScroller();
  if (ActivePage()) ActivePage()->Invalidate();
}

void TksSkinPageControl::Loaded() {
  TPageControl::Loaded();
  ReadSkinRecord();
  // A skinned control gets its tab height when the skin is applied.
  if (!m_skin.Skinned()) SetTabHeightFromSkin();
}

void TksSkinPageControl::Resize() {
  ReadSkinRecord();
  TPageControl::Resize();
  // Multi-line tabs wrap instead of overflowing, so only a single line needs the scroller.
  if (!MultiLine()) CheckScroller();
}

TksSkinPageControl::TabOverflow TksSkinPageControl::Overflow() {
  // Tabs running under the scroller count as not shown.
  const int scrollerWidth = m_scroller ? m_scroller->Width() : 0;
  const int limit = Width() - 3 - scrollerWidth;
  TabOverflow overflow;
  for (int t = 0; t < TabCount(); ++t) {
    TRect r = ItemRect(t);
    // Example: Width 200 with a 40-wide scroller gives a limit of 157. A tab ending at 170 counts
    // as hidden. A tab ending at -10 lies scrolled off to the left and counts in both totals.
    if (r.Right > limit || r.Right <= 0) ++overflow.hidden;
    if (r.Right <= 0) ++overflow.scrolledOff;
  }
  return overflow;
}

void TksSkinPageControl::CheckScroller() {
  // The scroller is placed only along a top tab row, and never on a control without width.
  if (TabPosition() != TTabPosition::tpTop || Width() < 1) return;
  const TabOverflow overflow = Overflow();
  // The scroller goes away when every tab shows or when tabs wrap to more lines.
  if (overflow.hidden == 0 || MultiLine()) {
    delete std::exchange(m_scroller, nullptr);
    return;
  }
  if (!m_scroller) {
    m_scroller = new TksSkinUpDown(this);  // owned by the page control
    m_scroller->SetParent(this);
    // The skin section comes from the record's UpDown name, or "hupdown" when that is empty.
    m_scroller->SetSkinDataName(m_look->updown.empty() ? "hupdown" : m_look->updown);
    m_scroller->SetSkinData(m_skin.Data);
    m_scroller->OnChange = [this](TObject*) { ScrollerChanged(); };
  }
  // Sized on every check: 2h wide and h high in the top-right corner. With the default 20, that is
  // 40×20 at (Width−40, 0).
  const int h = m_defaultItemHeight;
  m_scroller->SetBounds(Width() - 2 * h, 0, 2 * h, h);
  m_scroller->Min = 0;
  // Position counts the tabs scrolled off, so Max is the number of tabs that may need scrolling
  // past.
  m_scroller->Max = overflow.hidden;
  m_scroller->SetPosition(overflow.scrolledOff);
}

void TksSkinPageControl::UpdateScrollerPosition() {
  if (m_scroller) m_scroller->SetPosition(Overflow().scrolledOff);
}

void TksSkinPageControl::ScrollerChanged() {
  // Captions may have changed since the scroller was made: how far it may go is counted anew.
  m_scroller->Max = Overflow().hidden;
  // Setting the position again clamps it to the new Max.
  m_scroller->SetPosition(m_scroller->Position());
  // Asks the tab control to scroll its tabs to that position, in the same way as its own up-down
  // control would.
  Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, m_scroller->Position()), 0);
  Invalidate();
}

// ---- the tab scroller

TksSkinUpDown::TksSkinUpDown(TComponent* owner) : TksSkinCustomControl(owner, "hupdown") {
  // A starting size only; CheckScroller sets the real bounds.
  SetBounds(Left(), Top(), 40, 20);
}

void TksSkinUpDown::SetPosition(int value) {
  // std::max keeps the upper bound at or above Min, as std::clamp needs; a Max below Min pins the
  // position at Min. Example: Min 0, Max 3 → 5 gives 3, and −1 gives 0.
  m_position = std::clamp(value, Min, std::max(Min, Max));
  Invalidate();
}

void TksSkinUpDown::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  const int w = bitmap.Width(), h = bitmap.Height();
  const TksSkinColors colors = m_skin.Colors();
  // An arrow that cannot step further is drawn in the shadow colour.
  const TColor stuck = m_skin.Skinned() ? colors.cBtnShadow : clGrayText;
  Fill(c, {0, 0, w, h}, colors.cBtnFace);
  c.Brush().Style = TBrushStyle::bsClear;
  c.Pen().Color = colors.cBtnShadow;
  c.Rectangle({0, 0, w / 2, h});
  c.Rectangle({w / 2, 0, w, h});
  // At position Min the left arrow is drawn in the shadow colour, and at Max so is the right one.
  DrawArrowGlyph(c, {0, 0, w / 2, h}, m_position > Min ? colors.cBtnText : stuck,
                 TksArrowDirection::Left);
  DrawArrowGlyph(c, {w / 2, 0, w, h}, m_position < Max ? colors.cBtnText : stuck,
                 TksArrowDirection::Right);
}

void TksSkinUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  int old = m_position;
  // The left half steps back by Increment and the right half steps forward.
  SetPosition(m_position + (x < Width() / 2 ? -Increment : Increment));
  // OnChange fires only when the position moved, so a click on a stuck arrow scrolls nothing.
  if (m_position != old && OnChange) OnChange(this);
}

void TksSkinPageControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case TCM_GETITEMRECT: {
      TPageControl::WndProc(m);
      auto* r = reinterpret_cast<TRect*>(m.LParam);
      // If the base call failed or no rectangle was passed, nothing is adjusted.
      if (!m.Result || !r) return;
      // Adjusts the base's rectangle in place. Example: single-line top tabs, tab 0 at {0,2,60,22}
      // becomes {1,…} and then {−1,0,58,20}.
      if (m.WParam == 0 && !MultiLine()) r->Left += 1;
      if (TabPosition() == TTabPosition::tpTop && Style == TTabStyle::tsTabs) {
        if (!MultiLine()) *r = {r->Left - 2, r->Top, r->Right - 2, r->Bottom};
        r->Top -= 2;
        r->Bottom -= 2;
      }
      return;
    }
    case TCM_ADJUSTRECT: {
      // A copy is taken before the base call, because the base overwrites the rectangle with the
      // page area.
      TRect whole = *reinterpret_cast<TRect*>(m.LParam);
      TPageControl::WndProc(m);
      auto* r = reinterpret_cast<TRect*>(m.LParam);
      if (TabPosition() != TTabPosition::tpTop) return;
      ReadSkinRecord();
      if (m_skin.Skinned()) {
        const Look& l = *m_look;
        // Skin borders: left is clientRect.Left, top is 6 less than the base's top plus
        // clientRect.Top, and right and bottom are what the skin image has beyond clientRect.
        // Example: skin 100 wide with clientRect.Right 96 in a 300-wide control gives page right
        // 296.
        const TRect page{l.clientRect.Left, r->Top + l.clientRect.Top - 6,
                         whole.Width() - (l.skinRect.Width() - l.clientRect.Right),
                         whole.Height() - (l.skinRect.Height() - l.clientRect.Bottom)};
        // Whatever the skin's borders, the page stays inside the control.
        *r = InsetInside(whole, {page.Left - whole.Left, page.Top - whole.Top,
                                 whole.Right - page.Right, whole.Bottom - page.Bottom});
      } else {
        *r = {1, r->Top - 5, whole.Width() - 1, whole.Height() - 1};
      }
      // A skin border wider than the control still leaves a rectangle with no negative width or
      // height.
      r->Right = std::max(r->Right, r->Left);
      r->Bottom = std::max(r->Bottom, r->Top);
      return;
    }
    case WM_ERASEBKGND:
      // Nothing is erased; everything the control shows comes from Paint.
      m.Result = 1;
      return;
    default:
      TPageControl::WndProc(m);
  }
}

TRect TksSkinPageControl::PageTile() const {
  const Look& l = *m_look;
  // The page area's piece of the skin picture, in picture coordinates.
  return l.clientRect.Offset(l.skinRect.TopLeft());
}

void TksSkinPageControl::PaintSheetBackground(TCanvas& canvas, const TRect& area,
                                              const TBitmap& wallPaper) {
  ReadSkinRecord();
  // Precedence: the sheet's own wallpaper, then the skin's background picture, then the page piece
  // of the skin picture, then plain button face.
  if (!wallPaper.Empty()) {
    TileOnto(canvas, area, wallPaper, {0, 0, wallPaper.Width(), wallPaper.Height()});
  } else if (m_skin.Skinned() && m_look->background) {
    const TBitmap& b = *m_look->background;
    TileOnto(canvas, area, b, {0, 0, b.Width(), b.Height()});
  } else if (m_skin.Skinned() && m_look->picture) {
    TileOnto(canvas, area, *m_look->picture, PageTile());
  } else {
    Fill(canvas, area, m_skin.Colors().cBtnFace);
  }
}

void TksSkinPageControl::Paint() {
  if (Width() < 1 || Height() < 1) return;
  ReadSkinRecord();
  TCanvas& c = Canvas();
  // The saver restores the canvas settings after painting.
  TCanvasSaver saver(c);
  TRect area = DisplayRect();
  if (!m_skin.Skinned()) {
    Fill(c, {0, 0, Width(), Height()}, clBtnFace);
    c.Brush().Style = TBrushStyle::bsClear;
    c.Pen().Color = clBtnShadow;
    c.Rectangle(area.Inflated(1, 1));
  } else if (m_look->picture) {
    DrawFrame(c, area);
  }
  // With no pages, no sheet erases the page area, so it is painted here.
  if (PageCount() == 0) PaintSheetBackground(c, area, TBitmap());
  // Tabs are drawn last, so that they lie over the frame.
  DrawTabs(c);
}

void TksSkinPageControl::DrawFrame(TCanvas& canvas, const TRect& area) {
  const Look& l = *m_look;
  // The frame around the page, no larger than the control whatever the skin's borders.
  const TRect f = TRect{area.Left - l.clientRect.Left, area.Top - l.clientRect.Top,
                        area.Right + l.skinRect.Width() - l.clientRect.Right,
                        area.Bottom + l.skinRect.Height() - l.clientRect.Bottom}
                      .Intersected({0, 0, Width(), Height()});
  // The skin's corner points are scaled from the skin size to the frame size, and the strips are
  // cut to match.
  TksPieceGeometry resized =
      ResizedGeometry(l.geometry, l.skinRect.Width(), l.skinRect.Height(), f.Width(), f.Height());
  TksBorderStrips s = BuildBorderStrips(*l.picture, l.skinRect, l.geometry, resized, f.Width(),
                                        f.Height(), l.stretch);
  // The side strips start below the top strip. Only the four borders are drawn, because the page
  // itself is painted by its sheet.
  const int top = s.Top.Height();
  if (!s.Top.Empty()) canvas.Draw(f.Left, f.Top, s.Top);
  if (!s.Left.Empty()) canvas.Draw(f.Left, f.Top + top, s.Left);
  if (!s.Right.Empty()) canvas.Draw(f.Left + f.Width() - s.Right.Width(), f.Top + top, s.Right);
  if (!s.Bottom.Empty()) canvas.Draw(f.Left, f.Top + f.Height() - s.Bottom.Height(), s.Bottom);
}

void TksSkinPageControl::DrawTabs(TCanvas& canvas) {
  if (PageCount() == 0) return;
  if (!m_skin.Skinned()) {
    for (int t = 0; t < TabCount(); ++t)
      DrawSkinTab(canvas, PageForTab(t)->PageIndex(), ItemRect(t), StateOf(t));
    return;
  }
  const Look& l = *m_look;
  TRect area = DisplayRect();
  // The strip covers the rows above the frame's top edge. Example: area.Top 30 and clientRect.Top
  // 3 give 27 rows.
  const int stripHeight = std::clamp(area.Top - l.clientRect.Top, 0, std::max(0, Height()));
  if (stripHeight > 0 && Width() > 0) {
    TBitmap strip(Width(), stripHeight);
    // The tabs are drawn over the strip's background and then copied to the control in one draw.
    if (m_tabsBGTransparent) {
      PaintParentBackground(*this, strip.Canvas());
    } else if (l.picture) {
      TRect tile = l.tabsBGRect.IsEmpty() ? PageTile() : l.tabsBGRect;
      TilePiece(strip, {0, 0, Width(), stripHeight}, *l.picture, tile);
    }
    for (int t = 0; t < TabCount(); ++t)
      DrawSkinTab(strip.Canvas(), PageForTab(t)->PageIndex(), ItemRect(t), StateOf(t));
    canvas.Draw(0, 0, strip);
  }
  // The selected tab again, straight on the control: its taller image overlaps the frame.
  int selected = TabIndex();
  if (selected >= 0 && selected < TabCount()) {
    DrawSkinTab(canvas, PageForTab(selected)->PageIndex(), ItemRect(selected),
                TksTabState::Selected);
  }
}

TksTabState TksSkinPageControl::StateOf(int tabIndex) const {
  // Selection wins over hover.
  return tabIndex == TabIndex()   ? TksTabState::Selected
         : tabIndex == m_hoverTab ? TksTabState::Hot
                                  : TksTabState::Normal;
}

TBitmap TksSkinPageControl::TabImage(const TRect& r, TksTabState state) const {
  const bool focused = Focused();
  if (!m_skin.Skinned() || !m_look->picture) {
    TBitmap b(r.Width(), r.Height());
    TRect all{0, 0, r.Width(), r.Height()};
    if (state == TksTabState::Hot) {
      // The flat look: hover is a fill, and selected is a framed fill whose inside shows focus.
      Fill(b.Canvas(), all, kPlainHot);
    } else if (state == TksTabState::Normal) {
      Fill(b.Canvas(), all, clBtnFace);
    } else {
      Fill(b.Canvas(), all, kPlainFrame);
      Fill(b.Canvas(), all.Inflated(-1, -1), focused ? kPlainFocused : kPlainHot);
    }
    return b;
  }
  const Look& l = *m_look;
  // Hot without a mouse-in image falls back to the normal image. Selected uses the focus image
  // while focused and the active image otherwise.
  const TRect image = state == TksTabState::Hot && !l.mouseInTabRect.IsEmpty() ? l.mouseInTabRect
                      : state == TksTabState::Selected && focused              ? l.focusTabRect
                      : state != TksTabState::Selected                         ? l.tabRect
                                                                               : l.activeTabRect;
  if (TabHeight() <= 0) {
    // Without a fixed TabHeight, the image keeps the chosen piece's own height and only its width
    // fits the tab.
    return BuildHStripImage(*l.picture, image, l.tabLeftOffset, l.tabRightOffset, l.tabStretch,
                            r.Width());
  }
  // With a fixed TabHeight, every state's piece is cut to the normal tab's height and then
  // stretched to the tab rectangle, so a taller active piece is not drawn taller.
  TBitmap built = BuildHStripImage(
      *l.picture, {image.Left, image.Top, image.Right, image.Top + l.tabRect.Height()},
      l.tabLeftOffset, l.tabRightOffset, l.tabStretch, r.Width());
  TBitmap b(r.Width(), r.Height());
  b.Canvas().StretchDraw({0, 0, r.Width(), r.Height()}, built);
  return b;
}

void TksSkinPageControl::DrawSkinTab(TCanvas& canvas, int pageIndex, const TRect& r,
                                     TksTabState state) {
  // An invalid page or empty rectangle draws nothing.
  if (pageIndex < 0 || pageIndex >= PageCount() || r.IsEmpty()) return;
  const bool focused = Focused();
  TBitmap b = TabImage(r, state);
  TFont font = Font();
  if (m_skin.Skinned() && m_look->picture) {
    const Look& l = *m_look;
    if (UseSkinFont()) font = l.font;
    // Font colour by state: hovered, focused-selected, normal, or (for an unfocused selected tab)
    // active.
    font.SetColor(state == TksTabState::Hot                   ? l.mouseInFontColor
                  : state == TksTabState::Selected && focused ? l.focusFontColor
                  : state == TksTabState::Normal              ? l.fontColor
                                                              : l.activeFontColor);
    if (l.showFocus && focused && state == TksTabState::Selected) {
      b.Canvas().Brush().Color = m_skin.Colors().cBtnFace;
      // The focus rectangle is inset by the skin's offsets on each side.
      b.Canvas().DrawFocusRect({l.focusOffsetX, l.focusOffsetY, b.Width() - l.focusOffsetX,
                                b.Height() - l.focusOffsetY});
    }
  }
  b.Canvas().Font() = font;
  // The image may differ from the tab rectangle in height when TabHeight is 0, so both sizes are
  // passed.
  DrawTabContent(b.Canvas(), pageIndex, {b.Width(), b.Height()}, {r.Width(), r.Height()});
  canvas.Draw(r.Left, r.Top, b);
}

void TksSkinPageControl::DrawTabContent(TCanvas& c, int pageIndex, TSize image, TSize tab) {
  c.Brush().Style = TBrushStyle::bsClear;
  TTabSheet* page = Pages(pageIndex);
  const std::string& caption = page->Caption();
  const int W = image.cx, H = image.cy;
  // Without an image list entry for this page index, the caption alone is centred in the tab's
  // rectangle.
  if (!Images() || pageIndex >= Images()->Count()) {
    TRect box{0, 0, tab.cx, tab.cy};
    DrawTextAuto(c, caption, box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    return;
  }
  TRect m{0, 0, 0, 0};
  DrawTextAuto(c, caption, m, DT_CALCRECT | DT_SINGLELINE);
  const int tw = m.Width(), th = m.Height(), t = tw + 2;
  const int iw = Images()->Width(), ih = Images()->Height();
  // The image, a 2-pixel gap and the caption (2 wider) are centred together. Example: W 100,
  // 16-wide image, 40-wide caption → total 60, x0 20, text box 38..80.
  const int total = iw + t + 2;
  const int x0 = W / 2 - total / 2;
  // With no image index, the caption still sits after the image's space.
  if (page->ImageIndex() >= 0)
    Images()->Draw(c, x0, H / 2 - ih / 2, page->ImageIndex(), page->Enabled());
  TRect box{x0 + iw + 2, H / 2 - th / 2, x0 + iw + 2 + t, H / 2 - th / 2 + th};
  DrawTextAuto(c, caption, box, DT_CENTER | DT_SINGLELINE);
}

void TksSkinPageControl::RedrawTab(int tabIndex, TksTabState state) {
  // The selected tab is skipped: StateOf gives it Selected whatever the hover, so hover never
  // changes its look.
  if (tabIndex < 0 || tabIndex >= TabCount() || tabIndex == TabIndex() || !HandleAllocated())
    return;
  HDC dc = WindowSystem().GetDC(Handle());
  // Draws one tab straight to the window, outside Paint, so hover changes do not repaint the whole
  // control.
  if (dc) DrawSkinTab(dc->Canvas(), PageForTab(tabIndex)->PageIndex(), ItemRect(tabIndex), state);
}

void TksSkinPageControl::TrackHover(int x, int y) {
  int previous = m_hoverTab;
  int now = IndexOfTabAt(x, y);
  // When the mouse stays over the same tab (or off all tabs), nothing is redrawn.
  if (now == previous) return;
  m_hoverTab = now;
  // An index of −1 or outside the tabs is ignored by RedrawTab.
  RedrawTab(previous, TksTabState::Normal);
  RedrawTab(now, TksTabState::Hot);
}

void TksSkinPageControl::MouseMove(TShiftState shift, int x, int y) {
  TPageControl::MouseMove(shift, x, y);
  TrackHover(x, y);
}

void TksSkinPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TPageControl::MouseDown(button, shift, x, y);
  // A left click refreshes the hover state as well.
  if (button == TMouseButton::mbLeft) TrackHover(x, y);
}

void TksSkinPageControl::MouseLeave() {
  TPageControl::MouseLeave();
  int previous = m_hoverTab;
  // Hover is cleared before redrawing, so the tab that was left paints as normal.
  m_hoverTab = -1;
  RedrawTab(previous, TksTabState::Normal);
}

void TksSkinPageControl::DoEnter() {
  TPageControl::DoEnter();
  InvalidateSelectedTab();
}

void TksSkinPageControl::DoExit() {
  TPageControl::DoExit();
  InvalidateSelectedTab();
}

void TksSkinPageControl::InvalidateSelectedTab() {
  const int selected = TabIndex();
  if (selected < 0 || selected >= TabCount() || !HandleAllocated()) return;
  // The selected tab's image may be taller than its rectangle and overlap the frame.
  TRect r = ItemRect(selected);
  // The bottom is extended to the taller of the active and focus images, since a change of focus
  // swaps between them. Example: item 20 high and focus image 24 → bottom at Top+24.
  if (m_skin.Skinned() && m_look->picture)
    r.Bottom = std::max(
        {r.Bottom, r.Top + m_look->activeTabRect.Height(), r.Top + m_look->focusTabRect.Height()});
  InvalidateRect(r);
}

void TksSkinPageControl::Change() {
  // The scroller shows the new count of tabs scrolled off. Then the control and the newly active
  // page are repainted.
  UpdateScrollerPosition();
  TPageControl::Change();
  Invalidate();
  if (ActivePage()) ActivePage()->Invalidate();
}

}  // namespace kx
