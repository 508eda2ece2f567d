/*
 * Builds the drawable, clickable objects of a skinned window frame from skin records: captions,
 * plain and grouped buttons, standard command buttons and animated buttons, all created by
 * CreateActiveObject. They talk back to the frame through TksFrameObjectHost. Each object picks a
 * picture rectangle by its state (inactive frame, hover, pressed, disabled, restore), and turns
 * mouse calls into frame events, redraws and commands. Animated buttons step through a strip of
 * equal frames on the frame's timer, forwards on enter and backwards on leave, counting time in 25
 * ms ticks.
 */
#include "skin/frame/frame_objects.h"

#include <algorithm>

#include "platform/gfx/draw_text.h"
#include "skin/data/skin_data.h"
#include "skin/draw/effect_bmp.h"
#include "skin/draw/skin_drawing.h"
#include "skin/draw/skin_graphics.h"
#include "skin/frame/frame_geometry.h"

namespace kx {

namespace {
constexpr int kTick = 25;  // the animation timer's step in milliseconds

// Throughout, an empty rectangle in a record means the skin has no such image.
bool Set(const TRect& r) {
  return !r.IsEmpty();
}
}  // namespace

// ---- base object

TksActiveSkinObject::TksActiveSkinObject(TksFrameObjectHost& frame, const TksDataSkinObject& record)
    : IDName(record.IDName),
      Hint(record.Hint),
      SkinRect(record.SkinRect),
      ActiveSkinRect(record.ActiveSkinRect),
      InActiveSkinRect(record.InActiveSkinRect),
      SkinRectInAPicture(record.SkinRectInAPicture),
      RollUpObject(record.RollUp),
      ObjectRect(record.SkinRect),
      m_frame(frame) {
  // Without an active picture the hover image is cleared, so Draw never picks a rectangle that has
  // no picture. Roll-up objects take their normal image from the roll-up picture.
  const TksSkinData& skin = frame.Skin();
  m_activePicture = skin.ActivePicture(record.ActivePictureIndex);
  if (!m_activePicture) ActiveSkinRect = {};  // no active image; the record stays as it is
  m_picture = record.RollUp ? &skin.RollUpPicture : &skin.Picture;
}

TksActiveSkinObject::TksActiveSkinObject(TksFrameObjectHost& frame, std::string idName)
    : IDName(std::move(idName)), m_frame(frame) {}

// Copies source from picture into a bitmap of source's size and draws it at the object's top-left
// corner, unscaled. A missing or empty picture, or an empty source, draws nothing.
void TksActiveSkinObject::CopyImage(TCanvas& canvas, const TBitmap* picture,
                                    const TRect& source) const {
  if (!picture || picture->Empty() || source.IsEmpty()) return;
  TBitmap piece(source.Width(), source.Height());
  CopyPiece(piece, {0, 0}, *picture, source);
  canvas.Draw(ObjectRect.Left, ObjectRect.Top, piece);
}

// Picks one image by priority. The inactive image comes first, when the frame is drawn inactive
// and the object is enabled; then the hover image while active; then the normal image. Without
// update, an object whose normal image lies in the frame picture draws nothing here.
void TksActiveSkinObject::Draw(TCanvas& canvas, bool update) {
  if (!m_frame.ShowsActive() && Enabled && Set(InActiveSkinRect)) {
    CopyImage(canvas, m_activePicture, InActiveSkinRect);
  } else if (Active() && Set(ActiveSkinRect)) {
    CopyImage(canvas, m_activePicture, ActiveSkinRect);
  } else if (update || SkinRectInAPicture) {
    CopyImage(canvas, SkinRectInAPicture ? m_activePicture : m_picture, SkinRect);
  }
}

void TksActiveSkinObject::MouseDown(int, int, TMouseButton) {
  m_frame.ObjectEvent(TksObjectEvent::MouseDown, IDName);
}

void TksActiveSkinObject::MouseUp(int, int, TMouseButton) {
  // Released away from the object, no MouseUp event is reported.
  if (MouseIn) m_frame.ObjectEvent(TksObjectEvent::MouseUp, IDName);
}

void TksActiveSkinObject::MouseMove(int, int) {
  m_frame.ObjectEvent(TksObjectEvent::MouseMove, IDName);
}

void TksActiveSkinObject::MouseEnter() {
  MouseIn = true;
  SetActive(true);
  if (Set(ActiveSkinRect)) m_frame.RedrawObject(*this);
  m_frame.ObjectEvent(TksObjectEvent::MouseEnter, IDName);
}

void TksActiveSkinObject::MouseLeave() {
  MouseIn = false;
  SetActive(false);
  if (Set(ActiveSkinRect)) m_frame.RedrawObject(*this);
  m_frame.ObjectEvent(TksObjectEvent::MouseLeave, IDName);
}

// ---- caption

TksSkinCaptionObject::TksSkinCaptionObject(TksFrameObjectHost& frame,
                                           const TksDataSkinCaption& record)
    : TksActiveSkinObject(frame, record), DefaultCaption(record.DefaultCaption), m_record(record) {}

// Caption hover only reports events; it neither sets the active state nor redraws.
void TksSkinCaptionObject::MouseEnter() {
  MouseIn = true;
  Frame().ObjectEvent(TksObjectEvent::MouseEnter, IDName);
}

void TksSkinCaptionObject::MouseLeave() {
  MouseIn = false;
  Frame().ObjectEvent(TksObjectEvent::MouseLeave, IDName);
}

// Rebuilds the caption image at ObjectRect's size when the frame has resized it. A width change
// treats the caption as a horizontal strip whose fixed ends are the parts beyond the frame's
// corner points. Example: SkinRect 10..190 on the top edge with LT.X = 30 and RT.X = 170 keeps 20
// pixels at each end. Width is checked first, so a change in both sizes resizes only the width. An
// unchanged size copies 1:1.
TBitmap TksSkinCaptionObject::FittedImage(const TBitmap& picture, const TRect& source) const {
  const TksSkinFrameValues& f = Frame().Skin().FormInfo;
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w != SkinRect.Width()) {
    bool bottom = SkinRect.Top >= f.LBPoint.Y;
    int left = std::max(0, (bottom ? f.LBPoint.X : f.LTPoint.X) - SkinRect.Left);
    int right = std::max(0, SkinRect.Right - (bottom ? f.RBPoint.X : f.RTPoint.X));
    return BuildHStripImage(picture, source, left, right, m_record.StretchEffect, w);
  }
  if (h != SkinRect.Height()) {
    bool rightEdge = SkinRect.Left >= f.RTPoint.X;
    int top = std::max(0, (rightEdge ? f.RTPoint.Y : f.LTPoint.Y) - SkinRect.Top);
    int bottom = std::max(0, SkinRect.Bottom - (rightEdge ? f.RBPoint.Y : f.LBPoint.Y));
    return BuildVStripImage(picture, source, top, bottom, m_record.StretchEffect, h);
  }
  TBitmap image(w, h);
  CopyPiece(image, {0, 0}, picture, source);
  return image;
}

// Only the default caption draws the window's title. The text is shortened with dots to fit,
// placed by alignment and centred vertically. It is then drawn up to three times: light one pixel
// up-left, shadow one pixel down-right, and the text itself last so it stays on top.
void TksSkinCaptionObject::DrawText(TCanvas& canvas, bool active) const {
  if (!DefaultCaption) return;  // another caption object carries the window's caption
  std::string text = Frame().CaptionText();
  TRect r = m_record.TextRect;
  // The text rectangle grows with the caption. Example: a caption 180 wide in the skin, drawn 280
  // wide, moves Right by 100.
  r.Right += ObjectRect.Width() - SkinRect.Width();
  if (text.empty() || r.IsEmpty()) return;
  const TksSkinFont& font = m_record.Font;
  canvas.Font() = TFont(font.Name, font.Height, font.Style, font.Color);
  canvas.Brush().Style = TBrushStyle::bsClear;
  FitTextWithEllipsis(canvas, text, r.Width());
  int width = TextPixelWidth(canvas, text);
  int height = canvas.TextHeight(text);
  int y = r.Top + r.Height() / 2 - height / 2;
  int x = r.Left;
  if (m_record.Alignment == TAlignment::taRightJustify) x = r.Right - width;
  if (m_record.Alignment == TAlignment::taCenter) x = r.Left + r.Width() / 2 - width / 2;
  auto out = [&](int dx, int dy, TColor color) {
    canvas.Font().SetColor(color);
    // The box is two pixels wider than the measured text and clipping is off, so the last glyph is
    // not cut.
    TRect box{x + dx, y + dy, x + dx + width + 2, y + dy + height};
    DrawTextAuto(canvas, text, box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  };
  if (m_record.Light) out(-1, -1, active ? m_record.ActiveLightColor : m_record.LightColor);
  if (m_record.Shadow) out(1, 1, active ? m_record.ActiveShadowColor : m_record.ShadowColor);
  out(0, 0, active ? m_record.ActiveFontColor : font.Color);
}

// Three paths. The hover image is drawn with its text. With update, the normal image is drawn with
// its text, and the inactive effect covers the whole image when the frame is inactive and the skin
// asks for it. Otherwise only the text is drawn over what is there, with the origin moved to the
// object, since the text rectangle is relative to the object.
void TksSkinCaptionObject::Draw(TCanvas& canvas, bool update) {
  if (ObjectRect.IsEmpty()) return;
  if (Active() && Set(ActiveSkinRect) && ActivePicture()) {
    TBitmap image = FittedImage(*ActivePicture(), ActiveSkinRect);
    DrawText(image.Canvas(), true);
    canvas.Draw(ObjectRect.Left, ObjectRect.Top, image);
    return;
  }
  if (update && Picture()) {
    TBitmap image = FittedImage(*Picture(), SkinRect);
    DrawText(image.Canvas(), false);
    const TksSkinFrameValues& f = Frame().Skin().FormInfo;
    if (!Frame().ShowsActive() && f.AutoRenderingInActiveImage) {
      TksEffectBmp effect(image);
      ApplyInActiveEffect(effect, f.InActiveEffect);
      image = effect.ToBitmap();
    }
    canvas.Draw(ObjectRect.Left, ObjectRect.Top, image);
    return;
  }
  TPoint origin = canvas.Origin();
  canvas.SetOrigin(origin + ObjectRect.TopLeft());
  DrawText(canvas, Active());
  canvas.SetOrigin(origin);
}

// ---- button

TksSkinButtonObject::TksSkinButtonObject(TksFrameObjectHost& frame, const TksDataSkinButton& record)
    : TksActiveSkinObject(frame, record),
      DownRect(record.DownRect),
      DisableSkinRect(record.DisableSkinRect),
      GroupIndex(record.GroupIndex) {}

// The disabled image wins, then the pressed one. A pressed grouped button shows pressed wherever
// the pointer is; an ungrouped one only while the pointer stays over it. Returns false so the base
// images apply.
bool TksSkinButtonObject::DrawButtonState(TCanvas& canvas) {
  if (!Enabled && Set(DisableSkinRect)) {
    CopyImage(canvas, ActivePicture(), DisableSkinRect);
    return true;
  }
  if (Down && Set(DownRect) && (GroupIndex != -1 || MouseIn)) {
    CopyImage(canvas, ActivePicture(), DownRect);
    return true;
  }
  return false;
}

void TksSkinButtonObject::Draw(TCanvas& canvas, bool update) {
  if (!DrawButtonState(canvas)) TksActiveSkinObject::Draw(canvas, update);
}

// A left press on an enabled button that is up pushes it; in a group, the frame is then asked to
// release the group's others. The event is reported for every press, whichever mouse button.
void TksSkinButtonObject::MouseDown(int x, int y, TMouseButton button) {
  if (button == TMouseButton::mbLeft && Enabled && !Down) {
    Down = true;
    Frame().RedrawObject(*this);
    if (GroupIndex != -1) Frame().ReleaseGroup(GroupIndex, *this);
  }
  TksActiveSkinObject::MouseDown(x, y, button);
}

// Only ungrouped buttons pop up on release. A grouped button stays down until ReleaseInGroup is
// called with its group.
void TksSkinButtonObject::MouseUp(int x, int y, TMouseButton button) {
  if (button == TMouseButton::mbLeft && Down && GroupIndex == -1) {
    Down = false;
    Frame().RedrawObject(*this);
  }
  TksActiveSkinObject::MouseUp(x, y, button);
}

void TksSkinButtonObject::ReleaseInGroup(int groupIndex) {
  if (groupIndex != GroupIndex || !Down) return;
  Down = false;
  Frame().RedrawObject(*this);
}

void TksSkinButtonObject::MouseEnter() {
  MouseIn = true;
  SetActive(true);
  // Redraws also when there is a pressed image, since DrawButtonState shows it only while the
  // pointer is inside.
  if (Set(ActiveSkinRect) || Set(DownRect)) Frame().RedrawObject(*this);
  Frame().ObjectEvent(TksObjectEvent::MouseEnter, IDName);
}

void TksSkinButtonObject::MouseLeave() {
  MouseIn = false;
  SetActive(false);
  if (Set(ActiveSkinRect) || Set(DownRect)) Frame().RedrawObject(*this);
  Frame().ObjectEvent(TksObjectEvent::MouseLeave, IDName);
}

// ---- standard button

TksSkinStdButtonObject::TksSkinStdButtonObject(TksFrameObjectHost& frame,
                                               const TksDataSkinStdButton& record)
    : TksSkinButtonObject(frame, record), m_command(record.Command), m_restore(record.Restore) {}

// The restore images apply while the command's state already holds: maximized for maximize,
// minimized for minimize, rolled up for roll-up. Among them the inactive image wins, then pressed
// under the pointer, then hover, then the plain one. Without RestoreRect no restore image is used
// at all; an empty result means the normal images apply.
TRect TksSkinStdButtonObject::RestoreImage() const {
  TksWindowState state = Frame().WindowState();
  bool restoring =
      (m_command == TksStdCommand::cmMaximize && state == TksWindowState::wsMaximized) ||
      (m_command == TksStdCommand::cmMinimize && state == TksWindowState::wsMinimized) ||
      (m_command == TksStdCommand::cmRollUp && Frame().RolledUp());
  if (!restoring || !Set(m_restore.RestoreRect)) return {};
  if (!Frame().ShowsActive() && Set(m_restore.RestoreInActiveRect))
    return m_restore.RestoreInActiveRect;
  if (Down && MouseIn && Set(m_restore.RestoreDownRect)) return m_restore.RestoreDownRect;
  if (Active() && Set(m_restore.RestoreActiveRect)) return m_restore.RestoreActiveRect;
  return m_restore.RestoreRect;
}

bool TksSkinStdButtonObject::ShowsIcon() const {
  const TBitmap* icon = Frame().WindowIcon();
  return m_command == TksStdCommand::cmSysMenu && SkinRectInAPicture && Frame().ShowsWindowIcon() &&
         icon && !icon->Empty();
}

void TksSkinStdButtonObject::Draw(TCanvas& canvas, bool update) {
  if (ShowsIcon()) {
    // The icon stands centred on the button's own image.
    TksSkinButtonObject::Draw(canvas, true);
    const TBitmap& icon = *Frame().WindowIcon();
    const TRect& r = ObjectRect;
    // The icon shrinks to fit the button but is never enlarged. Example: a 32x32 icon on an 18x18
    // button is drawn 18x18, while a 16x16 one is centred with a 1-pixel margin.
    const int w = std::min(icon.Width(), r.Width()), h = std::min(icon.Height(), r.Height());
    canvas.StretchDraw(Bounds(r.Left + (r.Width() - w) / 2, r.Top + (r.Height() - h) / 2, w, h),
                       icon);
    return;
  }
  TRect restore = RestoreImage();
  if (Set(restore)) {
    CopyImage(canvas, ActivePicture(), restore);
    return;
  }
  TksSkinButtonObject::Draw(canvas, update);
}

void TksSkinStdButtonObject::MouseDown(int x, int y, TMouseButton button) {
  TksSkinButtonObject::MouseDown(x, y, button);
  // The system menu opens on press, not on release; MenuClosed pops the button up again.
  if (button == TMouseButton::mbLeft && m_command == TksStdCommand::cmSysMenu)
    Frame().OpenSystemMenu(ObjectRect, this);
}

void TksSkinStdButtonObject::MouseUp(int x, int y, TMouseButton button) {
  // A command runs only on a left release of a pressed button still under the pointer. The system
  // menu button never runs one here.
  bool run = button == TMouseButton::mbLeft && Down && Frame().MouseOver(*this) &&
             m_command != TksStdCommand::cmSysMenu;
  if (run && m_command == TksStdCommand::cmClose) {
    TksSkinButtonObject::MouseUp(x, y, button);  // up first, then the window closes
    Frame().RunCommand(m_command);
    return;
  }
  // For commands other than close, the command runs before the button pops up.
  if (run) Frame().RunCommand(m_command);
  TksSkinButtonObject::MouseUp(x, y, button);
}

void TksSkinStdButtonObject::DblClick() {
  // A double-click on the system menu button closes the window.
  if (m_command == TksStdCommand::cmSysMenu) Frame().RunCommand(TksStdCommand::cmClose);
}

void TksSkinStdButtonObject::MenuClosed() {
  if (!Down) return;
  Down = false;
  Frame().RedrawObject(*this);
}

// ---- animated button

TksSkinAnimateObject::TksSkinAnimateObject(TksFrameObjectHost& frame,
                                           const TksDataSkinAnimate& record)
    : TksActiveSkinObject(frame, record), m_record(record) {}

// Frame n (from 1) is SkinRect-sized and lies n-1 widths right of strip's left edge. Example:
// SkinRect 20x18 with n = 3 gives strip.Left+40..+60.
TRect TksSkinAnimateObject::FrameRect(const TRect& strip, int n) const {
  const int w0 = SkinRect.Width(), h0 = SkinRect.Height();
  return {strip.Left + w0 * (n - 1), strip.Top, strip.Left + w0 * n, strip.Top + h0};
}

bool TksSkinAnimateObject::IsRestoreState() const {
  TksStdCommand c = m_record.Command;
  TksWindowState state = Frame().WindowState();
  return Set(m_record.Restore.RestoreRect) &&
         ((c == TksStdCommand::cmMaximize && state == TksWindowState::wsMaximized) ||
          (c == TksStdCommand::cmMinimize && state == TksWindowState::wsMinimized) ||
          (c == TksStdCommand::cmRollUp && Frame().RolledUp()));
}

// Priority: inactive, pressed under the pointer, menu open (pressed image or last frame), current
// animation frame, restore base, normal image. In restore state the strip, pressed and inactive
// images come from the restore rectangles. The update flag is ignored, so an animated button
// always draws.
void TksSkinAnimateObject::Draw(TCanvas& canvas, bool) {
  const bool restore = IsRestoreState();
  const TksSkinRestoreRects& r = m_record.Restore;
  const TRect strip = restore ? r.RestoreActiveRect : ActiveSkinRect;
  const TRect down = restore ? r.RestoreDownRect : m_record.DownSkinRect;
  const TRect inactive = restore ? r.RestoreInActiveRect : InActiveSkinRect;
  const int last = std::max(1, m_record.CountFrames);
  if (!Frame().ShowsActive() && Set(inactive)) {
    CopyImage(canvas, ActivePicture(), inactive);
  } else if (m_down && Set(down) && Frame().MouseOver(*this)) {
    CopyImage(canvas, ActivePicture(), down);
  } else if (m_menuOpen) {
    CopyImage(canvas, ActivePicture(), Set(down) ? down : FrameRect(strip, last));
  } else if (Set(strip)) {
    // The index is clamped, since it can lie outside 1..last.
    CopyImage(canvas, ActivePicture(), FrameRect(strip, std::clamp(m_frameIndex, 1, last)));
  } else if (restore) {
    CopyImage(canvas, ActivePicture(), r.RestoreRect);
  } else {
    CopyImage(canvas, SkinRectInAPicture ? ActivePicture() : Picture(), SkinRect);
  }
}

void TksSkinAnimateObject::StartAnimation() {
  // A highlight that already shows its end frame stays there: going on past the
  // last frame would start it again from frame 1 (after a menu closes or a release
  // over the button) and flash the highlight off and on under the pointer. Leaving
  // the button still plays it back from the end frame.
  const int last = std::max(1, m_record.CountFrames);
  // Going back ends at frame 1 even when the animation cycles; going forwards ends at the last
  // frame only without Cycle. Example: with 5 frames, not cycling, at frame 5 going forwards,
  // nothing starts.
  const bool atEnd = m_forwards ? !m_record.Cycle && m_frameIndex >= last : m_frameIndex <= 1;
  if (atEnd) {
    m_animating = false;
    SetActive(false);
    return;
  }
  m_animating = true;
  Frame().StartAnimation();
}

void TksSkinAnimateObject::MouseEnter() {
  MouseIn = true;
  if (m_record.ButtonStyle) {
    SetActive(true);
    m_forwards = true;
    if (m_down && Set(m_record.DownSkinRect)) {
      Frame().RedrawObject(*this);
    } else {
      StartAnimation();
    }
  }
  Frame().ObjectEvent(TksObjectEvent::MouseEnter, IDName);
}

void TksSkinAnimateObject::MouseLeave() {
  if (!MouseIn) return;
  MouseIn = false;
  if (m_record.ButtonStyle) {
    // Leaving keeps the button active while it plays back to frame 1; AnimationTick clears it
    // there.
    SetActive(true);
    m_forwards = false;
    if (m_down && Set(m_record.DownSkinRect)) {
      Frame().RedrawObject(*this);
    } else {
      StartAnimation();
    }
  }
  Frame().ObjectEvent(TksObjectEvent::MouseLeave, IDName);
}

// Adds 25 ms per tick and moves one frame once the waited time reaches the interval, which is at
// least 25. Example: with interval 100, a step leaves 25; three ticks raise it to 100, and the
// fourth steps again. That makes one frame per four ticks, 100 ms.
void TksSkinAnimateObject::AnimationTick() {
  if (!m_animating) return;
  const int interval = std::max(kTick, m_record.TimerInterval);
  if (m_waited < interval) {
    m_waited += kTick;
    return;
  }
  const int last = std::max(1, m_record.CountFrames);
  // Forwards wraps from the last frame to 1, backwards from 1 to the last. The check below stops
  // the animation on reaching its end frame.
  if (m_forwards) {
    m_frameIndex = m_frameIndex >= last ? 1 : m_frameIndex + 1;
  } else {
    m_frameIndex = m_frameIndex <= 1 ? last : m_frameIndex - 1;
  }
  m_waited = kTick;
  Frame().RedrawObject(*this);
  if ((m_forwards && !m_record.Cycle && m_frameIndex == last) ||
      (!m_forwards && m_frameIndex == 1)) {
    m_animating = false;
    SetActive(false);
  }
}

// Pressing jumps to the last frame, so after release the highlight resumes from its end. A
// button-style system menu button opens the menu on press and is marked open. The release that
// follows then neither pops it up nor runs a command.
void TksSkinAnimateObject::MouseDown(int x, int y, TMouseButton button) {
  if (button == TMouseButton::mbLeft) {
    if (Set(m_record.DownSkinRect)) {
      m_down = true;
      m_frameIndex = std::max(1, m_record.CountFrames);
      Frame().RedrawObject(*this);
    }
    if (m_record.Command == TksStdCommand::cmSysMenu && m_record.ButtonStyle &&
        Frame().MouseOver(*this)) {
      m_menuOpen = true;
      Frame().OpenSystemMenu(ObjectRect, this);
    }
  }
  TksActiveSkinObject::MouseDown(x, y, button);
}

// With no menu open, a left release pops the button, restarts the animation from its current
// frame, and reports the event. It then runs the command if released over the button, except the
// system menu command.
void TksSkinAnimateObject::MouseUp(int x, int y, TMouseButton button) {
  if (button == TMouseButton::mbLeft && !m_menuOpen) {
    if (Set(m_record.DownSkinRect)) {
      m_down = false;
      Frame().RedrawObject(*this);
      StartAnimation();
    }
    TksActiveSkinObject::MouseUp(x, y, button);
    if (Frame().MouseOver(*this) && m_record.ButtonStyle &&
        m_record.Command != TksStdCommand::cmSysMenu) {
      Frame().RunCommand(m_record.Command);
    }
    return;
  }
  TksActiveSkinObject::MouseUp(x, y, button);
}

void TksSkinAnimateObject::DblClick() {
  if (m_record.Command == TksStdCommand::cmSysMenu) Frame().RunCommand(TksStdCommand::cmClose);
}

// Resets the pressed and menu state and resumes the animation; StartAnimation stops at once if the
// highlight is already on its end frame.
void TksSkinAnimateObject::MenuClosed() {
  if (!m_menuOpen && !m_down) return;
  m_menuOpen = false;
  m_down = false;
  Frame().RedrawObject(*this);
  StartAnimation();
}

// ---- factory

std::unique_ptr<TksActiveSkinObject> CreateActiveObject(TksFrameObjectHost& frame,
                                                        const TksDataSkinObject& record) {
  // Each record is cast down by its reported kind, so the kind must match the record's actual
  // type.
  switch (record.ObjectKind()) {
    case TksObjectKind::Caption:
      return std::make_unique<TksSkinCaptionObject>(frame,
                                                    static_cast<const TksDataSkinCaption&>(record));
    case TksObjectKind::Animate:
      return std::make_unique<TksSkinAnimateObject>(frame,
                                                    static_cast<const TksDataSkinAnimate&>(record));
    case TksObjectKind::StdButton:
      return std::make_unique<TksSkinStdButtonObject>(
          frame, static_cast<const TksDataSkinStdButton&>(record));
    case TksObjectKind::Button:
      return std::make_unique<TksSkinButtonObject>(frame,
                                                   static_cast<const TksDataSkinButton&>(record));
    default:
      // Menu bar buttons and items belong to a menu bar; gauges, labels,
      // switches and the like are not frame objects here.
      return nullptr;
  }
}

}  // namespace kx
