#pragma once

namespace kx {

class TksSkinData;

// Which of a skinned control's two font properties changed.
enum class TksSkinFontChange { DefaultFont, UseSkinFont };

// What the frame's two skin-change walks ask of every skinned control of its
// window: which skin it draws with, to forget it, and to take it up again.
class TksSkinnedControl {
 public:
  virtual ~TksSkinnedControl() = default;
  virtual TksSkinData* SkinData() const = 0;
  // The skin is about to change: drop everything read from it (SkinIndex -1).
  virtual void ForgetSkin() = 0;
  virtual void ApplySkin() = 0;
  // DefaultFont or UseSkinFont changed, outside loading: the control shows
  // the font it now draws with. The base does nothing.
  virtual void SkinFontChanged(TksSkinFontChange) {}
};

}  // namespace kx
