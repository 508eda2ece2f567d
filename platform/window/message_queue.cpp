/*
 * Delivers messages to windows: synchronous sends straight to a window's procedure, a posted
 * queue, timers, filters, and the Get/Peek loop that decides the order in which sources feed the
 * program. NextMessage pumps the backend and the descriptor watches and runs the internal timers.
 * It then takes, in this order, posted messages, the quit request, routed raw input, paint
 * messages and timer messages. When nothing is left it presents and waits until the nearest
 * deadline. Filters see each removed message and can swallow it, and ModalLoop nests the loop
 * while counting its depth.
 */
#include "platform/window/message_queue.h"

#include <algorithm>

#include "platform/window/key_translation.h"
#include "platform/window/window_system.h"

namespace kx {

LRESULT MessageQueue::SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Sending to a stale handle returns 0 without calling anything.
  if (!m_system.IsWindow(hwnd)) return 0;
  TMessage message{msg, wParam, lParam, 0};
  Deliver(hwnd, message);
  return message.Result;
}

void MessageQueue::Deliver(HWND hwnd, TMessage& message) {
  if (!m_system.IsWindow(hwnd)) return;
  WindowTree::Delivery delivery(m_system.Tree());
  // Copying the shared pointer keeps the procedure alive even if the window replaces it while it
  // runs.
  std::shared_ptr<TWndProc> proc = hwnd->Proc;
  if (proc) {
    (*proc)(hwnd, message);
  } else {
    m_system.DefWindowProc(hwnd, message);
  }
}

bool MessageQueue::PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // nullptr posts a message for no window. The time and pointer position are stamped when the
  // message is posted.
  if (hwnd && !m_system.IsWindow(hwnd)) return false;
  m_posted.push_back(
      TMsg{hwnd, msg, wParam, lParam, m_system.Clock().Now(), m_system.Input().CursorPosition()});
  return true;
}

// Only sets a flag: WM_QUIT is made when the queue is read, after any posted messages. A second
// call changes only the code.
void MessageQueue::PostQuitMessage(int exitCode) {
  m_quitPosted = true;
  m_quitCode = exitCode;
}

bool MessageQueue::GetMessage(TMsg& msg) {
  NextMessage(msg, true, true);
  return msg.message != WM_QUIT;
}

bool MessageQueue::PeekMessage(TMsg& msg, UINT removeFlags) {
  return NextMessage(msg, (removeFlags & PM_REMOVE) != 0, false);
}

bool MessageQueue::PassesFilters(TMsg& msg) {
  if (msg.message == WM_QUIT) return true;
  auto filters = m_filters;  // a filter may remove itself
  for (auto& [id, filter] : filters) {
    // A filter returning true swallows the message. WM_QUIT never reaches the filters.
    if (filter(msg)) return false;
  }
  return true;
}

bool MessageQueue::NextMessage(TMsg& msg, bool remove, bool wait) {
  for (;;) {
    m_system.Backend().Pump();
    if (m_system.Watches().DispatchReady() && wait) {
      // A handler may have changed what a modal loop waits for: let it look.
      msg = TMsg{nullptr, WM_NULL, 0, 0, m_system.Clock().Now(), m_system.Input().CursorPosition()};
      return true;
    }
    RunInternalTimers();
    if (!m_posted.empty()) {
      msg = m_posted.front();
      // A peek without PM_REMOVE leaves the message in place and skips the filters.
      if (!remove) return true;
      m_posted.pop_front();
      if (PassesFilters(msg)) return true;
      continue;
    }
    if (m_quitPosted) {
      msg = TMsg{nullptr,
                 WM_QUIT,
                 static_cast<WPARAM>(m_quitCode),
                 0,
                 m_system.Clock().Now(),
                 m_system.Input().CursorPosition()};
      if (remove) m_quitPosted = false;
      return true;
    }
    if (m_system.InputPending()) {
      TMsg routed;
      // Input that makes no message is used up, and the loop looks again.
      if (!m_system.Input().RouteNextInput(routed)) continue;
      routed.time = m_system.Clock().Now();
      routed.pt = m_system.Input().CursorPosition();
      if (!remove) {
        // A peeked input is parked at the front of the posted queue, so the next read gets this
        // same message instead of routing more input.
        m_posted.push_front(routed);
        msg = routed;
        return true;
      }
      msg = routed;
      if (PassesFilters(msg)) return true;
      continue;
    }
    // Paint and timer messages are made on demand, so they come only when nothing else is waiting.
    if (m_system.Painting().TakePaintMessage(msg) || TakeTimerMessage(msg)) {
      if (!remove || PassesFilters(msg)) return true;
      continue;
    }
    m_system.PresentAll();
    if (!wait) return false;
    std::optional<std::uint32_t> deadline = NextDeadline();
    int timeout = -1;
    if (deadline) {
      std::uint32_t now = m_system.Clock().Now();
      // A deadline that has already passed waits 0 ms, and with no deadline the wait has no limit
      // (-1).
      timeout = *deadline > now ? static_cast<int>(*deadline - now) : 0;
    }
    m_system.Backend().Wait(timeout);
  }
}

// Picks the overdue timer with the earliest due time, comparing signed differences so clock wrap
// does no harm. It reschedules from now rather than from the old due time, so a late timer does
// not fire in a burst.
bool MessageQueue::TakeTimerMessage(TMsg& msg) {
  std::uint32_t now = m_system.Clock().Now();
  TimerEntry* due = nullptr;
  for (TimerEntry& t : m_timers) {
    if (static_cast<std::int32_t>(now - t.due) >= 0 &&
        (!due || static_cast<std::int32_t>(t.due - due->due) < 0)) {
      due = &t;
    }
  }
  if (!due) return false;
  due->due = now + due->interval;
  msg = TMsg{
      due->hwnd, WM_TIMER, due->id, due->callback ? 1 : 0, now, m_system.Input().CursorPosition()};
  return true;
}

// Returns the nearest of the window timers, the caret blink, the scroll-bar repeat and the
// held-key limit; this bounds how long the loop waits.
std::optional<std::uint32_t> MessageQueue::NextDeadline() const {
  std::optional<std::uint32_t> best;
  auto consider = [&](std::uint32_t t) {
    if (!best || static_cast<std::int32_t>(t - *best) < 0) best = t;
  };
  for (const TimerEntry& t : m_timers) consider(t.due);
  if (auto blink = m_system.CaretPart().NextBlink()) consider(*blink);
  if (auto repeat = m_system.Bars().NextRepeat()) consider(*repeat);
  if (auto held = m_system.Input().HeldKeyDeadline()) consider(*held);
  return best;
}

void MessageQueue::RunInternalTimers() {
  std::uint32_t now = m_system.Clock().Now();
  m_system.CaretPart().Blink(now);
  m_system.Bars().RepeatIfDue(now);
  m_system.Input().ExpireHeldKey(now);
}

LRESULT MessageQueue::DispatchMessage(const TMsg& msg) {
  if (msg.message == WM_TIMER && msg.lParam != 0) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const TimerEntry& t) {
      return t.hwnd == msg.hwnd && t.id == msg.wParam;
    });
    if (it != m_timers.end()) {
      // The callback is copied before it runs, so it may kill or reset its own timer.
      std::function<void()> callback = it->callback;
      callback();
      return 0;
    }
  }
  if (!m_system.IsWindow(msg.hwnd)) return 0;
  if (msg.message == WM_PAINT) return m_system.Painting().DispatchPaint(msg);
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool MessageQueue::TranslateMessage(const TMsg& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.lParam & KF_NOTRANSLATE_BIT) return false;
  bool shift = m_system.GetKeyState(VK_SHIFT) < 0;
  bool ctrl = m_system.GetKeyState(VK_CONTROL) < 0;
  bool alt = m_system.GetKeyState(VK_MENU) < 0;
  // Ctrl together with Alt does not produce control codes.
  char16_t ch = VirtualKeyToChar(static_cast<int>(msg.wParam), shift, ctrl && !alt);
  if (!ch) return false;
  UINT charMsg = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Put at the front, so the character is read right after the key message that is being
  // dispatched.
  m_posted.push_front(TMsg{msg.hwnd, charMsg, ch, msg.lParam, msg.time, msg.pt});
  return true;
}

// Runs messages until done() returns true. WM_QUIT ends the loop early and returns false, and the
// quit is posted again so the outer loop sees it too.
bool MessageQueue::ModalLoop(const std::function<bool()>& done) {
  // The guard keeps m_modalDepth right even when an exception leaves the loop.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
  } depth(m_modalDepth);
  while (!done()) {
    TMsg msg;
    if (!GetMessage(msg)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  return true;
}

int MessageQueue::AddMessageFilter(MessageFilter filter) {
  int id = m_nextFilterId++;
  m_filters.emplace_back(id, std::move(filter));
  return id;
}

void MessageQueue::RemoveMessageFilter(int id) {
  std::erase_if(m_filters, [&](const auto& f) { return f.first == id; });
}

std::uintptr_t MessageQueue::SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t elapseMs,
                                      std::function<void()> callback) {
  if (hwnd && !m_system.IsWindow(hwnd)) return 0;
  // A windowless timer with id 0 gets a fresh id.
  if (!hwnd && id == 0) id = m_nextTimerId++;
  // An interval of 0 becomes 1 ms.
  std::uint32_t interval = std::max<std::uint32_t>(elapseMs, 1);
  std::uint32_t due = m_system.Clock().Now() + interval;
  for (TimerEntry& t : m_timers) {
    // An existing timer for the same window and id is reset rather than added twice. A window
    // timer with id 0 returns 1.
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.due = due;
      t.callback = std::move(callback);
      return id ? id : 1;
    }
  }
  m_timers.push_back(TimerEntry{hwnd, id, interval, due, std::move(callback)});
  return id ? id : 1;
}

void MessageQueue::ForgetWindow(HWND hwnd) {
  // The window's timers and posted messages are dropped.
  std::erase_if(m_timers, [&](const TimerEntry& t) { return t.hwnd == hwnd; });
  std::erase_if(m_posted, [&](const TMsg& m) { return m.hwnd == hwnd; });
}

bool MessageQueue::KillTimer(HWND hwnd, std::uintptr_t id) {
  return std::erase_if(m_timers,
                       [&](const TimerEntry& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

}  // namespace kx
