/*
 * Implements the self-drawn password field: text, caret and selection sit in m_buffer, and every
 * edit, key, click or drag ends in MoveCaret, which scrolls with Scroll and then repaints. On
 * screen each character is one cell CellWidth wide inside TextArea, laid out from OriginX and
 * offset by the scroll position m_first. XOf and IndexAt convert between character positions and x
 * coordinates, and DrawMarks uses the same cell grid. Edits go through Insert or Changed, which
 * notify accessibility and OnChange. The platform caret exists only between DoEnter and DoExit.
 */
#include "skin/controls/skin_password_edit.h"

#include "platform/base/strings.h"
#include "platform/forms/forms.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/api.h"
#include "skin/data/skin_data.h"

namespace kx {

TksSkinPasswordEdit::TksSkinPasswordEdit(TComponent* owner) : TksSkinCustomControl(owner, "edit") {
  TabStop = true;
  SetColor(clWindow);
  Cursor = crIBeam;
  SetBounds(Left(), Top(), 121, 21);
}

// The text is compared after the case conversion, so setting an equal text only repaints and fires
// no OnChange.
void TksSkinPasswordEdit::SetText(const std::string& text) {
  const std::string cased = ApplyCharCase(text, m_buffer.CharCase);
  if (cased == m_buffer.Text()) {
    Invalidate();
    return;
  }
  // The caret keeps its place as far as the new text reaches; a selection of
  // the old text means nothing in the new one.
  const int caret = m_buffer.Caret();
  m_buffer.SetText(cased);
  // Passing extend as false collapses any selection at the kept caret.
  MoveCaret(caret, false);
  TextFieldAccessible::ReportChanges(*this);
  if (OnChange) OnChange(this);
}

void TksSkinPasswordEdit::SetCharCase(TEditCharCase value) {
  m_buffer.CharCase = value;
  // Running the current text back through SetText applies the new case; OnChange fires only when
  // that changes a letter.
  SetText(m_buffer.Text());
}

void TksSkinPasswordEdit::SetTextAlignment(TAlignment value) {
  m_textAlignment = value;
  PlaceCaret();
}

void TksSkinPasswordEdit::SetPasswordKind(TksPasswordKind value) {
  m_passwordKind = value;
  Invalidate();
}

void TksSkinPasswordEdit::SetHideSelection(bool value) {
  m_hideSelection = value;
  Invalidate();
}

void TksSkinPasswordEdit::SetDefaultColor(TColor value) {
  m_defaultColor = value;
  Invalidate();
}

void TksSkinPasswordEdit::ReadSkinRecord() {
  TksSkinCustomControl::ReadSkinRecord();
  auto* r = m_skin.Record<TksDataSkinEditControl>();
  if (!r) return;
  // A skin without an active image uses the normal one for hover and focus.
  m_activeSkinRect = r->ActiveSkinRect.IsEmpty() ? m_skinRect : BoundedSkinRect(r->ActiveSkinRect);
  m_fontColor = r->Font.Color;
  m_activeFontColor = r->ActiveFontColor;
  m_disabledFontColor = r->DisabledFontColor;
}

void TksSkinPasswordEdit::CalcSkinSize(int& width, int& height) {
  int h = height;
  TksSkinCustomControl::CalcSkinSize(width, height);
  // Without the skin font the field keeps the height it was given, not the height of the skin
  // image.
  if (!UseSkinFont()) height = h;
}

TRect TksSkinPasswordEdit::TextArea() const {
  if (!m_skin.Skinned()) return {2, 2, Width() - 2, Height() - 2};
  TRect r = StretchedClient();
  // A field taller than the skin image gets the extra height added to the bottom of its text area,
  // matching the stretched drawing in DrawSkinned.
  if (!UseSkinFont()) r.Bottom += Height() - m_skinRect.Height();
  // The marks are drawn inside the field whatever the skin's client rectangle says.
  return r.Intersected({0, 0, Width(), Height()});
}

int TksSkinPasswordEdit::CellWidth() const {
  // The cell width follows the text height: a 17-pixel area gives 17 / 2 + 3 = 11.
  return TextArea().Height() / 2 + 3;
}

int TksSkinPasswordEdit::OriginX() const {
  TRect area = TextArea();
  int length = Length();
  int cw = CellWidth();
  int x0 = area.Left;
  // Alignment applies only while all cells fit; otherwise the marks start at the left and scroll.
  // Example: width 100, 5 characters of 11 → 45 free, so centred marks start 22 pixels in.
  if (length * cw < area.Width()) {
    int free = area.Width() - length * cw;
    if (m_textAlignment == TAlignment::taRightJustify) x0 += free;
    if (m_textAlignment == TAlignment::taCenter) x0 += free / 2;
  }
  return x0;
}

int TksSkinPasswordEdit::XOf(int position) const {
  if (position == 0) return OriginX();
  int p = std::min(position, Length());
  // m_first counts from 1, so with m_first 4, position 5 lies 2 cells after the origin.
  return OriginX() + (p - m_first + 1) * CellWidth();
}

int TksSkinPasswordEdit::IndexAt(int x) const {
  // Example: m_first 1, origin 2, cell width 11, x 30 → 0 + 28 / 11 = 2. The max keeps the divisor
  // at least 1.
  int index = m_first - 1 + (x - OriginX()) / std::max(1, CellWidth());
  // Empty text answers the position before the first visible character, without clamping.
  if (Length() == 0) return m_first - 1;
  return std::clamp(index, 0, Length());
}

void TksSkinPasswordEdit::Scroll() {
  const int caret = m_buffer.Caret();
  const int width = TextArea().Width();
  const int cw = CellWidth();
  // A caret at or after the first visible character makes m_first advance until the caret's cell
  // fits. Example: width 100, cell 11, caret 12 → m_first goes from 1 to 4, where 11 × 9 = 99. A
  // caret before it makes that character the first one shown.
  if (m_first <= caret) {
    while (width < cw * (caret - m_first + 1) && m_first < Length()) ++m_first;
  } else {
    m_first = caret == 0 ? 1 : caret;
  }
}

void TksSkinPasswordEdit::MoveCaret(int position, bool extend) {
  m_buffer.MoveCaret(position, extend);
  PlaceCaret();
}

void TksSkinPasswordEdit::PlaceCaret() {
  Scroll();
  // The platform caret exists only after DoEnter has created it, so it is moved only while the
  // field is focused.
  if (Focused() && HandleAllocated()) {
    WindowSystem().SetCaretPos(XOf(m_buffer.Caret()), TextArea().Top);
  }
  Invalidate();
  TextFieldAccessible::ReportChanges(*this);
}

void TksSkinPasswordEdit::Changed(bool changed) {
  if (!changed) return;
  // After an edit the selection is collapsed at the buffer's caret, and the view scrolls to it.
  MoveCaret(m_buffer.Caret(), false);
  TextFieldAccessible::ReportChanges(*this);
  if (OnChange) OnChange(this);
}

void TksSkinPasswordEdit::Insert(const std::string& s) {
  if (ReadOnly) return;
  // MaxLength is copied on every insert, so a change to the public field applies from the next
  // keystroke or paste.
  m_buffer.MaxLength = MaxLength;
  if (!m_buffer.Fits(s)) {
    MoveCaret(m_buffer.Caret(), false);  // too long: only the selection goes
    return;
  }
  Changed(m_buffer.ReplaceSelection(s));
}

// ---- painting

void TksSkinPasswordEdit::DrawMark(TCanvas& c, const TRect& cell, TColor color) {
  // The inset evens out the mark's height and width. Example: cell 11 × 17 → inset 2 + 3 = 5,
  // giving a 7 × 7 mark. Cells too small leave an empty rectangle and draw nothing.
  const int inset = 2 - (cell.Width() - cell.Height()) / 2;
  TRect m{cell.Left + 2, cell.Top + inset, cell.Right - 2, cell.Bottom - inset};
  if (m.IsEmpty()) return;
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = color;
  c.Pen().Color = color;
  switch (m_passwordKind) {
    case TksPasswordKind::pkRoundRect:
      // A corner ellipse as high as the mark rounds it visibly even at 6 x 7.
      c.RoundRect(m, m.Width() / 2, m.Height());
      break;
    case TksPasswordKind::pkRect:
      c.FillRect(m);
      break;
    case TksPasswordKind::pkTriangle: {
      // An odd side gives the apex a middle pixel. The triangle is centred in the cell rather than
      // in m.
      int side = m.Width() % 2 == 0 ? m.Width() + 1 : m.Width();
      int left = cell.Left + (cell.Width() - side) / 2;
      int top = cell.Top + (cell.Height() - side) / 2;
      c.Polygon({{left + side / 2 + 1, top}, {left + side, top + side}, {left, top + side}});
      break;
    }
  }
}

void TksSkinPasswordEdit::DrawMarks(TCanvas& c, TColor normal, TColor selectedColor) {
  const TRect area = TextArea();
  const int cw = CellWidth();
  const int x0 = OriginX();
  const int length = Length();
  const int selStart = m_buffer.SelStart();
  const int selLength = m_buffer.SelLength();
  const bool showSelection = Focused() || !m_hideSelection;
  TRect selection;
  // The highlight goes down first and is clipped to the text area, so scrolled-off parts of a
  // selection do not spill over the frame.
  if (showSelection && selLength > 0) {
    selection = {XOf(selStart), area.Top, XOf(selStart) + selLength * cw, area.Bottom};
    selection = selection.Intersected(area);
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = m_skin.Colors().cHighLight;
    c.FillRect(selection);
  }
  // Every visible character, from m_first to the end, gets a normal mark. Drawing stops at the
  // first cell that would cross the right edge.
  for (int k = 0; k <= length - m_first; ++k) {
    TRect cell{x0 + k * cw, area.Top, x0 + (k + 1) * cw, area.Bottom};
    if (cell.Right > area.Right) break;
    DrawMark(c, cell, normal);
  }
  if (!showSelection || selLength <= 0) return;
  // Selected marks are then drawn again over the highlight, starting at its clipped left edge and
  // at the first visible selected character.
  int firstSelected = std::max(selStart, m_first - 1);
  for (int i = firstSelected, k = 0; i < selStart + selLength; ++i, ++k) {
    TRect cell{selection.Left + k * cw, area.Top, selection.Left + (k + 1) * cw, area.Bottom};
    if (cell.Right > selection.Right) break;
    DrawMark(c, cell, selectedColor);
  }
}

void TksSkinPasswordEdit::DrawSkinned(TBitmap& bitmap) {
  // Hover or focus picks the active image.
  const TRect& state = m_mouseIn || Focused() ? m_activeSkinRect : m_skinRect;
  if (m_picture) {
    TBitmap strip =
        BuildHStripImage(*m_picture, state, m_geometry.LT.X, m_skinRect.Width() - m_geometry.RT.X,
                         m_stretch.Centre, Width());
    // A field taller than the skin image stretches the strip to its full height; otherwise the
    // strip is drawn at its own height.
    if (!UseSkinFont()) {
      bitmap.Canvas().StretchDraw({0, 0, Width(), Height()}, strip);
    } else {
      bitmap.Canvas().Draw(0, 0, strip);
    }
  }
  TColor color = MarkColor();
  // Selected marks of a disabled field are as grey as the others.
  DrawMarks(bitmap.Canvas(), color, Enabled() ? m_skin.Colors().cHighLightText : color);
}

void TksSkinPasswordEdit::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  TRect r{0, 0, bitmap.Width(), bitmap.Height()};
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = m_defaultColor;
  c.FillRect(r);
  c.Brush().Color = clBtnShadow;
  c.FrameRect(r);
  c.Brush().Color = clBtnFace;
  // The plain field gets a two-pixel border: a shadow-coloured outer line and a face-coloured
  // inner line.
  c.FrameRect(r.Inflated(-1, -1));
  DrawMarks(c, MarkColor(), Enabled() ? clHighlightText : clGrayText);
}

TColor TksSkinPasswordEdit::MarkColor() const {
  if (!m_skin.Skinned()) return Enabled() ? DefaultFont().Color() : clGrayText;
  if (!Enabled()) return m_disabledFontColor;
  return m_mouseIn || Focused() ? m_activeFontColor : m_fontColor;
}

// ---- input

void TksSkinPasswordEdit::CreateParams(TCreateParams& params) {
  TksSkinCustomControl::CreateParams(params);
  // A field is typed into: a Cursor left at 0 shows the I-beam of its window class.
  params.Cursor = LoadCursor(TStandardCursor::IBeam);
}

void TksSkinPasswordEdit::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // The field asks for the arrow keys and characters, so they reach KeyDown and KeyPress instead
    // of dialog navigation.
    m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TksSkinCustomControl::WndProc(m);
}

void TksSkinPasswordEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
  // The base handler runs first. It can change or clear key, and the switch then sees that result.
  TksSkinCustomControl::KeyDown(key, shift);
  const int caret = m_buffer.Caret();
  const bool ctrl = (shift & ssCtrl) != 0, shifted = (shift & ssShift) != 0,
             alt = (shift & ssAlt) != 0;
  int moved = 0;
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      // In a read-only field Backspace and Delete are left unhandled and key is not cleared.
      if (ReadOnly) return;
      Changed(key == VK_DELETE ? m_buffer.DeleteForward() : m_buffer.DeleteBackward());
      key = 0;
      return;
    case VK_HOME:
      moved = 0;
      break;
    case VK_END:
      moved = Length();
      break;
    case VK_LEFT:
      // Ctrl moves by words. Left and Right step one character, and the buffer gets caret − 1 even
      // at the start.
      moved = ctrl ? m_buffer.WordLeft(caret) : caret - 1;
      break;
    case VK_RIGHT:
      moved = ctrl ? m_buffer.WordRight(caret) : caret + 1;
      break;
    case 'A':
      if (ctrl && !shifted && !alt) {
        SelectWholeText();
        key = 0;
      }
      return;
    case 'V':
    case VK_INSERT:
      // Paste: Ctrl+V or Shift+Insert, each alone.
      if (key == 'V' ? (ctrl && !shifted && !alt) : (shifted && !ctrl && !alt)) {
        // Only the first line: a password copied with its line break is the password.
        const std::string clipboard = WindowSystem().GetClipboardUtf8();
        const std::string line(FirstLine(clipboard));
        if (!line.empty()) Insert(line);  // an empty clipboard pastes nothing
        key = 0;
      }
      return;
    default:
      return;
  }
  // With Shift the selection grows from where it was anchored.
  MoveCaret(moved, shifted);
  key = 0;
}

void TksSkinPasswordEdit::KeyPress(char32_t& key) {
  TksSkinCustomControl::KeyPress(key);  // OnKeyPress first
  // A key cleared to 0 by the OnKeyPress handler falls under 32 and is ignored, as are control
  // characters such as Tab and Enter.
  if (key < 32 || ReadOnly) return;
  Insert(CodePointToUtf8(key));
}

void TksSkinPasswordEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseDown(button, shift, x, y);
  // The second press of a double click is left to DblClick.
  if (button != TMouseButton::mbLeft || (shift & ssDouble)) return;
  m_dragging = true;
  if (CanFocus()) SetFocus();
  // The caret is placed after SetFocus, so this call's last caret move is the one to the clicked
  // character.
  MoveCaret(IndexAt(x), false);
}

void TksSkinPasswordEdit::MouseMove(TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseMove(shift, x, y);
  if (!m_dragging) return;
  // Past the right edge the target is one more, so Scroll can bring in the next hidden character
  // while dragging.
  MoveCaret(IndexAt(x) + (x > TextArea().Right ? 1 : 0), true);
}

void TksSkinPasswordEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseUp(button, shift, x, y);
  m_dragging = false;
}

void TksSkinPasswordEdit::DblClick() {
  TksSkinCustomControl::DblClick();
  m_dragging = false;
  m_buffer.SelectWord(m_buffer.Caret());
  // With extend set, the caret stays where SelectWord left it and the word stays selected while
  // the view is updated.
  MoveCaret(m_buffer.Caret(), true);
}

void TksSkinPasswordEdit::MouseEnter() {
  TksSkinCustomControl::MouseEnter();
  m_mouseIn = true;
  // A focused field already draws its active state, so a hover change needs a repaint only without
  // focus.
  if (!Focused()) Invalidate();
}

void TksSkinPasswordEdit::MouseLeave() {
  TksSkinCustomControl::MouseLeave();
  m_mouseIn = false;
  if (!Focused()) Invalidate();
}

void TksSkinPasswordEdit::DoEnter() {
  TksSkinCustomControl::DoEnter();
  if (!HandleAllocated()) return;
  // Without a window handle there is no caret, so nothing is placed.
  WindowSystem().CreateCaret(Handle(), 0, TextArea().Height());
  // Every arrival of the focus, also back from a message or another program,
  // puts the caret at the start; AutoSelect selects everything.
  if (AutoSelect) {
    SelectWholeText();
  } else {
    m_buffer.SetSel(0, 0);
    MoveCaret(0, true);
  }
  // The caret is shown only after it has been placed.
  WindowSystem().ShowCaret(Handle());
}

void TksSkinPasswordEdit::SelectWholeText() {
  m_buffer.SetSel(Length(), 0);
  MoveCaret(0, true);  // the selection grows from the end to the caret at 0
}

void TksSkinPasswordEdit::DoExit() {
  TksSkinCustomControl::DoExit();
  WindowSystem().DestroyCaret();
  // The repaint lets HideSelection and the inactive colours take effect.
  Invalidate();
}

}  // namespace kx
