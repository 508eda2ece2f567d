/*
 * Turns the skin's frame values, given for the frame picture's own size, into positions on a W x H
 * window. The corner points and client rectangle resize by the nine-area rule, while the caption,
 * buttons, hit-test points and mask area shift or stretch by the size difference. FrameBorders
 * gives the border widths around the client area, and FrameRegion cuts the window's shape from the
 * mask picture.
 */
#include "skin/frame/frame_geometry.h"

#include <algorithm>

#include "skin/data/skin_data.h"

namespace kx {

TRect TksFrameGeometry::Place(const TRect& pictureRect) const {
  return PlaceFrameObject(pictureRect, Skin, PictureWidth, PictureHeight, W, H);
}

TksFrameGeometry ComputeFrameGeometry(const TksSkinData& skin, int W, int H) {
  const TksSkinFrameValues& f = skin.FormInfo;
  TksFrameGeometry g;
  g.W = W;
  g.H = H;
  g.PictureWidth = skin.Picture.Width();
  g.PictureHeight = skin.Picture.Height();
  // The skin's values are bounded before they move with the window's size.
  const int dW = BoundedSkinValue(static_cast<long long>(W) - g.PictureWidth);
  const int dH = BoundedSkinValue(static_cast<long long>(H) - g.PictureHeight);
  g.Skin = {BoundedSkinPoint(f.LTPoint), BoundedSkinPoint(f.RTPoint), BoundedSkinPoint(f.LBPoint),
            BoundedSkinPoint(f.RBPoint), BoundedSkinRect(f.ClRect)};
  g.Resized = ResizedGeometry(g.Skin, g.PictureWidth, g.PictureHeight, W, H);
  g.CaptionRect = BoundedSkinRect(f.CaptionRect);
  // The caption keeps its left end and stretches with the width. Example: a picture 200 wide on a
  // window 300 wide gives dW = 100, so a caption whose Right is 150 ends at 250. An absent (empty)
  // caption stays empty.
  if (!g.CaptionRect.IsEmpty()) g.CaptionRect.Right += dW;
  g.ButtonsRect = BoundedSkinRect(f.ButtonsRect);
  // A buttons rectangle that starts in the right half of the picture follows the right edge; one
  // in the left half stays put.
  if (g.ButtonsRect.Left > g.PictureWidth / 2) g.ButtonsRect = g.ButtonsRect.Offset(dW, 0);
  g.HitLT = BoundedSkinPoint(f.HitTestLTPoint);
  g.HitRT = BoundedSkinPoint(f.HitTestRTPoint) + TPoint{dW, 0};
  g.HitLB = BoundedSkinPoint(f.HitTestLBPoint) + TPoint{0, dH};
  g.HitRB = BoundedSkinPoint(f.HitTestRBPoint) + TPoint{dW, dH};
  const TRect mask = BoundedSkinRect(f.MaskRectArea);
  g.MaskRect = {mask.Left, mask.Top, mask.Right + dW, mask.Bottom + dH};
  g.IconRect = g.Place(f.IconRect);
  return g;
}

TksFrameBorders FrameBorders(const TksSkinData& skin) {
  const TRect c = BoundedSkinRect(skin.FormInfo.ClRect);
  // Border widths are the distances from the client rectangle to each picture edge. Example: a
  // 200x150 picture with client 8,30,192,142 gives 8, 30, 8 and 8.
  return {c.Left, c.Top, skin.Picture.Width() - c.Right, skin.Picture.Height() - c.Bottom};
}

std::optional<TRegion> FrameRegion(const TksSkinData& skin, const TksFrameGeometry& g) {
  if (skin.Mask.Empty()) return std::nullopt;
  // The mask is cut like a framed image whose client rectangle is "maskrectarea".
  TksPieceGeometry maskGeometry = g.Skin;
  maskGeometry.C = BoundedSkinRect(skin.FormInfo.MaskRectArea);
  TksPieceGeometry resized =
      ResizedGeometry(maskGeometry, g.PictureWidth, g.PictureHeight, g.W, g.H);  // C is M'
  return BuildFramedRegion(skin.Mask, maskGeometry, resized, g.W, g.H);
}

}  // namespace kx
