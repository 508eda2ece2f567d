/*
 * Runs the window system without a display: output is composed on request from each top-level back
 * buffer, and Wait drives a scripted run through idle actions, the system's clock and descriptor
 * watches. WakeUp and Wait share m_woken under m_wakeMutex, so a wake set from another thread is
 * not lost. A Wait that nothing could ever end throws ELoopStalled.
 */
#include "platform/window/backend/headless/headless_backend.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/window/window_system.h"

namespace kx {

namespace {
constexpr Pixel32 kDesktop = 0xFF3A6EA5u;

Pixel32 Mix(Pixel32 under, Pixel32 over, unsigned alpha) {
  // The result is always opaque whatever the blend gives.
  return kOpaque | RgbOf(BlendPixel(under, over, alpha));
}

void InvertRegion(TBitmap& bitmap, const TRegion& region, TPoint offset) {
  TRect bounds{0, 0, bitmap.Width(), bitmap.Height()};
  for (const TRect& r : region.Rects()) {
    // The region is shifted by offset and clipped to the bitmap; XOR flips the colour bits and
    // leaves alpha.
    TRect d = r.Offset(offset).Intersected(bounds);
    for (int y = d.Top; y < d.Bottom; ++y) {
      Pixel32* row = bitmap.ScanLine(y);
      for (int x = d.Left; x < d.Right; ++x) row[x] ^= 0x00FFFFFFu;
    }
  }
}
}  // namespace

HeadlessBackend::HeadlessBackend(TSize screen) : m_screen(screen) {}

void HeadlessBackend::WakeUp() {
  {
    // Setting the flag under the mutex keeps it from slipping between Wait's check and its sleep.
    std::lock_guard lock(m_wakeMutex);
    m_woken = true;
  }
  m_wakeSignal.notify_all();
}

void HeadlessBackend::Wait(int timeoutMs) {
  // How long a loop waits for a watched descriptor before it counts as stalled.
  constexpr std::chrono::seconds kDescriptorWaitLimit{10};
  std::unique_lock lock(m_wakeMutex);
  auto takeWake = [this] { return std::exchange(m_woken, false); };
  if (takeWake()) return;
  if (!m_idleActions.empty()) {
    // Unlocked before the action runs, so an action that calls WakeUp does not deadlock on this
    // non-recursive mutex.
    lock.unlock();
    std::function<void()> action = std::move(m_idleActions.front());
    m_idleActions.pop_front();
    action();
    return;
  }
  // A negative timeout with a running clock skips this wait and falls through to the descriptor
  // and stall checks.
  if (m_system && m_system->Clock().Runs() && timeoutMs >= 0) {
    m_wakeSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_woken; });
    takeWake();
    return;
  }
  if (m_system && !m_system->Watches().Empty()) {
    if (m_wakeSignal.wait_for(lock, kDescriptorWaitLimit, [this] { return m_woken; })) {
      takeWake();
      return;
    }
  }
  throw ELoopStalled("the message loop waits for input that nothing will give");
}

TBitmap HeadlessBackend::CaptureWindow(HWND topLevel) const {
  if (!m_system || !m_system->IsWindow(topLevel) || !topLevel->BackBuffer) return TBitmap();
  TBitmap image = *topLevel->BackBuffer;
  InvertRegion(image, m_system->CaretOverlay(topLevel), {0, 0});
  return image;
}

TBitmap HeadlessBackend::ComposeScreen() const {
  TBitmap screen(m_screen.cx, m_screen.cy, TPixelFormat::pf32bit);
  for (Pixel32& p : screen.PixelData()) p = kDesktop;
  if (!m_system) return screen;
  std::vector<HWND> windows = m_system->TopLevelWindows();
  TRect bounds = ScreenRect();
  // Walked in reverse so the first-listed window is painted last and ends on top.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    HWND w = *it;
    if (!w->Visible() || w->Minimized || !w->BackBuffer) continue;
    TBitmap image = CaptureWindow(w);
    bool blend = (w->ExStyle & WS_EX_LAYERED) && w->Alpha < 255;
    TRect area = w->Rect.Intersected(bounds);
    for (int y = area.Top; y < area.Bottom; ++y) {
      int wy = y - w->Rect.Top;
      // Rows and columns beyond the back buffer stop the copy when the window rect is larger than
      // its buffer.
      if (wy >= image.Height()) break;
      const Pixel32* src = image.ScanLine(wy);
      Pixel32* dst = screen.ScanLine(y);
      for (int x = area.Left; x < area.Right; ++x) {
        int wx = x - w->Rect.Left;
        if (wx >= image.Width()) break;
        // The region is tested in window coordinates, leaving the desktop visible outside the
        // shape.
        if (w->Region && !w->Region->Contains(wx, wy)) continue;
        dst[x] = blend ? Mix(dst[x], src[wx], w->Alpha) : (src[wx] | kOpaque);
      }
    }
  }
  return screen;
}

}  // namespace kx
