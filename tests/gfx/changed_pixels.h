#pragma once

#include "platform/base/geometry.h"
#include "platform/gfx/bitmap.h"

namespace kx::test {

// The bounding box of the pixels that differ between two images within r.
inline TRect ChangedIn(const TBitmap& before, const TBitmap& after, const TRect& r) {
  TRect changed;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      if (before.ColorAt(x, y) != after.ColorAt(x, y))
        changed = changed.United(TRect{x, y, x + 1, y + 1});
    }
  }
  return changed;
}

}  // namespace kx::test
