#pragma once

#include <array>

namespace kx {

// A non-blocking pipe that interrupts a poll on its read end from any thread.
class WakePipe {
 public:
  WakePipe();  // raises std::system_error when no pipe can be made
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  int ReadEnd() const { return m_fds[0]; }
  // Makes the read end readable; async-signal-safe and thread-safe.
  void Poke() const;
  // Reads everything poked so far.
  void Drain() const;

 private:
  std::array<int, 2> m_fds{-1, -1};
};

}  // namespace kx
