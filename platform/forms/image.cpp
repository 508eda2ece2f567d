/*
 * TPicture holds at most one of a bitmap or a decoded JPEG, and each change calls OnChange. TImage
 * sets that callback to Invalidate, so loading or clearing its picture repaints it. Paint draws
 * Graphic() stretched, centred or at the top-left.
 */
#include "platform/forms/image.h"

#include "platform/forms/standard_accessibles.h"

namespace kx {

void TPicture::SetBitmap(const TBitmap& bitmap) {
  m_jpeg.reset();
  m_bitmap = std::make_unique<TBitmap>(bitmap);
  Changed();
}

void TPicture::LoadJpeg(std::span<const std::uint8_t> data) {
  auto jpeg = std::make_unique<TJPEGImage>();
  // The data is decoded before anything is reset, so a throwing LoadFromBytes leaves the current
  // picture in place.
  jpeg->LoadFromBytes(data);
  m_bitmap.reset();
  m_jpeg = std::move(jpeg);
  Changed();
}

void TPicture::Clear() {
  m_bitmap.reset();
  m_jpeg.reset();
  Changed();
}

const TBitmap* TPicture::Graphic() const {
  // A JPEG draws through the bitmap it holds, so callers only ever get a TBitmap.
  if (m_jpeg) return &m_jpeg->Bitmap();
  return m_bitmap.get();
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  m_picture.OnChange = [this] { Invalidate(); };
}

void TImage::SetStretch(bool value) {
  m_stretch = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  m_center = value;
  Invalidate();
}

void TImage::Paint() {
  const TBitmap* graphic = m_picture.Graphic();
  if (!graphic || graphic->Empty()) return;
  if (m_stretch) {
    Canvas().StretchDraw(ClientRect(), *graphic);
    return;
  }
  // Centring can give a negative offset so that the middle shows: a 200-wide graphic in the
  // default 105-wide control starts at (105 - 200) / 2 = -47.
  int x = m_center ? (Width() - graphic->Width()) / 2 : 0;
  int y = m_center ? (Height() - graphic->Height()) / 2 : 0;
  Canvas().Draw(x, y, *graphic);
}

AccessiblePtr TImage::CreateAccessible() {
  return std::make_shared<SimpleControlAccessible>(*this, AccessibleRole::Image);
}

}  // namespace kx
