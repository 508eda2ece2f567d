/*
 * Implements a masked edit whose frame is drawn from the skin in the non-client area and whose
 * client background is cut from the skin picture. The Look struct caches what ReadSkinRecord
 * copies from the edit record, and every painter and sizing step reads the record again first.
 * WM_NCCALCSIZE shrinks the client area by Insets; WM_NCPAINT and the hover, focus and enable
 * handlers redraw the frame through PaintFrame; WM_ERASEBKGND fills the client from the skin. The
 * height follows the skin rectangle when the skin's font is used, and otherwise the font's text
 * height plus the frame. A menu built here replaces the system context menu when no PopupMenu is
 * set.
 */
#include "skin/controls/skin_edit.h"

#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "skin/data/resource_str_data.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_graphics.h"
#include "skin/frame/skin_frame.h"
#include "skin/menu/skin_menu.h"
#include "skin/menu/skin_popup_menu.h"

namespace kx {

// left is the record's left-top X; right is the skin width minus its right-top X.
struct TksSkinEdit::Look {
  const TBitmap* picture = nullptr;
  TRect skinRect, activeSkinRect, clientRect;
  int left = 0, right = 0;  // the fixed parts of the strip
  TFont font;
  TColor fontColor = 0, activeFontColor = 0, disabledFontColor = 0;
  bool stretch = false;
};

// The initial height is 20, and margins of 2 pixels are set on both sides.
TksSkinEdit::TksSkinEdit(TComponent* owner)
    : TCustomMaskEdit(owner), m_look(std::make_shared<Look>()) {
  // The skin's frame is drawn in the non-client area instead of a border.
  SetBorderStyle(TEditBorderStyle::bsNone);
  SetFont(DefaultFont());
  SetBounds(Left(), Top(), Width(), 20);
  Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 0));
}

// The margins are set again after every font change. When the font sets the height (no skin font),
// the new height is WantedHeight. m_sizing keeps BoundsChanged from resizing again during this
// SetBounds, and PaintFrame redraws the frame at the new size.
void TksSkinEdit::FontChanged() {
  TCustomMaskEdit::FontChanged();
  Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 0));
  // Without the skin's font the height follows the font.
  if (UseSkinFont() || m_sizing || Loading()) return;
  ReadSkinRecord();
  const int h = WantedHeight();
  if (h == Height()) return;
  m_sizing = true;
  SetBounds(Left(), Top(), Width(), h);
  m_sizing = false;
  PaintFrame();
}

// A new DefaultFont is taken up only where it is drawn; the skin's font stays.
void TksSkinEdit::SkinFontChanged(TksSkinFontChange change) {
  // ReadSkinRecord runs first, so DrawsDefaultFont tests the current record.
  if (change == TksSkinFontChange::UseSkinFont) {
    ApplySkin();
    return;
  }
  ReadSkinRecord();
  if (m_skin.DrawsDefaultFont()) ApplySkin();
}

// While loading the value is only stored, and ApplySkin applies it later. A skinned edit keeps its
// size, and a value of 0 or less means no default.
void TksSkinEdit::SetDefaultWidth(int value) {
  m_defaultWidth = value;
  if (Loading()) return;
  ReadSkinRecord();
  if (!m_skin.Skinned() && value > 0) SetBounds(Left(), Top(), value, Height());
}

void TksSkinEdit::SetDefaultHeight(int value) {
  m_defaultHeight = value;
  if (Loading()) return;
  ReadSkinRecord();
  if (!m_skin.Skinned() && value > 0) SetBounds(Left(), Top(), Width(), value);
}

// The client fill colour when the edit is unskinned or the skin has no picture.
void TksSkinEdit::SetDefaultColor(TColor value) {
  m_defaultColor = value;
  Invalidate();
}

void TksSkinEdit::SetSkinData(TksSkinData* skinData) {
  m_skin.Attach(skinData);
}

// m_menu is cleared when the menu is destroyed elsewhere, so WndProc and ContextPopup do not
// delete it again.
void TksSkinEdit::Notification(TComponent* component, TOperation operation) {
  TCustomMaskEdit::Notification(component, operation);
  m_skin.Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_menu) m_menu = nullptr;
}

void TksSkinEdit::ReadSkinRecord() {
  auto* r = m_skin.Read<TksDataSkinEditControl>();
  if (!r) return;
  Look& l = *m_look;
  l.picture = m_skin.Data->ActivePicture(r->PictureIndex);
  // Bounded, so that the sums and differences below cannot overflow.
  l.skinRect = BoundedSkinRect(r->SkinRect);
  l.activeSkinRect = r->ActiveSkinRect.IsEmpty() ? l.skinRect : BoundedSkinRect(r->ActiveSkinRect);
  l.left = BoundedSkinValue(r->LeftTopPoint.X);
  l.right = l.skinRect.Width() - BoundedSkinValue(r->RightTopPoint.X);
  l.clientRect = BoundedSkinRect(r->ClientRect);
  l.font = SkinFont(r->Font);
  l.fontColor = r->Font.Color;
  l.activeFontColor = r->ActiveFontColor;
  l.disabledFontColor = r->DisabledFontColor;
  l.stretch = r->StretchEffect;
}

// Otherwise the height is that of "Wg" in the current font plus the frame: on a skin, the skin
// height minus the client height, else 4. Example: text 16, skin height 22 and client height 14
// give 24.
int TksSkinEdit::WantedHeight() const {
  if (UseSkinFont() && m_skin.Skinned()) return m_look->skinRect.Height();
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  int text = scratch.Canvas().TextHeight("Wg");
  return m_skin.Skinned() ? text + m_look->skinRect.Height() - m_look->clientRect.Height()
                          : text + 4;
}

// With UseSkinFont off, WantedHeight then replaces any height set above; unskinned with
// UseSkinFont on, the default height stays. SWP_FRAMECHANGED makes the window send WM_NCCALCSIZE
// again, so the new Insets take effect.
void TksSkinEdit::ApplySkin() {
  ReadSkinRecord();
  if (!m_skin.Skinned()) {
    SetFont(DefaultFont());
    int w = m_defaultWidth > 0 ? m_defaultWidth : Width();
    int h = m_defaultHeight > 0 ? m_defaultHeight : Height();
    SetBounds(Left(), Top(), w, h);
  } else if (UseSkinFont()) {
    TFont font = m_look->font;
    SetFont(font);
    SetBounds(Left(), Top(), Width(), m_look->skinRect.Height());
  } else {
    SetFont(DefaultFont());
  }
  UpdateFontColor();
  if (!UseSkinFont()) SetBounds(Left(), Top(), Width(), WantedHeight());
  if (HandleAllocated()) {
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  Invalidate();
}

// Colour by priority: a disabled edit gets the skin's disabled colour or clGrayText; an enabled
// unskinned one gets DefaultFont's colour; an enabled skinned one gets the active colour while
// focused or hovered. The font is replaced only when its colour differs.
void TksSkinEdit::UpdateFontColor() {
  TColor color;
  if (Enabled()) {
    color = !m_skin.Skinned()        ? DefaultFont().Color()
            : Focused() || m_mouseIn ? m_look->activeFontColor
                                     : m_look->fontColor;
  } else {
    color = m_skin.Skinned() ? m_look->disabledFontColor : clGrayText;
  }
  if (Font().Color() != color) {
    TFont font = Font();
    font.SetColor(color);
    SetFont(font);
  }
}

// Unskinned with UseSkinFont on, the size the caller set is kept. Otherwise the height returns to
// WantedHeight, so only the width can be set freely; m_sizing guards the inner SetBounds.
void TksSkinEdit::BoundsChanged(const TRect& old) {
  TCustomMaskEdit::BoundsChanged(old);
  if (m_sizing || (old.Width() == Width() && old.Height() == Height())) return;
  ReadSkinRecord();
  if (!m_skin.Skinned() && UseSkinFont()) return;
  int h = WantedHeight();
  if (h != Height()) {
    m_sizing = true;
    SetBounds(Left(), Top(), Width(), h);
    m_sizing = false;
  }
  PaintFrame();
}

// Each inset is the client rectangle's distance from that edge of the skin rectangle. Example:
// skin 120 by 22 and client {4,3,116,19} give 4, 3, 4, 3.
TRect TksSkinEdit::Insets() const {
  if (!m_skin.Skinned()) return {2, 2, 2, 2};
  const Look& l = *m_look;
  return {l.clientRect.Left, l.clientRect.Top, l.skinRect.Width() - l.clientRect.Right,
          l.skinRect.Height() - l.clientRect.Bottom};
}

// With the skin font, BoundsChanged keeps the control at the skin's height, so only a horizontal
// strip is stretched. Otherwise the client rectangle's corners make a nine-part frame that
// stretches both ways.
TBitmap TksSkinEdit::FrameImage() const {
  const Look& l = *m_look;
  const TRect& state = m_mouseIn || Focused() ? l.activeSkinRect : l.skinRect;
  if (!l.picture) return TBitmap(std::max(1, Width()), std::max(1, Height()));
  if (UseSkinFont())
    return BuildHStripImage(*l.picture, state, l.left, l.right, l.stretch, Width());
  const TRect& c = l.clientRect;
  TksPieceGeometry g{{c.Left, c.Top}, {c.Right, c.Top}, {c.Left, c.Bottom}, {c.Right, c.Bottom}, c};
  TksPieceGeometry r =
      ResizedGeometry(g, l.skinRect.Width(), l.skinRect.Height(), Width(), Height());
  return BuildFramedImage(*l.picture, state, g, r, Width(), Height(),
                          {true, true, true, true, true}, false);
}

// The whole window DC is used with the client area clipped out, so only the frame ring is painted.
// Unskinned, that ring is two pixels wide: shadow outside, face inside.
void TksSkinEdit::PaintFrame() {
  if (!HandleAllocated() || Width() < 1 || Height() < 1) return;
  ReadSkinRecord();
  HDC dc = WindowSystem().GetWindowDC(Handle());
  if (!dc) return;
  TCanvas& canvas = dc->Canvas();
  canvas.ExcludeClipRect(InsetInside({0, 0, Width(), Height()}, Insets()));
  if (m_skin.Skinned()) {
    canvas.Draw(0, 0, FrameImage());
  } else {
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clBtnShadow;
    canvas.FrameRect({0, 0, Width(), Height()});
    canvas.Brush().Color = clBtnFace;
    canvas.FrameRect({1, 1, Width() - 1, Height() - 1});
  }
}

// Only the client part of the state rectangle is used, stretched to the client width. Its strip
// ends are the record's ends that fall inside the client part, clamped to its width: l.left 6 and
// client left 4 give 2; skin width 120, right 6 and client right 116 also give 2. Without the skin
// font the height differs as well, so the strip is stretched into the client.
void TksSkinEdit::PaintBackground(TCanvas& canvas) {
  TRect client = ClientRect();
  if (client.IsEmpty()) return;
  ReadSkinRecord();
  if (!m_skin.Skinned() || !m_look->picture) {
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = m_defaultColor;
    canvas.FillRect(client);
    return;
  }
  const Look& l = *m_look;
  TRect state = m_mouseIn || Focused() ? l.activeSkinRect : l.skinRect;
  // Only the picture's pixels can show: a client rectangle reaching past it takes none more.
  const TRect part = l.clientRect.Offset(state.TopLeft())
                         .Intersected({0, 0, l.picture->Width(), l.picture->Height()});
  const int left = std::clamp(l.left - l.clientRect.Left, 0, part.Width());
  const int right = std::clamp(l.clientRect.Right + l.right - l.skinRect.Width(), 0, part.Width());
  TBitmap image = BuildHStripImage(*l.picture, part, left, right, l.stretch, client.Width());
  if (!UseSkinFont()) {
    canvas.StretchDraw(client, image);
  } else {
    canvas.Draw(0, 0, image);
  }
}

// While disabled, the edit's own painting is bypassed, so the text is drawn here in the disabled
// colour. Left-aligned text starts 2 pixels in, right-aligned text ends 1 pixel before the right
// edge, and centred text puts its middle at the middle of the box.
void TksSkinEdit::PaintDisabledText(TCanvas& canvas) {
  TRect box = ClientRect();
  canvas.Font() = m_skin.Skinned() && UseSkinFont() ? m_look->font : DefaultFont();
  canvas.Font().SetColor(m_skin.Skinned() ? m_look->disabledFontColor : clGrayText);
  canvas.Brush().Style = TBrushStyle::bsClear;
  std::string text = DisplayText();
  int width = TextPixelWidth(canvas, text);
  int x = box.Left + 2;
  if (Alignment() == TAlignment::taRightJustify) x = box.Right - width - 1;
  if (Alignment() == TAlignment::taCenter) x = box.Left + 2 + box.Width() / 2 - width / 2 - 2;
  TCanvasSaver saver(canvas);
  canvas.IntersectClipRect(box);
  TRect r{x, 0, x + width + 1, box.Bottom};
  DrawTextAuto(canvas, text, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

void TksSkinEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    // The proposed window rectangle becomes the client rectangle, inset by the frame widths of the
    // current record.
    case WM_NCCALCSIZE: {
      ReadSkinRecord();
      auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
      params->rgrc[0] = InsetInside(params->rgrc[0], Insets());
      m.Result = 0;
      return;
    }
    case WM_NCPAINT:
      PaintFrame();
      return;
    // WParam carries the canvas here; the erase is reported as done even without one.
    case WM_ERASEBKGND:
      if (m.WParam) PaintBackground(*reinterpret_cast<TCanvas*>(m.WParam));
      m.Result = 1;
      return;
    case CN_CTLCOLOREDIT: {
      auto* colors = reinterpret_cast<CtlColorRequest*>(m.WParam);
      colors->TextColor = Font().Color();
      colors->Transparent = true;  // the skin shows behind the text
      const TksSkinColors skin = m_skin.Colors();
      colors->HighlightColor = skin.cHighLight;
      colors->HighlightTextColor = skin.cHighLightText;
      m.Result = 1;
      return;
    }
    // Only a disabled edit is painted here; an enabled one goes on to the base class.
    case WM_PAINT:
      if (!Enabled()) {
        TPaintStruct ps;
        TCanvas& c = WindowSystem().BeginPaint(Handle(), ps);
        PaintBackground(c);
        PaintDisabledText(c);
        WindowSystem().EndPaint(Handle(), ps);
        return;
      }
      break;
    case SkinMsgMenuCommand:
      if (m_menu) {
        // Freed after the command that it ran has returned.
        delete std::exchange(m_menu, nullptr);
      }
      return;
    default:
      break;
  }
  TCustomMaskEdit::WndProc(m);
}

// OnKeyPress sees Enter and Escape first, and any change it makes to key is then discarded.
// Zeroing key keeps the edit from taking the key, and the nearest enclosing form receives it as
// CM_DIALOGKEY.
void TksSkinEdit::KeyPress(char32_t& key) {
  if (key == '\r' || key == 27) {
    const WPARAM vk = key == '\r' ? VK_RETURN : VK_ESCAPE;
    TWinControl::KeyPress(key);  // OnKeyPress; the edit itself takes neither
    key = 0;
    for (TControl* p = Parent(); p; p = p->Parent()) {
      if (dynamic_cast<TCustomForm*>(p)) {
        p->Perform(CM_DIALOGKEY, vk);
        break;
      }
    }
    return;
  }
  TCustomMaskEdit::KeyPress(key);
}

// The frame is redrawn at once through the window DC, and the client is invalidated so that the
// background switches to the active rectangle.
void TksSkinEdit::MouseEnter() {
  TCustomMaskEdit::MouseEnter();
  m_mouseIn = true;
  UpdateFontColor();
  PaintFrame();
  Invalidate();
}

void TksSkinEdit::MouseLeave() {
  TCustomMaskEdit::MouseLeave();
  m_mouseIn = false;
  UpdateFontColor();
  PaintFrame();
  Invalidate();
}

// Focus switches the frame and font colour as hover does; the client is not invalidated here.
void TksSkinEdit::DoEnter() {
  TCustomMaskEdit::DoEnter();
  UpdateFontColor();
  PaintFrame();
}

void TksSkinEdit::DoExit() {
  TCustomMaskEdit::DoExit();
  UpdateFontColor();
  PaintFrame();
}

// The invalidation lets WM_PAINT choose between the disabled path and the base painting.
void TksSkinEdit::SetEnabled(bool enabled) {
  TCustomMaskEdit::SetEnabled(enabled);
  UpdateFontColor();
  PaintFrame();
  Invalidate();
}

// The menu is built only when OnContextPopup left the event unhandled and no PopupMenu is set. Any
// earlier menu is freed first. The ancestor loop does not stop at the first form, so PopupForm
// ends as the outermost form among the ancestors.
void TksSkinEdit::ContextPopup(int x, int y, bool& handled) {
  TWinControl::ContextPopup(x, y, handled);  // OnContextPopup
  if (handled || PopupMenu) return;
  handled = true;
  delete std::exchange(m_menu, nullptr);
  m_menu = new TksSkinPopupMenu(this);  // owned by the edit, freed after its command
  for (TControl* p = Parent(); p; p = p->Parent()) {
    if (auto* form = dynamic_cast<TCustomForm*>(p)) m_menu->PopupForm = form;
  }
  // The captions are the texts of the skin of the frame that shows the menu,
  // which may differ from the field's own.
  const auto* frame = dynamic_cast<const TksSkinFrame*>(m_menu->FindHost());
  const TksResourceStrData* strings =
      frame && frame->SkinData() ? frame->SkinData()->ResourceStrData() : nullptr;
  auto caption = [strings](const char* key, const char* fallback) {
    return SkinString(strings, key, fallback);
  };
  const bool selected = SelLength() > 0;
  const bool all = Buffer().AllSelected();
  struct Entry {
    const char* key;
    const char* caption;
    bool enabled;
    std::function<void()> run;
  };
  // Separators have no key and no action. Each item's enabled state comes from the edit as the
  // menu opens: its selection, ReadOnly, the undo state and the clipboard.
  const Entry entries[] = {
      {"EDIT_UNDO", "Undo", CanUndo(), [this] { Undo(); }},
      {nullptr, "-", true, nullptr},
      {"EDIT_CUT", "Cut", selected && !ReadOnly(), [this] { Perform(WM_CUT); }},
      {"EDIT_COPY", "Copy", selected, [this] { CopyToClipboard(); }},
      {"EDIT_PASTE", "Paste", WindowSystem().HasClipboardText() && !ReadOnly(),
       [this] { PasteFromClipboard(); }},
      {"EDIT_DELETE", "Delete", selected && !ReadOnly(), [this] { ClearSelection(); }},
      {nullptr, "-", true, nullptr},
      {"EDIT_SELECTALL", "Select All", !all, [this] { SelectAll(); }},
  };
  for (const Entry& e : entries) {
    auto* item = new TMenuItem(m_menu);
    item->Caption = e.key ? caption(e.key, e.caption) : e.caption;
    item->Enabled = e.enabled;
    // The action is copied into the handler, so it outlives the entries array.
    if (e.run) item->OnClick = [run = e.run](TObject*) { run(); };
    m_menu->Items().Add(item);
  }
  // From the keyboard the menu opens at the centre of the whole field, its frame included.
  const TRect whole = GetWindowRect(Handle());
  // Example: a window rectangle at 200,100 that is 120 by 22 opens the menu at 260,111.
  const TPoint at = x == -1 && y == -1 ? whole.TopLeft() + TPoint{Width() / 2, Height() / 2}
                                       : ClientToScreen({x, y});
  m_menu->PopupAsContext(*this, at.X, at.Y);
}

}  // namespace kx
