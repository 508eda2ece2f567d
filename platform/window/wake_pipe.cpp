/*
 * A pipe, non-blocking and closed on exec, whose write end Poke writes a byte into to wake a loop
 * waiting on the read end.
 */
#include "platform/window/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kx {

WakePipe::WakePipe() {
  if (pipe2(m_fds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe2");
}

WakePipe::~WakePipe() {
  close(m_fds[0]);
  close(m_fds[1]);
}

void WakePipe::Poke() const {
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(m_fds[1], &byte, 1);  // a full pipe is poked enough
}

// Reads until read stops returning bytes, so no earlier poke wakes the loop again.
void WakePipe::Drain() const {
  std::array<char, 64> buffer{};
  while (read(m_fds[0], buffer.data(), buffer.size()) > 0) {
  }
}

}  // namespace kx
