/*
 * Builds skin images and window regions from pieces of a skin picture. A geometry of four corner
 * points and a client rectangle splits the picture into fixed corners, edges that tile or stretch,
 * and a centre. ResizedGeometry and its one-axis variants move that geometry to a new size, and
 * PlaceFrameObject moves objects lying on it. The Build functions then copy the pieces into a new
 * bitmap, strip or region of that size. Coordinates pass through BoundedSkinValue, often as long
 * long sums, and CopyPiece, StretchPiece and TilePiece clip against both bitmaps.
 */
#include "skin/draw/skin_drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "skin/data/skin_control_records.h"

namespace kx {

// Clamps to [-kSkinCoordinateLimit, kSkinCoordinateLimit] before narrowing. A caller can add ints
// in long long and pass the raw sum without overflowing the int result.
int BoundedSkinValue(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, -kSkinCoordinateLimit, kSkinCoordinateLimit));
}

TPoint BoundedSkinPoint(TPoint p) {
  return {BoundedSkinValue(p.X), BoundedSkinValue(p.Y)};
}

TRect BoundedSkinRect(const TRect& r) {
  return {BoundedSkinValue(r.Left), BoundedSkinValue(r.Top), BoundedSkinValue(r.Right),
          BoundedSkinValue(r.Bottom)};
}

// Moves each edge inward by its inset but never past the opposite edge. Example: r {0,0,10,10}
// with insets {3,0,9,0} gives left 3, and right clamps 1 up to 3, so the width is 0. The
// std::max(low, high) keeps the clamp's bounds ordered even for an inverted r, since std::clamp
// needs low <= high.
TRect InsetInside(const TRect& r, const TRect& insets) {
  auto within = [](long long v, int low, int high) {
    return static_cast<int>(std::clamp<long long>(v, low, std::max(low, high)));
  };
  const int left = within(static_cast<long long>(r.Left) + insets.Left, r.Left, r.Right);
  const int top = within(static_cast<long long>(r.Top) + insets.Top, r.Top, r.Bottom);
  const int right = within(static_cast<long long>(r.Right) - insets.Right, left, r.Right);
  const int bottom = within(static_cast<long long>(r.Bottom) - insets.Bottom, top, r.Bottom);
  return {left, top, right, bottom};
}

namespace {

int Bounded(long long v) {
  return BoundedSkinValue(v);
}
TPoint Bounded(TPoint p) {
  return BoundedSkinPoint(p);
}
TRect Bounded(const TRect& r) {
  return BoundedSkinRect(r);
}
// Bounds every point and the client rectangle of a geometry.
TksPieceGeometry Bounded(const TksPieceGeometry& g) {
  return {Bounded(g.LT), Bounded(g.RT), Bounded(g.LB), Bounded(g.RB), Bounded(g.C)};
}

}  // namespace

// Every point that sits right of or below the resizable middle moves with the size change, while
// LT and the client's left/top stay put. Example: skin 100x50 resized to 160x80 gives dW 60 and dH
// 30. RT (80,5) becomes (140,5), RB (80,40) becomes (140,70), and C {10,10,90,40} becomes
// {10,10,150,70}.
TksPieceGeometry ResizedGeometry(const TksPieceGeometry& g, int skinWidth, int skinHeight,
                                 int targetWidth, int targetHeight) {
  const long long dW = static_cast<long long>(targetWidth) - skinWidth;
  const long long dH = static_cast<long long>(targetHeight) - skinHeight;
  return Bounded(
      TksPieceGeometry{g.LT,
                       {Bounded(g.RT.X + dW), g.RT.Y},
                       {g.LB.X, Bounded(g.LB.Y + dH)},
                       {Bounded(g.RB.X + dW), Bounded(g.RB.Y + dH)},
                       {g.C.Left, g.C.Top, Bounded(g.C.Right + dW), Bounded(g.C.Bottom + dH)}});
}

// Only RT.X and C.Right follow the width change; LB and RB stay as they are in g.
TksPieceGeometry ResizedHorizontally(const TksPieceGeometry& g, int skinWidth, int targetWidth) {
  TksPieceGeometry r = Bounded(g);
  r.RT.X = Bounded(r.RT.X + static_cast<long long>(targetWidth) - skinWidth);
  r.C.Right = Bounded(r.C.Right + static_cast<long long>(targetWidth) - skinWidth);
  return r;
}

// Only LB.Y and C.Bottom follow the height change; RT and RB stay as they are in g.
TksPieceGeometry ResizedVertically(const TksPieceGeometry& g, int skinHeight, int targetHeight) {
  TksPieceGeometry r = Bounded(g);
  r.LB.Y = Bounded(r.LB.Y + static_cast<long long>(targetHeight) - skinHeight);
  r.C.Bottom = Bounded(r.C.Bottom + static_cast<long long>(targetHeight) - skinHeight);
  return r;
}

// Classifies the object by which corner zones its top-left and bottom-right points fall in. Inside
// a single corner it moves with that corner. With one point in each of two corners, it stretches
// between them. Otherwise it keeps its place.
TRect PlaceFrameObject(const TRect& rect, const TksPieceGeometry& geometry, int skinWidth,
                       int skinHeight, int targetWidth, int targetHeight) {
  const TRect r = Bounded(rect);
  const TksPieceGeometry g = Bounded(geometry);
  const int dW = Bounded(static_cast<long long>(targetWidth) - skinWidth),
            dH = Bounded(static_cast<long long>(targetHeight) - skinHeight);
  // Each zone is the corner area beyond a geometry point. For example, z2 runs from RT.X to the
  // skin's right edge and from the top down to RT.Y.
  const TRect z1{0, 0, g.LT.X, g.LT.Y}, z2{g.RT.X, 0, skinWidth, g.RT.Y},
      z3{0, g.LB.Y, g.LB.X, skinHeight}, z4{g.RB.X, g.RB.Y, skinWidth, skinHeight};
  auto in = [](const TRect& z, TPoint p) {
    // Right and Bottom are exclusive, so an object whose Right equals skinWidth is not inside z2
    // or z4.
    return p.X >= z.Left && p.X < z.Right && p.Y >= z.Top && p.Y < z.Bottom;
  };
  const TPoint p1{r.Left, r.Top}, p2{r.Right, r.Bottom};
  auto both = [&](const TRect& z) { return in(z, p1) && in(z, p2); };
  if (both(z1)) return r;
  // Example: skin width 200, RT (150,30), target width 260, so dW is 60. A button {160,4,176,20}
  // lies wholly in z2 and becomes {220,4,236,20}.
  if (both(z2)) return r.Offset(dW, 0);
  if (both(z3)) return r.Offset(0, dH);
  if (both(z4)) return r.Offset(dW, dH);
  // Spanning z1 to z4, the object grows by dW and dH while keeping its top-left corner.
  if (in(z1, p1) && in(z4, p2)) return {r.Left, r.Top, r.Right + dW, r.Bottom + dH};
  if (in(z1, p1) && in(z2, p2)) return {r.Left, r.Top, r.Right + dW, r.Bottom};
  if (in(z3, p1) && in(z4, p2)) return {r.Left, r.Top + dH, r.Right + dW, r.Bottom + dH};
  if (in(z1, p1) && in(z3, p2)) return {r.Left, r.Top, r.Right, r.Bottom + dH};
  if (in(z2, p1) && in(z4, p2)) return {r.Left + dW, r.Top, r.Right + dW, r.Bottom + dH};
  return r;
}

// Checks run in order. An empty skin rectangle gives pkNone. A nonzero RB on both axes gives
// pkFramed. Otherwise any nonzero RT coordinate gives pkHorizontal, then LB gives pkVertical.
// Example: RB (0,30) with RT (40,0) is horizontal.
TksPieceKind PieceKindOf(const TRect& skinRect, const TksPieceGeometry& g) {
  if (skinRect.Right <= skinRect.Left || skinRect.Bottom <= skinRect.Top)
    return TksPieceKind::pkNone;
  if (g.RB.X != 0 && g.RB.Y != 0) return TksPieceKind::pkFramed;
  if (g.RT.X != 0 || g.RT.Y != 0) return TksPieceKind::pkHorizontal;
  if (g.LB.X != 0 || g.LB.Y != 0) return TksPieceKind::pkVertical;
  return TksPieceKind::pkFixed;
}

// Maps the control record's four corner points and ClientRect onto the piece geometry, bounded.
TksPieceGeometry GeometryOf(const TksDataSkinCustomControl& r) {
  return Bounded(TksPieceGeometry{r.LeftTopPoint, r.RightTopPoint, r.LeftBottomPoint,
                                  r.RightBottomPoint, r.ClientRect});
}

namespace {

TRect BoundsOf(const TBitmap& b) {
  return {0, 0, b.Width(), b.Height()};
}

// The result is inverted when the rectangles do not meet; HasArea is what detects that.
TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

bool HasArea(const TRect& r) {
  return r.Width() > 0 && r.Height() > 0;
}

// Copies the piece into destRect 1:1 from its top-left corner, as much as fits.
void CopyInto(TBitmap& dest, const TRect& destRect, const TBitmap& source, const TRect& piece) {
  // No scaling: the piece is cut to destRect's size, and a smaller destRect crops the piece's
  // right and bottom.
  if (!HasArea(destRect) || !HasArea(piece)) return;
  TRect cut{piece.Left, piece.Top, piece.Left + std::min(piece.Width(), destRect.Width()),
            piece.Top + std::min(piece.Height(), destRect.Height())};
  CopyPiece(dest, {destRect.Left, destRect.Top}, source, cut);
}

void Edge(TBitmap& dest, const TRect& destRect, const TBitmap& source, const TRect& piece,
          bool stretch) {
  if (stretch)
    StretchPiece(dest, destRect, source, piece);
  else
    TilePiece(dest, destRect, source, piece);
}

// Mask strips start white, so MaskToRegion leaves out any part that no mask piece covers.
TBitmap WhiteBitmap(int width, int height) {
  TBitmap b(width, height);
  std::fill(b.PixelData().begin(), b.PixelData().end(), MakePixel(255, 255, 255));
  return b;
}

}  // namespace

// Clips the piece to the source, then shifts the destination point by what was cut off its left
// and top. It clips that to dest and copies the remaining rows with memcpy. Example: piece
// {-5,0,10,4} at (20,0) becomes source {0,0,10,4} at x 25. If dest is 30 wide, only source columns
// 0..5 land in 25..30.
void CopyPiece(TBitmap& dest, TPoint position, const TBitmap& source, const TRect& sourcePiece) {
  const TRect piece = Bounded(sourcePiece);
  TPoint at = Bounded(position);
  TRect from = Intersection(piece, BoundsOf(source));
  if (!HasArea(from)) return;
  at.X += from.Left - piece.Left;
  at.Y += from.Top - piece.Top;
  TRect to = Intersection(TRect::FromSize(at.X, at.Y, from.Width(), from.Height()), BoundsOf(dest));
  if (!HasArea(to)) return;
  int sx = from.Left + (to.Left - at.X);
  int sy = from.Top + (to.Top - at.Y);
  for (int y = 0; y < to.Height(); ++y)
    std::memcpy(dest.ScanLine(to.Top + y) + to.Left, source.ScanLine(sy + y) + sx,
                static_cast<std::size_t>(to.Width()) * sizeof(Pixel32));
}

// Nearest-pixel scaling. Each destination pixel takes the source pixel at the same proportional
// offset. Example: dest width 20 and piece width 10 map x offset 7 to source offset 3.
void StretchPiece(TBitmap& dest, const TRect& area, const TBitmap& source,
                  const TRect& sourcePiece) {
  const TRect destRect = Bounded(area);
  const TRect piece = Bounded(sourcePiece);
  if (!HasArea(destRect) || !HasArea(piece)) return;
  // Only the part of destRect inside dest is visited. The scale still comes from the full
  // destRect, so clipping does not change the mapping.
  TRect to = Intersection(destRect, BoundsOf(dest));
  const std::int64_t dw = destRect.Width(), dh = destRect.Height();
  for (int y = to.Top; y < to.Bottom; ++y) {
    int sy = piece.Top + static_cast<int>((y - destRect.Top) * piece.Height() / dh);
    // Source rows or columns outside the source bitmap are skipped, leaving those destination
    // pixels unchanged.
    if (sy < 0 || sy >= source.Height()) continue;
    const Pixel32* row = source.ScanLine(sy);
    Pixel32* out = dest.ScanLine(y);
    for (int x = to.Left; x < to.Right; ++x) {
      int sx = piece.Left + static_cast<int>((x - destRect.Left) * piece.Width() / dw);
      if (sx >= 0 && sx < source.Width()) out[x] = row[sx];
    }
  }
}

void TilePiece(TBitmap& dest, const TRect& area, const TBitmap& source, const TRect& piece) {
  // Tiles repeat the part of the piece that lies inside the source, not the whole requested piece.
  TRect from = Intersection(Bounded(piece), BoundsOf(source));
  const TRect destRect = Bounded(area);
  if (!HasArea(from) || !HasArea(destRect)) return;
  // Only the copies that reach into the bitmap are made; they keep the phase
  // of a tiling that starts at the area's corner.
  const TRect visible = Intersection(destRect, BoundsOf(dest));
  if (!HasArea(visible)) return;
  // Integer division rounds the start back to a tile boundary. Example: destRect.Left -25, tile
  // width 10 and visible.Left 0 give firstX -5; that first tile is clipped by CopyPiece.
  const int firstX = destRect.Left + (visible.Left - destRect.Left) / from.Width() * from.Width();
  const int firstY = destRect.Top + (visible.Top - destRect.Top) / from.Height() * from.Height();
  for (int y = firstY; y < visible.Bottom; y += from.Height()) {
    // The last row and column of tiles are cut to what remains of destRect, so no tile spills past
    // the area.
    int rows = std::min(from.Height(), destRect.Bottom - y);
    for (int x = firstX; x < visible.Right; x += from.Width()) {
      int cols = std::min(from.Width(), destRect.Right - x);
      CopyPiece(dest, {x, y}, source, TRect::FromSize(from.Left, from.Top, cols, rows));
    }
  }
}

namespace {

// The four edges and eight corner pieces of a framed image: each piece of the
// skin picture (skin geometry) goes to its place in the target (stretched
// geometry); the corners keep their size, the edges tile or stretch.
void DrawTwelvePieces(TBitmap& target, const TBitmap& picture, const TRect& skinRect,
                      const TksPieceGeometry& skin, const TksPieceGeometry& stretched,
                      TksStretchFlags stretch) {
  // Skin geometry is relative to skinRect, so inPicture shifts it into the picture. The stretched
  // geometry is already in target coordinates.
  const int skinWidth = skinRect.Width(), skinHeight = skinRect.Height();
  const int targetWidth = target.Width(), targetHeight = target.Height();
  auto inPicture = [&](int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom}.Offset(skinRect.Left, skinRect.Top);
  };
  const TRect& skinClient = skin.C;
  const TRect& client = stretched.C;
  // The top and bottom edges run between the X positions of LT/RT and LB/RB, and the side edges
  // between their Y positions. Each edge follows its own stretch flag.
  Edge(target, {stretched.LT.X, 0, stretched.RT.X, client.Top}, picture,
       inPicture(skin.LT.X, 0, skin.RT.X, skinClient.Top), stretch.Top);
  Edge(target, {stretched.LB.X, client.Bottom, stretched.RB.X, targetHeight}, picture,
       inPicture(skin.LB.X, skinClient.Bottom, skin.RB.X, skinHeight), stretch.Bottom);
  Edge(target, {0, stretched.LT.Y, client.Left, stretched.LB.Y}, picture,
       inPicture(0, skin.LT.Y, skinClient.Left, skin.LB.Y), stretch.Left);
  Edge(target, {client.Right, stretched.RT.Y, targetWidth, stretched.RB.Y}, picture,
       inPicture(skinClient.Right, skin.RT.Y, skinWidth, skin.RB.Y), stretch.Right);
  // Each corner is copied as two pieces. For the top-left corner, one piece lies above the client
  // top out to LT.X, and the other lies beside the client down to LT.Y. CopyInto keeps them at
  // skin size and crops them when the target leaves less room.
  CopyInto(target, {0, 0, stretched.LT.X, client.Top}, picture,
           inPicture(0, 0, skin.LT.X, skinClient.Top));
  CopyInto(target, {0, client.Top, client.Left, stretched.LT.Y}, picture,
           inPicture(0, skinClient.Top, skinClient.Left, skin.LT.Y));
  CopyInto(target, {stretched.RT.X, 0, targetWidth, client.Top}, picture,
           inPicture(skin.RT.X, 0, skinWidth, skinClient.Top));
  CopyInto(target, {client.Right, client.Top, targetWidth, stretched.RT.Y}, picture,
           inPicture(skinClient.Right, skinClient.Top, skinWidth, skin.RT.Y));
  CopyInto(target, {0, stretched.LB.Y, client.Left, targetHeight}, picture,
           inPicture(0, skin.LB.Y, skinClient.Left, skinHeight));
  CopyInto(target, {client.Left, client.Bottom, stretched.LB.X, targetHeight}, picture,
           inPicture(skinClient.Left, skinClient.Bottom, skin.LB.X, skinHeight));
  CopyInto(target, {stretched.RB.X, client.Bottom, targetWidth, targetHeight}, picture,
           inPicture(skin.RB.X, skinClient.Bottom, skinWidth, skinHeight));
  CopyInto(target, {client.Right, stretched.RB.Y, targetWidth, client.Bottom}, picture,
           inPicture(skinClient.Right, skin.RB.Y, skinWidth, skinClient.Bottom));
}

// A geometry whose RB equals LT on either axis has no framed area, and an empty picture has
// nothing to copy.
bool DrawsNothing(const TBitmap& picture, const TksPieceGeometry& g) {
  return g.RB.X == g.LT.X || g.RB.Y == g.LT.Y || picture.Empty();
}

}  // namespace

TBitmap BuildFramedImage(const TBitmap& picture, const TRect& skinRectIn,
                         const TksPieceGeometry& skinIn, const TksPieceGeometry& stretchedIn,
                         int targetWidth, int targetHeight, TksStretchFlags stretch,
                         bool fillCentre) {
  const TRect skinRect = Bounded(skinRectIn);
  const TksPieceGeometry skin = Bounded(skinIn), stretched = Bounded(stretchedIn);
  // Negative sizes become 0. The early return gives a bitmap of the requested size with nothing
  // drawn into it.
  TBitmap target(std::max(targetWidth, 0), std::max(targetHeight, 0));
  if (DrawsNothing(picture, skin) || target.Empty()) return target;
  DrawTwelvePieces(target, picture, skinRect, skin, stretched, stretch);
  // The centre is drawn only on request, from the skin client area into the stretched client area,
  // and follows stretch.Centre.
  if (fillCentre)
    Edge(target, stretched.C, picture, skin.C.Offset(skinRect.Left, skinRect.Top), stretch.Centre);
  return target;
}

TBitmap BuildWindowFramedImage(const TBitmap& picture, const TRect& skinRect,
                               const TksPieceGeometry& g, const TksPieceGeometry& resized,
                               int targetWidth, int targetHeight, TksStretchFlags edges,
                               bool fillCentre) {
  // The flags are a by-value copy, so the caller's Centre is untouched; here the centre is always
  // tiled.
  edges.Centre = false;
  return BuildFramedImage(picture, skinRect, g, resized, targetWidth, targetHeight, edges,
                          fillCentre);
}

// Copies the left and right caps at full size and fills the space between them from the middle of
// the source. Example: source width 30, caps 8 and 6, target 100: the caps land at 0 and 94, and
// the 16-pixel middle fills 8..94. Caps wider than the target overlap or get clipped.
TBitmap BuildHStripImage(const TBitmap& picture, const TRect& sourceIn, int leftIn, int rightIn,
                         bool stretch, int targetWidth) {
  const TRect source = Bounded(sourceIn);
  const int leftWidth = Bounded(leftIn), rightWidth = Bounded(rightIn);
  TBitmap t(std::max(targetWidth, 0), std::max(source.Height(), 0));
  if (t.Empty()) return t;
  const int top = source.Top, bottom = source.Bottom;
  if (leftWidth != 0)
    CopyPiece(t, {0, 0}, picture, {source.Left, top, source.Left + leftWidth, bottom});
  if (rightWidth != 0)
    CopyPiece(t, {targetWidth - rightWidth, 0}, picture,
              {source.Right - rightWidth, top, source.Right, bottom});
  TRect middle{source.Left + leftWidth, top, source.Right - rightWidth, bottom};
  if (middle.Width() > 0)
    Edge(t, {leftWidth, 0, targetWidth - rightWidth, t.Height()}, picture, middle, stretch);
  return t;
}

// The vertical counterpart of the strip above: top and bottom caps at full height, with the middle
// filling the rows between.
TBitmap BuildVStripImage(const TBitmap& picture, const TRect& sourceIn, int topIn, int bottomIn,
                         bool stretch, int targetHeight) {
  const TRect source = Bounded(sourceIn);
  const int topHeight = Bounded(topIn), bottomHeight = Bounded(bottomIn);
  TBitmap t(std::max(source.Width(), 0), std::max(targetHeight, 0));
  if (t.Empty()) return t;
  const int left = source.Left, right = source.Right;
  if (topHeight != 0)
    CopyPiece(t, {0, 0}, picture, {left, source.Top, right, source.Top + topHeight});
  if (bottomHeight != 0)
    CopyPiece(t, {0, targetHeight - bottomHeight}, picture,
              {left, source.Bottom - bottomHeight, right, source.Bottom});
  TRect middle{left, source.Top + topHeight, right, source.Bottom - bottomHeight};
  if (middle.Height() > 0)
    Edge(t, {0, topHeight, t.Width(), targetHeight - bottomHeight}, picture, middle, stretch);
  return t;
}

namespace {

// One vertical border strip: the edge rows [edgeTop, edgeBottom) stretched or
// tiled, the fixed pieces above and below it copied to the strip's ends.
TBitmap SideStrip(const TBitmap& picture, const TRect& source, int columnLeft, int width,
                  int height, int ct, int cb, int edgeTop, int edgeBottom, bool stretch) {
  // Example: ct 20, edgeTop 30, edgeBottom 60, cb 70, height 200. A stretched edge fills rows
  // 10..190, rows 20..30 are copied to the top, and rows 60..70 go to 190..200.
  TBitmap strip(width, height);
  auto S = [&](int top, int bottom) {
    return TRect{columnLeft, top, columnLeft + width, bottom}.Offset(source.Left, source.Top);
  };
  if (stretch)
    StretchPiece(strip, {0, edgeTop - ct, width, height + edgeBottom - cb}, picture,
                 S(edgeTop, edgeBottom));
  else
    TilePiece(strip, {0, 0, width, height}, picture, S(edgeTop, edgeBottom));
  // The fixed pieces are copied after the edge, so they overwrite whatever the stretch or tiling
  // put at the strip's ends.
  if (edgeTop > ct) CopyPiece(strip, {0, 0}, picture, S(ct, edgeTop));
  if (cb > edgeBottom)
    CopyPiece(strip, {0, height - (cb - edgeBottom)}, picture, S(edgeBottom, cb));
  return strip;
}

}  // namespace

// Builds four separate strips for the window border: top, bottom, left and right. A strip whose
// size or edge span is not positive stays as default-constructed in TksBorderStrips.
TksBorderStrips BuildBorderStrips(const TBitmap& picture, const TRect& sourceIn,
                                  const TksPieceGeometry& gIn, const TksPieceGeometry& rIn,
                                  int targetWidth, int targetHeight, TksStretchFlags edges) {
  const TRect source = Bounded(sourceIn);
  const TksPieceGeometry g = Bounded(gIn), r = Bounded(rIn);
  TksBorderStrips strips;
  const int skinWidth = source.Width(), skinHeight = source.Height();
  auto S = [&](int l, int t, int rt, int b) {
    return TRect{l, t, rt, b}.Offset(source.Left, source.Top);
  };
  // Strips never reach beyond the window, whatever the geometry says.
  const int topHeight = std::min(r.C.Top, targetHeight);
  const int bottomHeight = std::min(targetHeight - r.C.Bottom, targetHeight);
  if (targetWidth > 0 && topHeight > 0 && g.RT.X > g.LT.X) {
    strips.Top = TBitmap(targetWidth, topHeight);
    // The top edge spans the skin's columns between LT.X and RT.X, with rows taken from the top of
    // the source. It is stretched into r.LT.X..r.RT.X or tiled across the whole width, and the
    // corners then overwrite its ends.
    TRect edge = S(g.LT.X, 0, g.RT.X, topHeight);
    if (edges.Top)
      StretchPiece(strips.Top, {r.LT.X, 0, r.RT.X, topHeight}, picture, edge);
    else
      TilePiece(strips.Top, {0, 0, targetWidth, topHeight}, picture, edge);
    CopyPiece(strips.Top, {0, 0}, picture, S(0, 0, g.LT.X, topHeight));
    CopyPiece(strips.Top, {r.RT.X, 0}, picture, S(g.RT.X, 0, skinWidth, topHeight));
  }
  if (targetWidth > 0 && bottomHeight > 0 && g.RB.X > g.LB.X) {
    strips.Bottom = TBitmap(targetWidth, bottomHeight);
    // The bottom strip's rows come from the bottom of the skin, however tall the strip is.
    const int from = skinHeight - bottomHeight;
    TRect edge = S(g.LB.X, from, g.RB.X, skinHeight);
    if (edges.Bottom)
      StretchPiece(strips.Bottom, {r.LB.X, 0, r.RB.X, bottomHeight}, picture, edge);
    else
      TilePiece(strips.Bottom, {0, 0, targetWidth, bottomHeight}, picture, edge);
    CopyPiece(strips.Bottom, {0, 0}, picture, S(0, from, g.LB.X, skinHeight));
    CopyPiece(strips.Bottom, {r.RB.X, 0}, picture, S(g.RB.X, from, skinWidth, skinHeight));
  }
  // The side strips fill only the height between the top and bottom strips.
  const int sideHeight = targetHeight - topHeight - bottomHeight;
  if (r.C.Left > 0 && sideHeight > 0 && g.LB.Y > g.LT.Y)
    strips.Left = SideStrip(picture, source, 0, std::min(r.C.Left, targetWidth), sideHeight,
                            g.C.Top, g.C.Bottom, g.LT.Y, g.LB.Y, edges.Left);
  // The right strip takes skin columns starting at the skin client's right edge, with its width
  // capped at the target width.
  if (targetWidth - r.C.Right > 0 && sideHeight > 0 && g.RB.Y > g.RT.Y)
    strips.Right =
        SideStrip(picture, source, g.C.Right, std::min(targetWidth - r.C.Right, targetWidth),
                  sideHeight, g.C.Top, g.C.Bottom, g.RT.Y, g.RB.Y, edges.Right);
  return strips;
}

// Each row's runs of pixels whose RGB is zero become 1-pixel-tall rectangles shifted by dx and dy.
// Example: row 2 with a zero-RGB run at x 1..3 and dx 10 gives {11, 2+dy, 13, 3+dy}. An empty
// bitmap gives nullopt, while a bitmap with no zero pixels gives a region built from no
// rectangles.
std::optional<TRegion> MaskToRegion(const TBitmap& bitmap, int dx, int dy) {
  if (bitmap.Empty()) return std::nullopt;
  std::vector<TRect> runs;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const Pixel32* row = bitmap.ScanLine(y);
    int x = 0;
    while (x < bitmap.Width()) {
      if (RgbOf(row[x]) != 0) {
        ++x;
        continue;
      }
      int start = x;
      while (x < bitmap.Width() && RgbOf(row[x]) == 0) ++x;
      runs.push_back({start + dx, y + dy, x + dx, y + dy + 1});
    }
  }
  return TRegion::FromRects(runs);
}

namespace {

// A mask strip cut by tiling only: the edge piece laid over [edgeFrom, edgeTo)
// and the two corners copied to the strip's ends (columns for horizontal strips).
TBitmap HorizontalMaskStrip(const TBitmap& mask, int targetWidth, int top, int bottom, int edgeLeft,
                            int edgeRight, int destLeft, int destRight) {
  TBitmap strip = WhiteBitmap(targetWidth, bottom - top);
  TilePiece(strip, {destLeft, 0, destRight, strip.Height()}, mask,
            {edgeLeft, top, edgeRight, bottom});
  CopyPiece(strip, {0, 0}, mask, {0, top, edgeLeft, bottom});
  CopyPiece(strip, {destRight, 0}, mask, {edgeRight, top, mask.Width(), bottom});
  return strip;
}

TBitmap VerticalMaskStrip(const TBitmap& mask, int left, int right, int height, int ct, int cb,
                          int edgeTop, int edgeBottom) {
  // Mask pieces are only tiled, never stretched, so the region's edges keep the mask's exact pixel
  // pattern.
  TBitmap strip = WhiteBitmap(right - left, height);
  TilePiece(strip, {0, 0, strip.Width(), height}, mask, {left, edgeTop, right, edgeBottom});
  CopyPiece(strip, {0, 0}, mask, {left, ct, right, edgeTop});
  CopyPiece(strip, {0, height - (cb - edgeBottom)}, mask, {left, edgeBottom, right, cb});
  return strip;
}

// A strip with no pixels adds nothing; any other strip is converted and united into the region at
// the given offset.
void JoinStrip(TRegion& region, const TBitmap& strip, int dx, int dy) {
  if (strip.Empty()) return;
  if (auto part = MaskToRegion(strip, dx, dy)) region |= *part;
}

}  // namespace

// The region is the resized client rectangle united with four border strips cut from the mask.
// Example: a 100x60 mask with g.C {10,15,90,50}, resized to 300x200 with r.C {10,15,290,190},
// gives a 300x15 top strip at y 0 and a 300x10 bottom strip at y 190. It also gives 10x175 side
// strips at (0,15) and (290,15).
std::optional<TRegion> BuildFramedRegion(const TBitmap& mask, const TksPieceGeometry& gIn,
                                         const TksPieceGeometry& rIn, int targetWidth,
                                         int targetHeight) {
  const TksPieceGeometry g = Bounded(gIn), r = Bounded(rIn);
  // An inverted resized geometry or an empty resized client gives no region at all.
  if (r.RT.X < r.LT.X || r.LB.Y < r.LT.Y) return std::nullopt;
  if (!HasArea(r.C)) return std::nullopt;
  const int mw = mask.Width(), mh = mask.Height();
  // Strips are cut from the mask: none is larger than the mask or the window.
  const TRect c{std::min(g.C.Left, mw), std::min(g.C.Top, mh), std::max(g.C.Right, 0),
                std::max(g.C.Bottom, 0)};
  const int sideHeight = std::min(r.C.Bottom - r.C.Top, targetHeight);
  // The client rectangle is always fully inside the region, whatever the mask holds there.
  TRegion region(r.C);
  if (targetWidth > 0 && c.Top > 0)
    JoinStrip(region,
              HorizontalMaskStrip(mask, targetWidth, 0, c.Top, g.LT.X, g.RT.X, r.LT.X, r.RT.X), 0,
              0);
  if (targetWidth > 0 && mh - c.Bottom > 0)
    JoinStrip(region,
              HorizontalMaskStrip(mask, targetWidth, c.Bottom, mh, g.LB.X, g.RB.X, r.LB.X, r.RB.X),
              0, r.C.Bottom);
  if (c.Left > 0 && sideHeight > 0)
    JoinStrip(region,
              VerticalMaskStrip(mask, 0, c.Left, sideHeight, c.Top, c.Bottom, g.LT.Y, g.LB.Y), 0,
              r.C.Top);
  if (mw - c.Right > 0 && sideHeight > 0)
    JoinStrip(region,
              VerticalMaskStrip(mask, c.Right, mw, sideHeight, c.Top, c.Bottom, g.RT.Y, g.RB.Y),
              r.C.Right, r.C.Top);
  return region;
}

}  // namespace kx
