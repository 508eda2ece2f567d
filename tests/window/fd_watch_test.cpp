#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe2(m_fds.data(), O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    for (int fd : m_fds)
      if (fd >= 0) close(fd);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int ReadEnd() const { return m_fds[0]; }
  void Write(char c) const { ASSERT_EQ(write(m_fds[1], &c, 1), 1); }
  char Read() const {
    char c = 0;
    return read(m_fds[0], &c, 1) == 1 ? c : '\0';
  }

 private:
  std::array<int, 2> m_fds{-1, -1};
};

// Another thread writes while the loop sleeps in GetMessage with nothing else
// to do: the loop wakes, and the handler runs on the loop's own thread.
TEST_F(WindowTest, DataOnAWatchedDescriptorWakesTheWaitingLoopAndRunsOnItsThread) {
  Pipe pipe;
  std::thread::id handlerThread;
  std::string received;
  sys.Watches().Add(pipe.ReadEnd(), POLLIN, [&] {
    handlerThread = std::this_thread::get_id();
    for (char c = pipe.Read(); c; c = pipe.Read()) received += c;
    if (received == "ab") sys.PostQuitMessage(0);
  });
  std::thread writer([&] {
    pipe.Write('a');
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pipe.Write('b');
  });
  TMsg msg;
  while (sys.GetMessage(msg)) sys.DispatchMessage(msg);
  writer.join();
  EXPECT_EQ(received, "ab");
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
}

TEST_F(WindowTest, AQuietDescriptorNeverRunsItsHandlerAndARemovedOneStopsHearing) {
  Pipe pipe;
  int calls = 0;
  int id = sys.Watches().Add(pipe.ReadEnd(), POLLIN, [&] { ++calls; });
  driver.RunUntilIdle();
  EXPECT_FALSE(sys.Watches().DispatchReady());
  EXPECT_EQ(calls, 0);
  sys.Watches().Remove(id);
  EXPECT_TRUE(sys.Watches().Empty());
  pipe.Write('x');
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(sys.Watches().DispatchReady());
  EXPECT_EQ(calls, 0);
}

// The handler's work may run a nested loop (an action that opens a dialog):
// the descriptor is heard again inside it, and a handler may remove its own watch.
TEST_F(WindowTest, ANestedLoopInsideAHandlerStillHearsTheDescriptor) {
  Pipe pipe;
  int id = 0;
  std::string received;
  id = sys.Watches().Add(pipe.ReadEnd(), POLLIN, [&] {
    char c = pipe.Read();
    if (!c) return;
    received += c;
    if (c == 'a') {
      pipe.Write('b');
      EXPECT_TRUE(sys.ModalLoop([&] { return received.size() == 2; }));
    } else {
      sys.Watches().Remove(id);
    }
  });
  pipe.Write('a');
  sys.ModalLoop([&] { return sys.Watches().Empty(); });
  EXPECT_EQ(received, "ab");
}

}  // namespace
}  // namespace kx::test
