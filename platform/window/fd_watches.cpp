/*
 * Watches file descriptors for the event loop, with one thread per descriptor. Each thread polls
 * its descriptor together with a wake pipe, marks the watch ready, calls wakeLoop, and then sleeps
 * until the loop's DispatchReady takes the mark and runs the handler on the loop thread. The pipe
 * lets SetEvents and Stop interrupt a blocked poll; the mutex, condition variable and flags are
 * shared between the watch thread and the loop.
 */
#include "platform/window/fd_watches.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <thread>

#include "platform/window/wake_pipe.h"

namespace kx {

struct FdWatches::Watch {
  int id = 0;
  int fd = -1;
  Handler onReady;
  WakePipe pipe;
  // Atomic because SetEvents changes it from another thread while Run reads it before each poll.
  std::atomic<short> events{POLLIN};
  std::mutex mutex;
  std::condition_variable rearmed;
  bool ready = false;  // the descriptor is ready and the loop has not taken it yet
  bool stopping = false;
  std::thread thread;

  void Run(const std::function<void()>& wakeLoop) {
    for (;;) {
      std::array<pollfd, 2> fds{pollfd{fd, events.load(), 0}, pollfd{pipe.ReadEnd(), POLLIN, 0}};
      int n = poll(fds.data(), fds.size(), -1);
      // EINTR just retries; any other poll error ends the thread.
      if (n < 0 && errno != EINTR) return;
      // Empties the pipe so that one poke wakes only one poll.
      pipe.Drain();
      std::unique_lock lock(mutex);
      if (stopping) return;
      // A wake from the pipe alone (changed events or a spurious poke) polls again with the
      // current events.
      if (n <= 0 || fds[0].revents == 0) continue;
      ready = true;
      lock.unlock();
      wakeLoop();
      lock.lock();
      // The descriptor is not polled again until TakeReady clears the mark, so one readiness leads
      // to one dispatch.
      rearmed.wait(lock, [this] { return !ready || stopping; });
      if (stopping) return;
    }
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    rearmed.notify_all();
    // The poke breaks a blocked poll so the thread sees stopping.
    pipe.Poke();
    if (thread.joinable()) thread.join();
  }

  // Takes the ready mark; the thread waits on the descriptor again at once, so
  // a nested loop started by the handler still hears the descriptor.
  bool TakeReady() {
    {
      std::lock_guard lock(mutex);
      if (!ready) return false;
      ready = false;
    }
    rearmed.notify_all();
    return true;
  }
};

FdWatches::FdWatches(std::function<void()> wakeLoop) : m_wakeLoop(std::move(wakeLoop)) {}

FdWatches::~FdWatches() {
  std::vector<std::shared_ptr<Watch>> watches;
  {
    std::lock_guard lock(m_listMutex);
    watches.swap(m_watches);
  }
  for (auto& w : watches) w->Stop();
}

int FdWatches::Add(int fd, short events, Handler onReady) {
  auto watch = std::make_shared<Watch>();
  watch->fd = fd;
  watch->events = events;
  watch->onReady = std::move(onReady);
  {
    std::lock_guard lock(m_listMutex);
    watch->id = m_nextId++;
    m_watches.push_back(watch);
  }
  Watch* raw = watch.get();
  // The thread holds a raw pointer; Remove and the destructor both join it through Stop while they
  // still own the watch.
  watch->thread = std::thread([raw, wake = m_wakeLoop] { raw->Run(wake); });
  return watch->id;
}

void FdWatches::SetEvents(int id, short events) {
  // Only a real change pokes the thread, which then polls with the new events.
  if (std::shared_ptr<Watch> w = Find(id); w && w->events.exchange(events) != events) {
    w->pipe.Poke();
  }
}

void FdWatches::Remove(int id) {
  std::shared_ptr<Watch> removed;
  {
    std::lock_guard lock(m_listMutex);
    auto it = std::find_if(m_watches.begin(), m_watches.end(),
                           [id](const auto& w) { return w->id == id; });
    if (it == m_watches.end()) return;
    removed = *it;
    m_watches.erase(it);
  }
  removed->Stop();
}

bool FdWatches::Empty() const {
  std::lock_guard lock(m_listMutex);
  return m_watches.empty();
}

std::shared_ptr<FdWatches::Watch> FdWatches::Find(int id) const {
  std::lock_guard lock(m_listMutex);
  for (const auto& w : m_watches) {
    if (w->id == id) return w;
  }
  return nullptr;
}

// Runs each ready handler once on the calling thread; false when nothing was ready or there are no
// watches.
bool FdWatches::DispatchReady() {
  std::vector<std::shared_ptr<Watch>> watches;
  {
    std::lock_guard lock(m_listMutex);
    if (m_watches.empty()) return false;
    watches = m_watches;  // a handler may add or remove watches
  }
  bool ran = false;
  for (const auto& w : watches) {
    if (!w->TakeReady()) continue;
    ran = true;
    Handler handler = w->onReady;  // survives the watch's removal by itself
    handler();
  }
  return ran;
}

}  // namespace kx
