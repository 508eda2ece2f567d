/*
 * Implements a single-line text field that keeps its text, selection, caret and undo in an
 * EditBuffer and paints and hit-tests the text itself. Keys, mouse, clipboard and EM_ messages
 * that edit the text change the buffer, then go through Modify. Modify copies the text to the
 * caption, scrolls, repaints and raises Change. When only the caret or selection moved, they go
 * through SelectionChanged instead. Layout rests on prefix widths: TextX turns a character
 * position into a client x from the alignment and the scroll m_scrollX, and PositionAt does the
 * reverse for clicks. The caret exists only between DoEnter and DoExit, and a password character
 * masks the shown text and blocks copying it out.
 */
#include "platform/forms/edit.h"

#include <algorithm>
#include <vector>

#include "platform/base/strings.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/api.h"

namespace kx {

namespace {

// Widths of the text's prefixes: entry i is the width of the first i
// characters, each measured whole.
std::vector<int> PrefixWidths(const TFont& font, const std::string& text) {
  // Example: for "ab" with 'a' 6 and 'b' 7 pixels wide, the result is {0, 6, 13}. The loop reads
  // starts[i + 1] as the end of character i, so starts holds one entry more than there are
  // characters.
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  c.Font() = font;
  std::vector<std::size_t> starts = Utf8CharStarts(text);
  std::vector<int> widths(starts.size(), 0);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    std::string_view character(text.data() + starts[i], starts[i + 1] - starts[i]);
    widths[i + 1] = widths[i] + c.TextWidth(character);
  }
  return widths;
}

// Measures "Wg" so the height covers a capital and a descender. DoEnter and PlaceCaret use it for
// the caret's height.
int FontHeight(const TFont& font) {
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = font;
  return scratch.Canvas().TextHeight("Wg");
}

}  // namespace

// A new edit is a tab stop with an I-beam cursor, a window-colored background and a 121 by 21
// default size.
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  Cursor = crIBeam;
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

// The setters for alignment, password character and border style recreate the window, because the
// styles are read only here. Read-only is instead toggled on the live handle.
void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "EDIT";
  params.Style |= ES_AUTOHSCROLL;
  if (m_alignment == TAlignment::taRightJustify) params.Style |= ES_RIGHT;
  if (m_alignment == TAlignment::taCenter) params.Style |= ES_CENTER;
  if (m_passwordChar) params.Style |= ES_PASSWORD;
  if (m_readOnly) params.Style |= ES_READONLY;
  if (!HideSelection) params.Style |= ES_NOHIDESEL;
  if (m_borderStyle == TEditBorderStyle::bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
  params.Text = m_buffer.Text();
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // Once the handle exists, scroll and caret are brought in line with the window's actual size.
  ScrollToCaret();
}

void TCustomEdit::SetCaption(const std::string& text) {
  // The text is cased first: with CharCase set to upper, "abc" is stored as "ABC". The early
  // return needs both buffer and caption to match already. Change fires only if the buffer's text
  // differed; a caption-only difference just resynchronizes. Any new text shows from the left edge
  // again.
  std::string cased = ApplyCharCase(text, m_buffer.CharCase);
  if (cased == m_buffer.Text() && cased == Caption()) return;
  bool changed = cased != m_buffer.Text();
  m_buffer.SetText(cased);
  m_scrollX = 0;
  TWinControl::SetCaption(cased);
  if (changed) Change();
  Invalidate();
}

void TCustomEdit::SetMaxLength(int value) {
  // Negative lengths are stored as 0.
  m_buffer.MaxLength = std::max(0, value);
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
  m_buffer.CharCase = value;
  // Reapplies the new case to the current text, which raises Change if that alters it.
  SetCaption(m_buffer.Text());
}

void TCustomEdit::SetReadOnly(bool value) {
  m_readOnly = value;
  if (HandleAllocated()) {
    std::uint32_t style = WindowSystem().GetStyle(Handle());
    // Flips only ES_READONLY in the live style, so no recreate is needed.
    WindowSystem().SetStyle(Handle(), value ? (style | ES_READONLY) : (style & ~ES_READONLY));
  }
}

void TCustomEdit::SetPasswordChar(char value) {
  if (value == m_passwordChar) return;
  m_passwordChar = value;
  // The password style is set at creation, so the window is rebuilt; DisplayText masks with the
  // new character from the next paint on.
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment value) {
  if (value == m_alignment) return;
  m_alignment = value;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TEditBorderStyle value) {
  if (value == m_borderStyle) return;
  m_borderStyle = value;
  RecreateWnd();
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  // Character widths depend on the font, so scroll and caret are recomputed.
  ScrollToCaret();
}

void TCustomEdit::Change() {
  // The accessible tree hears of the change before the OnChange handler runs.
  TextFieldAccessible::ReportChanges(*this);
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetSel(int start, int end) {
  m_buffer.SetSel(start, end);
  SelectionChanged();
}

void TCustomEdit::SelectAll() {
  SetSel(0, -1);
}

std::string TCustomEdit::DisplayText() const {
  // One mask character per buffer character keeps the shown text's positions in step with the
  // buffer's.
  if (m_passwordChar)
    return std::string(static_cast<std::size_t>(m_buffer.Length()), m_passwordChar);
  return m_buffer.Text();
}

TRect TCustomEdit::FormatRect() const {
  TRect r = ClientRect();
  r.Left += m_leftMargin;
  r.Right -= m_rightMargin;
  // Keeps Right at or past Left, so margins wider than the field give width 0 rather than a
  // negative width.
  r.Right = std::max(r.Right, r.Left);
  return r;
}

std::vector<int> TCustomEdit::DisplayWidths() const {
  return PrefixWidths(Font(), DisplayText());
}

// Alignment shifts the text only when it is narrower than the format rect. With width 100 and text
// 40 wide, right alignment adds 59 and centering adds 30; wider text is left-aligned and scrolled.
// The position is clamped to 0..Length, so any value indexes widths safely.
int TCustomEdit::TextX(const std::vector<int>& widths, int position) const {
  TRect f = FormatRect();
  int total = widths.back();
  int offset = 0;
  if (total < f.Width()) {
    if (m_alignment == TAlignment::taRightJustify) offset = f.Width() - total - 1;
    if (m_alignment == TAlignment::taCenter) offset = (f.Width() - total) / 2;
  }
  return f.Left + offset +
         widths[static_cast<std::size_t>(std::clamp(position, 0, m_buffer.Length()))] - m_scrollX;
}

// Returns the position whose boundary is nearest x by comparing against each character's midpoint.
// Example: widths {0, 6, 13} with origin 2 give midpoints 5 and 11. An x of 10 yields 1, and an x
// of 11 yields 2.
int TCustomEdit::PositionAt(int x) {
  std::vector<int> widths = DisplayWidths();
  int origin = TextX(widths, 0);
  int best = 0;
  for (std::size_t i = 1; i < widths.size(); ++i) {
    int mid = origin + (widths[i - 1] + widths[i]) / 2;
    if (x >= mid) best = static_cast<int>(i);
  }
  return best;
}

// Example: width 100, text 300 wide, caret at 250 with scroll 0. Then 250 - 0 > 99, so the scroll
// becomes 151, within the cap of 300 - 100 + 1 = 201. Text narrower than the field is never
// scrolled.
void TCustomEdit::ScrollToCaret() {
  std::vector<int> widths = DisplayWidths();
  int width = FormatRect().Width();
  int caretX = widths[static_cast<std::size_t>(m_buffer.Caret())];
  int total = widths.back();
  if (total < width) {
    m_scrollX = 0;
  } else {
    // Moving left past the view jumps back until the caret sits a quarter width from the left
    // edge, so some text before it stays visible.
    if (caretX < m_scrollX) m_scrollX = std::max(0, caretX - width / 4);
    if (caretX - m_scrollX > width - 1) m_scrollX = caretX - width + 1;
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, total - width + 1));
  }
  PlaceCaret(widths);
}

// Moves the caret only while focused, as the caret exists only between DoEnter and DoExit. It is
// centered vertically with the same height DoEnter gave it.
void TCustomEdit::PlaceCaret(const std::vector<int>& widths) {
  if (!Focused()) return;
  TRect f = FormatRect();
  int height = std::min(FontHeight(Font()), f.Height());
  WindowSystem().SetCaretPos(TextX(widths, m_buffer.Caret()),
                             f.Top + std::max(0, (f.Height() - height) / 2));
}

void TCustomEdit::SelectionChanged() {
  ScrollToCaret();
  Invalidate();
  TextFieldAccessible::ReportChanges(*this);
}

// Takes the buffer's report of whether an edit changed anything. On a change it syncs the caption
// directly, without SetCaption's casing or scroll reset, lets the view follow the caret and runs
// Change. The flag is returned so WM_UNDO can answer with it.
bool TCustomEdit::Modify(bool changed) {
  if (!changed) return false;
  TWinControl::SetCaption(m_buffer.Text());
  SelectionChanged();
  Change();
  return true;
}

void TCustomEdit::TypeChar(char32_t c) {
  // Typing is ignored while read-only; the code point is encoded as UTF-8 and replaces the
  // selection.
  if (m_readOnly) return;
  Modify(m_buffer.ReplaceSelection(CodePointToUtf8(c)));
}

void TCustomEdit::EditKey(int vk, TShiftState shift) {
  bool extend = shift & ssShift;
  bool ctrl = shift & ssCtrl;
  int caret = m_buffer.Caret();
  switch (vk) {
    case VK_LEFT:
      // Plain Left or Right with a selection collapses it to its near edge instead of moving. With
      // Ctrl the caret moves by word, and Shift extends the selection.
      if (!extend && m_buffer.SelLength() > 0 && !ctrl) {
        m_buffer.MoveCaret(m_buffer.SelStart(), false);
      } else {
        m_buffer.MoveCaret(ctrl ? m_buffer.WordLeft(caret) : caret - 1, extend);
      }
      break;
    case VK_RIGHT:
      if (!extend && m_buffer.SelLength() > 0 && !ctrl) {
        m_buffer.MoveCaret(m_buffer.SelEnd(), false);
      } else {
        m_buffer.MoveCaret(ctrl ? m_buffer.WordRight(caret) : caret + 1, extend);
      }
      break;
    case VK_HOME:
      m_buffer.MoveCaret(0, extend);
      break;
    case VK_END:
      m_buffer.MoveCaret(m_buffer.Length(), extend);
      break;
    case VK_DELETE:
      // Shift+Delete cuts; plain Delete removes forward unless read-only. Both return, since the
      // cut and Modify update the view themselves.
      if (extend) {
        Perform(WM_CUT);
      } else if (!m_readOnly) {
        Modify(m_buffer.DeleteForward());
      }
      return;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes.
      if (ctrl) Perform(WM_COPY);
      if (extend) Perform(WM_PASTE);
      return;
    default:
      // Other keys do nothing here; only the caret moves above reach SelectionChanged.
      return;
  }
  SelectionChanged();
}

// Returns true for each message it consumes, so WndProc stops there; false passes the message on
// to painting and the base class.
bool TCustomEdit::HandleEditMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_CUT:
      // Cut and copy need a selection and no password character, so masked text never reaches the
      // clipboard from here.
      if (!m_readOnly && m_buffer.SelLength() > 0 && !m_passwordChar) {
        WindowSystem().SetClipboardUtf8(m_buffer.SelText());
        Modify(m_buffer.DeleteSelection());
      }
      return true;
    case WM_COPY:
      if (m_buffer.SelLength() > 0 && !m_passwordChar)
        WindowSystem().SetClipboardUtf8(m_buffer.SelText());
      return true;
    case WM_PASTE:
      if (!m_readOnly && WindowSystem().HasClipboardText()) {
        const std::string text = WindowSystem().GetClipboardUtf8();
        // Only the clipboard's first line is inserted, keeping the field single-line.
        Modify(m_buffer.ReplaceSelection(std::string(FirstLine(text))));
      }
      return true;
    case WM_CLEAR:
      if (!m_readOnly) Modify(m_buffer.DeleteSelection());
      return true;
    case WM_UNDO:
    case EM_UNDO:
      // The result is 1 only when not read-only and the undo changed the text.
      m.Result = !m_readOnly && Modify(m_buffer.Undo());
      return true;
    case EM_CANUNDO:
      m.Result = m_buffer.CanUndo();
      return true;
    case EM_EMPTYUNDOBUFFER:
      m_buffer.EmptyUndo();
      return true;
    case EM_GETSEL:
      // Start goes in the low word and end in the high word.
      m.Result = MAKELPARAM(m_buffer.SelStart(), m_buffer.SelEnd());
      return true;
    case EM_SETSEL:
      SetSel(static_cast<int>(m.WParam), static_cast<int>(m.LParam));
      return true;
    case EM_REPLACESEL:
      // A zero LParam is ignored; otherwise it is read as a null-terminated string.
      if (m.LParam) Modify(m_buffer.ReplaceSelection(reinterpret_cast<const char*>(m.LParam)));
      return true;
    case EM_LIMITTEXT:
      SetMaxLength(static_cast<int>(m.WParam));
      return true;
    case EM_SETREADONLY:
      SetReadOnly(m.WParam != 0);
      m.Result = 1;
      return true;
    case EM_SETPASSWORDCHAR:
      SetPasswordChar(static_cast<char>(m.WParam));
      return true;
    case EM_SETMARGINS:
      // Each margin is taken only when its flag is set. The view is then rescrolled and repainted
      // for the new format rect.
      if (m.WParam & EC_LEFTMARGIN) m_leftMargin = LOWORD(m.LParam);
      if (m.WParam & EC_RIGHTMARGIN) m_rightMargin = HIWORD(m.LParam);
      SelectionChanged();
      return true;
    case EM_GETMARGINS:
      m.Result = MAKELPARAM(m_leftMargin, m_rightMargin);
      return true;
    case WM_GETDLGCODE:
      // Dialog navigation leaves characters and arrow keys to the edit.
      m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
      return true;
    default:
      return false;
  }
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button == TMouseButton::mbRight) {
    // The field takes the focus before its menu opens, so that the menu's
    // commands and the keys after it act on the field the user sees them for.
    if (!Focused() && CanFocus()) {
      m_focusedByMouse = true;
      SetFocus();
      m_focusedByMouse = false;
    }
    return;
  }
  if (button != TMouseButton::mbLeft) return;
  // A double click selects a word. The word start is sought from one position past the click,
  // clamped to the text's length, and the selection runs to the word end after it.
  if (shift & ssDouble) {
    int at = PositionAt(x);
    int start = m_buffer.WordLeft(std::min(at + 1, m_buffer.Length()));
    m_buffer.SetSel(start, m_buffer.WordRight(start));
    SelectionChanged();
    return;
  }
  bool hadFocus = Focused();
  // m_focusedByMouse is set only around SetFocus, so DoEnter skips AutoSelect and the caret placed
  // by the click stands.
  m_focusedByMouse = !hadFocus;
  if (!hadFocus) SetFocus();
  m_focusedByMouse = false;
  m_buffer.MoveCaret(PositionAt(x), (shift & ssShift) != 0);
  m_selecting = true;
  // Capture keeps drag-selection tracking while the pointer is outside the field.
  WindowSystem().SetCapture(Handle());
  SelectionChanged();
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (!m_selecting) return;
  m_buffer.MoveCaret(PositionAt(x), true);
  SelectionChanged();
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  if (button != TMouseButton::mbLeft || !m_selecting) return;
  m_selecting = false;
  // The capture is released only if this edit still holds it.
  if (WindowSystem().GetCapture() == Handle()) WindowSystem().ReleaseCapture();
}

void TCustomEdit::ContextPopup(int x, int y, bool& handled) {
  TWinControl::ContextPopup(x, y, handled);
  // If the base class already handled the request, the built-in menu is not shown.
  if (handled) return;
  ShowContextMenu(x, y);
  handled = true;
}

void TCustomEdit::ShowContextMenu(int x, int y) {
  // A request from the keyboard (-1, -1) opens the menu at the middle of the edit.
  TPoint at =
      x == -1 && y == -1 ? ClientToScreen({Width() / 2, Height() / 2}) : ClientToScreen({x, y});
  // An assigned TPopupMenu takes the place of the built-in menu.
  if (auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu)) {
    menu->PopupComponent = this;
    menu->Popup(at.X, at.Y);
    return;
  }
  // The built-in menu is rebuilt on each call, so its enabled states match the current selection,
  // clipboard and undo; the previous one is deleted first.
  delete m_contextMenu;
  m_contextMenu = new TPopupMenu(this);  // owned by this edit
  bool selected = m_buffer.SelLength() > 0;
  struct MenuEntry {
    const char* caption;
    bool enabled;
    UINT message;
  };
  // The "-" entries carry message 0 and get no click handler. Select All has no message of its
  // own: EM_SETSEL marks it, and its click calls SelectAll.
  const MenuEntry entries[] = {
      {"&Undo", m_buffer.CanUndo() && !m_readOnly, WM_UNDO},
      {"-", true, 0},
      {"Cu&t", selected && !m_readOnly && !m_passwordChar, WM_CUT},
      {"&Copy", selected && !m_passwordChar, WM_COPY},
      {"&Paste", WindowSystem().HasClipboardText() && !m_readOnly, WM_PASTE},
      {"&Delete", selected && !m_readOnly, WM_CLEAR},
      {"-", true, 0},
      {"Select &All", !m_buffer.AllSelected(), EM_SETSEL},
  };
  for (const MenuEntry& e : entries) {
    auto* item = new TMenuItem(m_contextMenu);  // owned by the menu
    item->Caption = e.caption;
    item->Enabled = e.enabled;
    UINT message = e.message;
    if (message) {
      item->OnClick = [this, message](TObject*) {
        if (message == EM_SETSEL) {
          SelectAll();
        } else {
          Perform(message);
        }
      };
    }
    m_contextMenu->Items().Add(item);
  }
  m_contextMenu->PopupComponent = this;
  m_contextMenu->Popup(at.X, at.Y);
}

void TCustomEdit::PaintText() {
  TPaintStruct ps;
  TCanvas& c = WindowSystem().BeginPaint(Handle(), ps);
  CtlColorRequest colors;
  colors.TextColor = Font().Color();
  colors.BackColor = Color();
  // The parent may override the colors through WM_CTLCOLOREDIT. Without a parent window the edit
  // answers the request itself through CN_CTLCOLOREDIT.
  if (Parent() && Parent()->HandleAllocated()) {
    WindowSystem().SendMessage(Parent()->Handle(), WM_CTLCOLOREDIT,
                               reinterpret_cast<WPARAM>(&colors),
                               reinterpret_cast<LPARAM>(Handle()));
  } else {
    Perform(CN_CTLCOLOREDIT, reinterpret_cast<WPARAM>(&colors), reinterpret_cast<LPARAM>(Handle()));
  }
  TRect client = ClientRect();
  // A transparent request leaves the background unpainted.
  if (!colors.Transparent) {
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = colors.BackColor;
    c.FillRect(client);
  }
  TRect f = FormatRect();
  // Clipping to the format rect keeps scrolled-out text out of the margins.
  c.IntersectClipRect(f);
  c.Font() = Font();
  c.Font().SetColor(Enabled() ? colors.TextColor : clGrayText);
  c.Brush().Style = TBrushStyle::bsClear;
  std::string text = DisplayText();
  int height = c.TextHeight("Wg");
  int y = f.Top + std::max(0, (f.Height() - height) / 2);
  std::vector<int> widths = DisplayWidths();
  int x0 = TextX(widths, 0);
  c.TextOut(x0, y, text);
  // The selection shows while focused, or at all times when HideSelection is off, matching
  // ES_NOHIDESEL in CreateParams.
  bool showSelection = m_buffer.SelLength() > 0 && (Focused() || !HideSelection);
  if (showSelection) {
    int left = TextX(widths, m_buffer.SelStart());
    int right = TextX(widths, m_buffer.SelEnd());
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = colors.HighlightColor;
    c.FillRect({left, y, right, y + height});
    c.Font().SetColor(colors.HighlightTextColor);
    c.Brush().Style = TBrushStyle::bsClear;
    // Selection bounds are character positions, so they are turned into byte offsets to cut the
    // selected slice from the UTF-8 text. The slice is drawn again over the highlight in the
    // highlight text color.
    std::vector<std::size_t> starts = Utf8CharStarts(text);
    std::size_t from = starts[static_cast<std::size_t>(m_buffer.SelStart())];
    std::size_t to = starts[static_cast<std::size_t>(m_buffer.SelEnd())];
    c.TextOut(left, y, std::string_view(text).substr(from, to - from));
  }
  WindowSystem().EndPaint(Handle(), ps);
}

void TCustomEdit::DoEnter() {
  TWinControl::DoEnter();
  TRect f = FormatRect();
  // Creates a one-pixel-wide caret of the same height PlaceCaret centers. AutoSelect selects
  // everything only when focus did not come from a click.
  WindowSystem().CreateCaret(Handle(), 1, std::min(FontHeight(Font()), f.Height()));
  if (AutoSelect && !m_focusedByMouse) m_buffer.SelectAll();
  SelectionChanged();
  WindowSystem().ShowCaret(Handle());
  Invalidate();
}

void TCustomEdit::DoExit() {
  TWinControl::DoExit();
  // The caret is destroyed and any drag-selection in progress ends when focus leaves.
  WindowSystem().DestroyCaret();
  m_selecting = false;
  Invalidate();
}

void TCustomEdit::Resize() {
  TWinControl::Resize();
  // Only with a handle, since ScrollToCaret also places the caret in the window.
  if (HandleAllocated()) ScrollToCaret();
}

void TCustomEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);  // a handler of OnKeyDown can consume the key
  // The edit moves and deletes on plain keys only; Alt belongs to the menus.
  if (key != 0 && !(shift & ssAlt)) EditKey(key, shift);
}

void TCustomEdit::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  char32_t c = key;
  // A zero key means a key-press handler consumed it.
  if (c == 0) return;
  // Each handled control code maps to one command: 8 deletes backward unless read-only, and the
  // others select all, copy, paste, cut or undo through the same messages as the menu.
  if (c == 8) {
    if (!m_readOnly) Modify(m_buffer.DeleteBackward());
  } else if (c == 1) {
    SelectAll();
  } else if (c == 3) {
    Perform(WM_COPY);
  } else if (c == 0x16) {
    Perform(WM_PASTE);
  } else if (c == 0x18) {
    Perform(WM_CUT);
  } else if (c == 0x1A) {
    Perform(WM_UNDO);
  } else if (c >= 32 && c != 127) {
    TypeChar(c);
  }
}

void TCustomEdit::WndProc(TMessage& m) {
  // Editing messages are tried first; painting and the default color answer follow, and everything
  // else goes to the base class.
  if (HandleEditMessage(m)) return;
  switch (m.Msg) {
    case WM_PAINT:
      PaintText();
      return;
    case CN_CTLCOLOREDIT: {
      // Fills the color request with the font and background colors when no parent window answers
      // it.
      auto* colors = reinterpret_cast<CtlColorRequest*>(m.WParam);
      colors->TextColor = Font().Color();
      colors->BackColor = Color();
      m.Result = 1;
      return;
    }
    default:
      TWinControl::WndProc(m);
  }
}

AccessiblePtr TCustomEdit::CreateAccessible() {
  TextFieldAccess access;
  // Gives the accessible text field callbacks into this edit, so its reads and edits go through
  // the same buffer and update paths.
  access.Buffer = [this]() -> const EditBuffer& { return m_buffer; };
  access.SetText = [this](const std::string& text) { SetCaption(text); };
  // Replace selects the range, then replaces through Modify, so caption, view and Change follow
  // just as for typing.
  access.Replace = [this](int start, int end, const std::string& text) {
    m_buffer.SetSel(start, end);
    Modify(m_buffer.ReplaceSelection(text));
  };
  access.Select = [this](int start, int end) { SetSel(start, end); };
  // A character's rect spans from its position's x to the next position's x over the format rect's
  // height. Past the end, TextX clamps both sides to the text's end.
  access.CharacterRect = [this](int position) {
    std::vector<int> widths = DisplayWidths();
    TRect format = FormatRect();
    return TRect{TextX(widths, position), format.Top, TextX(widths, position + 1), format.Bottom};
  };
  access.ReadOnly = [this] { return m_readOnly; };
  access.Password = [this] { return m_passwordChar != 0; };
  access.Attributes = [this] { return TextAttributesOf(Font(), Color()); };
  return std::make_shared<TextFieldAccessible>(*this, std::move(access));
}

}  // namespace kx
