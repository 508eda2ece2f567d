/*
 * Links controls to skin data and gives them one skin life cycle. TksSkinLink holds the skin data
 * pointer, the section name and the index of the record found; Attach and Notification decide when
 * a control takes up or forgets its skin, and FindRecord refreshes SkinIndex, which Skinned tests.
 * TksSkinControl paints by reading the record again and drawing the whole control into an
 * off-screen bitmap, skinned or plain. TksSkinCustomControl copies a framed picture and its
 * geometry from the record, limits the control's size to what the piece kind allows, and builds
 * the window region from the mask; ApplySkin and BoundsChanged repeat that cycle after a size
 * change.
 */
#include "skin/controls/skin_control.h"

#include "platform/window/api.h"
#include "skin/data/skin_data.h"

namespace kx {

// The free notification moves from the previous data to the new one. With data that is missing or
// empty, the index is forgotten before ApplySkin, so the control reads no record.
void TksSkinLink::Attach(TksSkinData* skinData) {
  if (Data) m_owner.RemoveFreeNotification(Data);
  Data = skinData;
  if (skinData) m_owner.FreeNotification(skinData);
  if (skinData && !skinData->Empty()) {
    m_control.ApplySkin();
    return;
  }
  // Without a loaded skin the control takes up its own look at once (its default
  // size, font and tab height); a definition being loaded does that in Loaded.
  m_control.ForgetSkin();
  if (!m_owner.Loading()) m_control.ApplySkin();
}

// Only the removal of the attached data counts; a null component never matches, even while Data is
// null.
void TksSkinLink::Notification(TComponent* component, TOperation operation) {
  if (operation != TOperation::opRemove || component != Data || !component) return;
  Data = nullptr;
  m_control.ForgetSkin();
}

TksSkinColors TksSkinLink::Colors() const {
  return Skinned() ? Data->SkinColors : TksSkinColors();
}

// SkinIndex is reset to -1 first, so a missing or empty skin leaves the control unskinned. A
// negative index from GetControlIndex means the section is absent.
const TksDataSkinControl* TksSkinLink::FindRecord() {
  SkinIndex = -1;
  if (!Data || Data->Empty()) return nullptr;
  SkinIndex = Data->GetControlIndex(SkinDataName);
  return SkinIndex < 0 ? nullptr : Current();
}

// Reached only once SkinIndex is known to be non-negative, either after FindRecord's test or
// behind Record's Skinned check.
const TksDataSkinControl* TksSkinLink::Current() const {
  return Data->SkinControls[static_cast<std::size_t>(SkinIndex)].get();
}

// A change is always reported, even for an equal font; SetUseSkinFont instead ignores a repeated
// value.
void TksSkinLink::SetDefaultFont(const TFont& font) {
  m_defaultFont = font;
  FontChanged(TksSkinFontChange::DefaultFont);
}

void TksSkinLink::SetUseSkinFont(bool value) {
  if (m_useSkinFont == value) return;
  m_useSkinFont = value;
  FontChanged(TksSkinFontChange::UseSkinFont);
}

void TksSkinLink::FontChanged(TksSkinFontChange change) {
  if (!m_owner.Loading()) m_control.SkinFontChanged(change);
}

TFont SkinFont(const TksSkinFont& font) {
  return TFont(font.Name, font.Height, font.Style, font.Color);
}

// ---- TksSkinControl

TksSkinControl::TksSkinControl(TComponent* owner, const std::string& skinDataName)
    : TCustomControl(owner), m_skin(*this, *this, skinDataName) {}

void TksSkinControl::SetSkinData(TksSkinData* skinData) {
  m_skin.Attach(skinData);
}

void TksSkinControl::SetSkinDataName(const std::string& name) {
  m_skin.SkinDataName = name;
  ApplySkin();
}

void TksSkinControl::SetDrawDefault(bool value) {
  m_drawDefault = value;
  Invalidate();
}

void TksSkinControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  m_skin.Notification(component, operation);
}

void TksSkinControl::ReadSkinRecord() {
  m_skin.Read();
}

void TksSkinControl::ApplySkin() {
  ReadSkinRecord();
  Invalidate();
}

void TksSkinControl::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clBtnFace;
  c.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

// A control of zero width or height is skipped before any bitmap is made. The record is read on
// every paint, so a changed skin shows without ApplySkin. An unskinned control with DrawDefault
// off draws nothing at all.
void TksSkinControl::Paint() {
  if (Width() < 1 || Height() < 1) return;
  ReadSkinRecord();
  TBitmap bitmap(Width(), Height());
  if (m_skin.Skinned()) {
    DrawSkinned(bitmap);
  } else if (m_drawDefault) {
    DrawPlain(bitmap);
  } else {
    return;
  }
  Canvas().Draw(0, 0, bitmap);
}

void TksSkinControl::WndProc(TMessage& m) {
  if (m.Msg == WM_ERASEBKGND) {
    m.Result = 1;  // the whole control is painted from its bitmap
    return;
  }
  TCustomControl::WndProc(m);
}

// ---- TksSkinCustomControl

TksSkinCustomControl::TksSkinCustomControl(TComponent* owner, const std::string& skinDataName)
    : TksSkinControl(owner, skinDataName) {}

// Every cached value is cleared before the lookup, so a control that loses its record keeps
// nothing from the old skin. A record of the base kind gives only a fixed size and a mask, and its
// picture is dropped. m_resized is computed for the current size, so it must be read again after
// any resize.
void TksSkinCustomControl::ReadSkinRecord() {
  const TksDataSkinControl* record = m_skin.Read();
  m_picture = m_mask = nullptr;
  m_skinRect = {};
  m_geometry = {};
  m_stretch = {};
  m_kind = TksPieceKind::pkNone;
  if (!record) return;
  m_picture = m_skin.Data->ActivePicture(record->PictureIndex);
  m_mask = m_skin.Data->ActivePicture(record->MaskPictureIndex);
  m_skinRect = BoundedSkinRect(record->SkinRect);  // no overflow in the sizes below
  if (auto* custom = dynamic_cast<const TksDataSkinCustomControl*>(record)) {
    m_geometry = GeometryOf(*custom);
    m_stretch = {custom->StretchEffect, custom->LeftStretch, custom->TopStretch,
                 custom->RightStretch, custom->BottomStretch};
    m_kind = PieceKindOf(m_skinRect, m_geometry);
  } else {
    m_picture = nullptr;
    m_kind = TksPieceKind::pkFixed;
  }
  int w = Width(), h = Height();
  switch (m_kind) {
    case TksPieceKind::pkFramed:
      m_resized = ResizedGeometry(m_geometry, m_skinRect.Width(), m_skinRect.Height(), w, h);
      break;
    case TksPieceKind::pkHorizontal:
      m_resized = ResizedHorizontally(m_geometry, m_skinRect.Width(), w);
      break;
    case TksPieceKind::pkVertical:
      m_resized = ResizedVertically(m_geometry, m_skinRect.Height(), h);
      break;
    default:
      m_resized = m_geometry;
      break;
  }
}

// Only the dimensions that the skin fixes are set: a horizontal strip fixes the height, a vertical
// strip the width and a fixed piece both. Example: a 100 by 21 horizontal strip asked for 240 by
// 30 gives 240 by 21. Framed and empty kinds accept any size.
void TksSkinCustomControl::CalcSkinSize(int& width, int& height) {
  switch (m_kind) {
    case TksPieceKind::pkHorizontal:
      height = m_skinRect.Height();
      break;
    case TksPieceKind::pkVertical:
      width = m_skinRect.Width();
      break;
    case TksPieceKind::pkFixed:
      width = m_skinRect.Width();
      height = m_skinRect.Height();
      break;
    case TksPieceKind::pkFramed:
    case TksPieceKind::pkNone:
      break;
  }
}

// A fixed piece uses the mask as it is; the other kinds rebuild it from the stretched geometry at
// the current size. If no region can be built, the window region is removed.
void TksSkinCustomControl::UpdateRegion() {
  if (!HandleAllocated()) return;
  if (!m_mask || !m_skin.Skinned()) {
    WindowSystem().SetWindowRgn(Handle(), nullptr, true);
    return;
  }
  std::optional<TRegion> region;
  if (m_kind == TksPieceKind::pkFixed) {
    region = MaskToRegion(*m_mask, 0, 0);
  } else {
    region = BuildFramedRegion(*m_mask, m_geometry, m_resized, Width(), Height());
  }
  WindowSystem().SetWindowRgn(Handle(), region ? &*region : nullptr, true);
}

void TksSkinCustomControl::SkinFontChanged(TksSkinFontChange change) {
  if (change == TksSkinFontChange::DefaultFont) {
    DefaultFontChanged();
  } else {
    ApplySkin();
  }
}

// The record is read first so that Skinned is current; a skinned control ignores the default until
// its skin goes away.
void TksSkinCustomControl::SetDefaultWidth(int value) {
  m_defaultWidth = value;
  ReadSkinRecord();
  if (!m_skin.Skinned()) TakeDefaultSize();
}

void TksSkinCustomControl::SetDefaultHeight(int value) {
  m_defaultHeight = value;
  ReadSkinRecord();
  if (!m_skin.Skinned()) TakeDefaultSize();
}

// A value of 0 or less keeps the current dimension. SetBounds runs only on a real change, so
// BoundsChanged is not set off for nothing.
void TksSkinCustomControl::TakeDefaultSize() {
  int w = m_defaultWidth > 0 ? m_defaultWidth : Width();
  int h = m_defaultHeight > 0 ? m_defaultHeight : Height();
  if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
}

// When SetBounds is called, this returns early because BoundsChanged then updates the region and
// repaints; otherwise both are done here.
void TksSkinCustomControl::ApplySkin() {
  ReadSkinRecord();
  if (!m_skin.Skinned()) {
    TakeDefaultSize();
    Invalidate();
    return;
  }
  int w = Width(), h = Height();
  CalcSkinSize(w, h);
  if (w != Width() || h != Height()) {
    SetBounds(Left(), Top(), w, h);  // the bounds change updates the region and repaints
    return;
  }
  UpdateRegion();
  Invalidate();
}

// m_sizing stops the recursion caused by this method's own SetBounds, and moves without a change
// of size are ignored. The record is read again after the correction because m_resized depends on
// the final width and height.
void TksSkinCustomControl::BoundsChanged(const TRect& old) {
  TksSkinControl::BoundsChanged(old);
  if (m_sizing) return;
  if (old.Width() == Width() && old.Height() == Height()) return;
  ReadSkinRecord();
  if (!m_skin.Skinned()) return;
  int w = Width(), h = Height();
  CalcSkinSize(w, h);
  if (w != Width() || h != Height()) {
    m_sizing = true;
    SetBounds(Left(), Top(), w, h);
    m_sizing = false;
    ReadSkinRecord();
  }
  UpdateRegion();
  Invalidate();
}

// Width and height are at least 1, so no zero-sized bitmap is made. Strips pass their fixed ends:
// with skin width 100, LT.X 10 and RT.X 90 both ends are 10. Fixed and empty kinds copy the state
// rectangle at its own size, not the control's.
TBitmap TksSkinCustomControl::SkinImage(const TRect& state) const {
  const int w = std::max(1, Width()), h = std::max(1, Height());
  if (!m_picture || state.IsEmpty()) return TBitmap(w, h);
  switch (m_kind) {
    case TksPieceKind::pkFramed:
      return BuildFramedImage(*m_picture, state, m_geometry, m_resized, w, h, m_stretch, true);
    case TksPieceKind::pkHorizontal:
      return BuildHStripImage(*m_picture, state, m_geometry.LT.X,
                              m_skinRect.Width() - m_geometry.RT.X, m_stretch.Centre, w);
    case TksPieceKind::pkVertical:
      return BuildVStripImage(*m_picture, state, m_geometry.LT.Y,
                              m_skinRect.Height() - m_geometry.LB.Y, m_stretch.Centre, h);
    case TksPieceKind::pkFixed:
    case TksPieceKind::pkNone:
      break;
  }
  TBitmap image(state.Width(), state.Height());
  CopyPiece(image, {0, 0}, *m_picture, state);
  return image;
}

// ---- TksGraphicSkinControl

TksGraphicSkinControl::TksGraphicSkinControl(TComponent* owner, const std::string& skinDataName)
    : TGraphicControl(owner), m_skin(*this, *this, skinDataName) {}

// The windowless control handles its link the same way, but paints no bitmap and sets no region
// here.
void TksGraphicSkinControl::SetSkinData(TksSkinData* skinData) {
  m_skin.Attach(skinData);
}

void TksGraphicSkinControl::ApplySkin() {
  ReadSkinRecord();
  Invalidate();
}

void TksGraphicSkinControl::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  m_skin.Notification(component, operation);
}

}  // namespace kx
