// A definition text of any content: reading it either builds records or ends
// with a conversion error, and the records' values, however large, drive the
// drawing routines without leaving their bitmaps and the frame's geometry
// without overflowing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/exception.h"
#include "platform/base/mem_ini_file.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_drawing.h"
#include "skin/frame/frame_geometry.h"

namespace {

// Feeds one framed control's values, as read from the input, into each drawing routine with a
// fixed 37 by 23 target. Only the skin rect's size is bounded, through BoundedSkinRect, before it
// reaches ResizedGeometry.
void Draw(const kx::TksDataSkinCustomControl& r, const kx::TBitmap& picture) {
  using namespace kx;
  TksPieceGeometry g = GeometryOf(r);
  const int W = 37, H = 23;
  const TRect skin = BoundedSkinRect(r.SkinRect);
  TksPieceGeometry resized = ResizedGeometry(g, skin.Width(), skin.Height(), W, H);
  TksStretchFlags flags{r.StretchEffect, r.LeftStretch, r.TopStretch, r.RightStretch,
                        r.BottomStretch};
  // The unbounded SkinRect goes to the builders, so any rect the input names, however far outside
  // the 16 by 12 picture, reaches them.
  BuildFramedImage(picture, r.SkinRect, g, resized, W, H, flags, true);
  BuildHStripImage(picture, r.SkinRect, r.LeftTopPoint.X, r.RightTopPoint.X, r.StretchEffect, W);
  BuildVStripImage(picture, r.SkinRect, r.LeftTopPoint.Y, r.LeftBottomPoint.Y, r.StretchEffect, H);
  BuildBorderStrips(picture, r.SkinRect, g, resized, W, H, flags);
  BuildFramedRegion(picture, g, resized, W, H);
  PlaceFrameObject(r.ClientRect, g, 20, 20, W, H);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty catch: a conversion error stops the loading partway, and whatever records were built
  // before it are still walked below.
  kx::TksSkinData skin(nullptr);
  try {
    skin.LoadDefinition(
        kx::TMemIniFile(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const kx::EConvertError&) {
  }
  // One small picture for every control, so any source rect larger than 16 by 12 lies partly
  // outside it.
  kx::TBitmap picture(16, 12);
  for (const auto& control : skin.SkinControls) {
    (void)skin.GetControlIndex(control->IDName);
    // Only framed controls carry the points and stretch flags that Draw reads; the others get the
    // index lookup alone.
    if (auto* framed = dynamic_cast<const kx::TksDataSkinCustomControl*>(control.get()))
      Draw(*framed, picture);
  }
  for (const auto& object : skin.SkinObjects) (void)skin.GetObjectIndex(object->IDName);
  // An empty window, an ordinary one and the largest 16-bit size, so the frame arithmetic meets
  // both zero and large extents.
  for (kx::TSize window : {kx::TSize{0, 0}, kx::TSize{600, 400}, kx::TSize{32767, 32767}}) {
    const kx::TksFrameGeometry g = kx::ComputeFrameGeometry(skin, window.cx, window.cy);
    (void)g.Place(skin.FormInfo.IconRect);
  }
  (void)kx::FrameBorders(skin);
  return 0;
}
