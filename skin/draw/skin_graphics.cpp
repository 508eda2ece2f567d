/*
 * Small drawing helpers for the skin code: one frame cut from a strip of equal frames, a parent's
 * background painted behind a control, text measured and shortened to a pixel width, arrow and
 * caption glyphs built from lines, and two thin calls into the window system for alpha and monitor
 * rectangles. Text goes through DrawTextAuto, which widens the narrow string first. TextPixelWidth
 * and FitTextWithEllipsis build on it, so they measure with whatever font the canvas holds when
 * they are called.
 */
#include "skin/draw/skin_graphics.h"

#include <vector>

#include "platform/base/strings.h"
#include "platform/forms/controls.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "skin/draw/skin_drawing.h"

namespace kx {

// The picture holds k frames of equal width side by side, and n counts from 1. Example: a 60-pixel
// picture with k = 3 gives frames 20 wide, and n = 2 copies x 20..40. Pixels left over at the
// right by the integer division are never drawn.
void DrawStripFrame(TCanvas& canvas, int x, int y, int n, int k, const TBitmap& picture) {
  if (picture.Empty() || k < 1 || n < 1 || n > k) return;
  int frameWidth = picture.Width() / k;
  if (frameWidth < 1) return;
  TBitmap frame(frameWidth, picture.Height());
  CopyPiece(frame, {0, 0}, picture,
            TRect::FromSize((n - 1) * frameWidth, 0, frameWidth, picture.Height()));
  frame.SetTransparent(true);
  frame.SetTransparentMode(TTransparentMode::tmAuto);
  canvas.Draw(x, y, frame);
}

// Paints into canvas what lies behind control. The origin moves so the parent's coordinates land
// where the control sits, and painting is clipped to the parent's client area. Then the parent's
// background and surface are painted, then each visible overlapping sibling listed before control.
// The loop stops at control itself, so siblings after it are left out.
void PaintParentBackground(TControl& control, TCanvas& canvas) {
  TWinControl* parent = control.Parent();
  if (!parent) return;
  TCanvasSaver saver(canvas);
  canvas.MoveOrigin(-control.Left(), -control.Top());
  canvas.IntersectClipRect(parent->ClientRect());
  parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&canvas), 0);
  parent->PaintTo(canvas, TControl::PaintScope::SurfaceOnly);
  for (TControl* sibling : parent->Controls()) {
    if (sibling == &control) break;
    if (!sibling->Visible() || !sibling->BoundsRect().Intersects(control.BoundsRect())) continue;
    // A windowed sibling covers the windowless controls whatever their order,
    // so it shows through only behind a windowed control.
    if (sibling->Windowed() && !control.Windowed()) continue;
    sibling->PaintAtPlace(canvas);
  }
}

int DrawTextAuto(TCanvas& canvas, std::string_view text, TRect& rect, std::uint32_t flags) {
  return DrawTextW(canvas, AnsiToWide(text), rect, flags);
}

int TextPixelWidth(TCanvas& canvas, std::string_view text) {
  TRect r{0, 0, 0, 0};
  DrawTextAuto(canvas, text, r, DT_CALCRECT | DT_SINGLELINE);
  return r.Width();
}

// Drops one whole character at a time from the end until the text plus three dots fits width,
// measuring again on every step. If even the dots alone are too wide, the text runs empty and the
// result is just the dots.
void FitTextWithEllipsis(TCanvas& canvas, std::string& text, int width) {
  if (TextPixelWidth(canvas, text) <= width) return;
  // Whole characters go, so a cut never leaves half of a UTF-8 sequence.
  while (!text.empty() && TextPixelWidth(canvas, text + "...") > width) {
    std::vector<std::size_t> starts = Utf8CharStarts(text);
    text.resize(starts[starts.size() - 2]);
  }
  text += "...";
}

// Draws a solid triangle of four lines centred on rect, each line two pixels longer than the one
// before. For Left, column cx-2 gets 1 pixel and column cx+1 gets 7 (cy-3..cy+3), so the point
// faces left. The other directions mirror or rotate this.
void DrawArrowGlyph(TCanvas& canvas, const TRect& rect, TColor color, TksArrowDirection direction) {
  canvas.Pen().Color = color;
  const int cx = rect.Left + rect.Width() / 2;
  const int cy = rect.Top + rect.Height() / 2;
  for (int i = 0; i < 4; ++i) {
    switch (direction) {
      case TksArrowDirection::Left:
        canvas.MoveTo(cx - 2 + i, cy - i);
        canvas.LineTo(cx - 2 + i, cy + i + 1);
        break;
      case TksArrowDirection::Right:
        canvas.MoveTo(cx + 1 - i, cy - i);
        canvas.LineTo(cx + 1 - i, cy + i + 1);
        break;
      case TksArrowDirection::Up:
        canvas.MoveTo(cx - i, cy - 2 + i);
        canvas.LineTo(cx + i + 1, cy - 2 + i);
        break;
      case TksArrowDirection::Down:
        canvas.MoveTo(cx - i, cy + 1 - i);
        canvas.LineTo(cx + i + 1, cy + 1 - i);
        break;
    }
  }
}

namespace {

void Line(TCanvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

// A window outline with a 2-pixel bar along its top.
void WindowOutline(TCanvas& c, const TRect& r) {
  c.FrameRect(r);
  Line(c, r.Left, r.Top + 1, r.Right, r.Top + 1);
}

}  // namespace

// Draws a glyph about 11 by 10 pixels with its top-left at (x, y), using color for both pen and
// brush. Close doubles each diagonal with a second line one pixel over, so the cross is two pixels
// thick.
void DrawCaptionGlyph(TCanvas& canvas, int x, int y, TColor color, TksCaptionGlyph glyph) {
  TCanvasSaver saver(canvas);
  canvas.Pen().Color = color;
  canvas.Brush().Color = color;
  canvas.Brush().Style = TBrushStyle::bsSolid;
  switch (glyph) {
    case TksCaptionGlyph::Close:
      Line(canvas, x + 1, y + 1, x + 9, y + 9);
      Line(canvas, x + 9, y + 1, x + 1, y + 9);
      Line(canvas, x + 2, y + 1, x + 10, y + 9);
      Line(canvas, x + 8, y + 1, x, y + 9);
      break;
    case TksCaptionGlyph::Maximize:
      WindowOutline(canvas, {x, y, x + 11, y + 10});
      break;
    case TksCaptionGlyph::Minimize:
      Line(canvas, x + 1, y + 8, x + 9, y + 8);
      Line(canvas, x + 1, y + 9, x + 9, y + 9);
      break;
    case TksCaptionGlyph::Restore:
      WindowOutline(canvas, {x + 2, y, x + 10, y + 6});
      WindowOutline(canvas, {x, y + 4, x + 7, y + 10});
      break;
    case TksCaptionGlyph::RollUp:
      // RollUp rows are 1, 3, 5, 7 and 9 pixels wide going down, a triangle pointing up;
      // RollDown's rows shrink from 9 to 1, so it points down.
      for (int i = 0; i < 5; ++i) Line(canvas, x + 5 - i, y + 2 + i, x + 6 + i, y + 2 + i);
      break;
    case TksCaptionGlyph::RollDown:
      for (int i = 0; i < 5; ++i) Line(canvas, x + 1 + i, y + 2 + i, x + 10 - i, y + 2 + i);
      break;
    case TksCaptionGlyph::SysMenu:
      canvas.FillRect({x + 2, y + 2, x + 7, y + 7});
      break;
  }
}

bool SetWindowAlphaLevel(HWND window, std::uint8_t level) {
  return WindowSystem().SetLayeredWindowAttributes(window, level, LWA_ALPHA);
}

// workArea chooses between the work area and the full rectangle of the monitor the window is on.
TRect GetWorkArea(HWND window, bool workArea) {
  return workArea ? WindowSystem().MonitorWorkArea(window) : WindowSystem().MonitorRect(window);
}

}  // namespace kx
