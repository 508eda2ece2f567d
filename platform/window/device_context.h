#pragma once

#include <memory>

#include "platform/gfx/canvas.h"
#include "platform/window/window.h"

namespace kx {

// A device context: a canvas over a top-level back buffer, placed and clipped
// for one window. Releasing it (destruction) marks the drawn part for presenting.
class TDeviceContext {
 public:
  TDeviceContext(HWND owner, TBitmap& target, TRect dirtyBounds);
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;
  TCanvas& Canvas() { return m_canvas; }
  HWND Window() const { return m_owner; }

 private:
  HWND m_owner;
  TCanvas m_canvas;
  TRect m_dirty;
};
using HDC = std::unique_ptr<TDeviceContext>;

struct TPaintStruct {
  HDC hdc;
  bool fErase = false;  // the background still needs erasing
  TRect rcPaint;        // client coordinates
};

}  // namespace kx
