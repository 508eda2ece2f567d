#pragma once

#include <string_view>

#include "platform/window/backend.h"

namespace kx {

// Something outside the program that sees every key before its windows do and
// may keep it from them: a screen reader, asked through the desktop's
// accessibility layer, whose answer comes later through the message loop.
class KeySnooper {
 public:
  virtual ~KeySnooper() = default;
  // A key press or release that the desktop described (key.desktop), with the
  // characters a press typed. True holds the key, and all input behind it,
  // until InputRouter::DecideHeldKey or the hold limit.
  virtual bool OfferKey(const RawInput& key, std::u32string_view typed) = 0;
  // The held key went on to the program unanswered: its time ran out.
  virtual void HeldKeyTimedOut() = 0;
};

}  // namespace kx
