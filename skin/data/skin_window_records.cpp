/*
 * Lists the INI keys of the window-level skin records through SkinKeys. These are the popup and
 * hint windows, the system colours, the corner points and the main frame values. The same calls
 * both read and write, and k.Reading() tells which. On a read, the frame values are also
 * corrected: the mask area is widened to hold the client rectangle, hit-test points with a zero
 * coordinate take the corner points, and the corner points are pulled inside the client rectangle.
 * A write skips all three steps, so values are saved exactly as held.
 */
#include "skin/data/skin_window_records.h"

#include <algorithm>

namespace kx {

// Popup and hint windows both call this, so the four corner keys have the same names in each.
void TksSkinWindowCorners::Keys(SkinKeys& k) {
  k.Point("lefttoppoint", LeftTopPoint);
  k.Point("righttoppoint", RightTopPoint);
  k.Point("leftbottompoint", LeftBottomPoint);
  k.Point("rightbottompoint", RightBottomPoint);
}

// Popup windows list a cursor index, an items rectangle and scroll-marker colours. The hint window
// lists a client rectangle and a font instead.
void TksDataSkinPopupWindow::Keys(SkinKeys& k) {
  k.Int("windowpictureindex", WindowPictureIndex, -1);
  k.Int("maskpictureindex", MaskPictureIndex, -1);
  Corners.Keys(k);
  k.Int("cursorindex", CursorIndex, -1);
  k.Rect("itemsrect", ItemsRect);
  k.Color("scrollmarkercolor", ScrollMarkerColor);
  k.Color("scrollmarkeractivecolor", ScrollMarkerActiveColor);
  k.Flag("leftstretch", LeftStretch);
  k.Flag("rightstretch", RightStretch);
  k.Flag("topstretch", TopStretch);
  k.Flag("bottomstretch", BottomStretch);
}

void TksDataSkinHintWindow::Keys(SkinKeys& k) {
  k.Int("windowpictureindex", WindowPictureIndex, -1);
  k.Int("maskpictureindex", MaskPictureIndex, -1);
  Corners.Keys(k);
  k.Rect("clientrect", ClientRect);
  k.Font(Font);
  k.Flag("leftstretch", LeftStretch);
  k.Flag("rightstretch", RightStretch);
  k.Flag("topstretch", TopStretch);
  k.Flag("bottomstretch", BottomStretch);
}

// Each system colour has its own key; the order here only fixes the order of writing.
void TksSkinColors::Keys(SkinKeys& k) {
  k.Color("cbtnface", cBtnFace);
  k.Color("cbtntext", cBtnText);
  k.Color("cwindow", cWindow);
  k.Color("cwindowtext", cWindowText);
  k.Color("chighlight", cHighLight);
  k.Color("chighlighttext", cHighLightText);
  k.Color("cbtnhighlight", cBtnHighLight);
  k.Color("cbtnshadow", cBtnShadow);
  k.Color("c3dlight", c3DLight);
  k.Color("c3ddkshadow", c3DDkShadow);
}

namespace {

// "maskrectarea" always contains "clientrect"; it becomes it when it has no area.
TRect WidenedToContain(const TRect& area, const TRect& client) {
  // Example: area {0,0,10,10} with client {5,5,20,8} becomes {0,0,20,10}. An area with Right <=
  // Left or Bottom <= Top is replaced by the client rectangle whole.
  if (area.Right <= area.Left || area.Bottom <= area.Top) return client;
  return TRect{std::min(area.Left, client.Left), std::min(area.Top, client.Top),
               std::max(area.Right, client.Right), std::max(area.Bottom, client.Bottom)};
}

void TakeWhenOnAxis(TPoint& hitTest, TPoint corner) {
  // A point with either coordinate 0 counts as unset. Example: hit-test (0,12) with corner (8,8)
  // becomes (8,8).
  if (hitTest.X == 0 || hitTest.Y == 0) hitTest = corner;
}

}  // namespace

// maskNamed gates only the mask and hit-test fixups. The corner clamp further down runs on every
// read.
void TksSkinFrameValues::Keys(SkinKeys& k, bool maskNamed) {
  k.Point("lefttoppoint", LTPoint);
  k.Point("righttoppoint", RTPoint);
  k.Point("leftbottompoint", LBPoint);
  k.Point("rightbottompoint", RBPoint);
  k.Rect("clientrect", ClRect);
  k.Int("bgpictureindex", BGPictureIndex, -1);
  k.Int("mdibgpictureindex", MDIBGPictureIndex, -1);
  k.Flag("leftstretch", LeftStretch);
  k.Flag("rightstretch", RightStretch);
  k.Flag("topstretch", TopStretch);
  k.Flag("bottomstretch", BottomStretch);
  k.Rect("buttonsrect", ButtonsRect);
  k.Rect("captionrect", CaptionRect);
  k.Int("buttonsoffset", ButtonsOffset);
  k.Flag("buttonsinleft", ButtonsInLeft);
  k.Rect("maskrectarea", MaskRectArea);
  k.Point("hittestlefttoppoint", HitTestLTPoint);
  k.Point("hittestrighttoppoint", HitTestRTPoint);
  k.Point("hittestleftbottompoint", HitTestLBPoint);
  k.Point("hittestrightbottompoint", HitTestRBPoint);
  k.Point("rollupleftpoint", RollUpLeftPoint);
  k.Point("rolluprightpoint", RollUpRightPoint);
  // Placed after clientrect, the corner points and the hit-test keys are read, because it uses all
  // of them. It also comes before the corner clamp below, so copied hit-test points keep the
  // unclamped corners.
  if (k.Reading() && maskNamed) {
    MaskRectArea = WidenedToContain(MaskRectArea, ClRect);
    TakeWhenOnAxis(HitTestLTPoint, LTPoint);
    TakeWhenOnAxis(HitTestRTPoint, RTPoint);
    TakeWhenOnAxis(HitTestLBPoint, LBPoint);
    TakeWhenOnAxis(HitTestRBPoint, RBPoint);
  }
  k.Rect("mainmenurect", MainMenuRect);
  k.Rect("iconrect", IconRect);
  k.Flag("mainmenupopupup", MainMenuPopupUp);
  k.Int("borderwidth", BorderWidth);
  k.Int("formminwidth", FormMinWidth);
  k.Int("cursorindex", CursorIndex, -1);
  k.Flag("autorenderinginactiveimage", AutoRenderingInActiveImage);
  k.InActiveEffect("inactiveeffect", InActiveEffect);
  // Skipped when RBPoint and LTPoint share an X or a Y. Otherwise each corner moves inside ClRect.
  // Example: with ClRect {10,20,90,70}, LTPoint (4,30) becomes (10,30) and RBPoint (95,75) becomes
  // (90,70).
  if (k.Reading() && RBPoint.X != LTPoint.X && RBPoint.Y != LTPoint.Y) {
    LTPoint.X = std::max(LTPoint.X, ClRect.Left);
    LTPoint.Y = std::max(LTPoint.Y, ClRect.Top);
    RTPoint.X = std::min(RTPoint.X, ClRect.Right);
    RTPoint.Y = std::max(RTPoint.Y, ClRect.Top);
    LBPoint.X = std::max(LBPoint.X, ClRect.Left);
    LBPoint.Y = std::min(LBPoint.Y, ClRect.Bottom);
    RBPoint.X = std::min(RBPoint.X, ClRect.Right);
    RBPoint.Y = std::min(RBPoint.Y, ClRect.Bottom);
  }
}

}  // namespace kx
