#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kx {

// File descriptors whose data the message loop handles on the GUI thread: a
// connection to another process (the accessibility bus) wakes the loop when
// it has something to say, instead of being polled by a timer. Each watch has
// a thread that only waits on its descriptor and wakes the loop; the handler
// runs from the loop, and the thread waits again once the loop has taken the
// wake-up, so a readable descriptor never makes the loop spin on its own.
class FdWatches {
 public:
  using Handler = std::function<void()>;

  // wakeLoop is called from the watch threads; it must be thread-safe.
  explicit FdWatches(std::function<void()> wakeLoop);
  ~FdWatches();
  FdWatches(const FdWatches&) = delete;
  FdWatches& operator=(const FdWatches&) = delete;

  // Watches fd for the poll events (POLLIN, POLLOUT); returns the watch's id.
  int Add(int fd, short events, Handler onReady);
  // Changes what the watch waits for (a connection with output queued adds POLLOUT).
  void SetEvents(int id, short events);
  void Remove(int id);
  bool Empty() const;
  // Runs the handlers of the descriptors that became ready; true if one ran.
  // GUI thread only; a handler may add or remove watches.
  bool DispatchReady();

 private:
  struct Watch;
  std::shared_ptr<Watch> Find(int id) const;

  std::function<void()> m_wakeLoop;
  mutable std::mutex m_listMutex;
  std::vector<std::shared_ptr<Watch>> m_watches;
  int m_nextId = 1;
};

}  // namespace kx
