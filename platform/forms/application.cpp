/*
 * Keeps the current application object and runs its message loop. Run shows the main form, then
 * calls HandleMessage until Terminate is called or a quit message arrives. Each message goes
 * through Dispatch: first to the registered hooks, then to hint tracking, the shortcut handlers
 * and the active form's dialog keys, and last to translation and dispatch. An exception that
 * escapes any of these stages becomes a HandleException call, so the loop keeps running. Hints
 * share one timer field and one tracked control: a pause timer shows the hint window, then a hide
 * timer releases it.
 */
#include "platform/forms/application.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/forms/dialogs.h"
#include "platform/window/dialog_keys.h"

namespace kx {

namespace {
TApplication* g_application = nullptr;  // the framework's application object
}  // namespace

bool HasApplication() {
  return g_application != nullptr;
}

TApplication& Application() {
  // Throws std::logic_error when no object exists; callers that may run without one check
  // HasApplication first.
  if (!g_application) throw std::logic_error("no application object exists");
  return *g_application;
}

std::string ApplicationTitleFromPath(const std::string& executablePath) {
  std::string name = executablePath;
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // The name is cut at the first dot, not the last. A path ending in a slash leaves an empty name,
  // and an empty name is returned unchanged.
  std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  // The cast to unsigned char keeps toupper and tolower defined for bytes above 127.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  for (std::size_t i = 1; i < name.size(); ++i) {
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}

TApplication::TApplication(TWindowSystem& system, const std::string& executablePath)
    : TComponent(nullptr), Title(ApplicationTitleFromPath(executablePath)), m_system(system) {
  // Each construction overwrites the global; the destructor clears it only if it still points
  // here.
  g_application = this;
}

TApplication::~TApplication() {
  // Cancelling first kills any timer whose callback captures this, and unregisters from the hinted
  // control while it still exists.
  CancelHint();
  // The loop walks a copy of the component list, deleting from the last component to the first.
  std::vector<TComponent*> owned = Components();
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
  if (g_application == this) g_application = nullptr;
}

void TApplication::Terminate() {
  m_terminated = true;
  // The flag ends Run after the current message. The posted quit message makes a waiting
  // GetMessage return false.
  m_system.PostQuitMessage(0);
}

void TApplication::HandleException(const Exception& e) {
  // A handler replaces the error box entirely.
  if (OnException) {
    OnException(this, e);
    return;
  }
  ShowErrorBox(e.Message());
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Drops a hinted control that is being removed, so a pending timer never reaches it.
  if (operation == TOperation::opRemove && component == m_hintControl) CancelHint();
}

void TApplication::CancelHint() {
  if (m_hintTimer) m_system.KillTimer(nullptr, std::exchange(m_hintTimer, 0));
  if (m_hintControl) RemoveFreeNotification(std::exchange(m_hintControl, nullptr));
  m_hint.ReleaseHandle();
}

void TApplication::HintMouseMessage(const TMsg& msg) {
  // A press, a key or the wheel hides any hint, whether shown or pending. Only a mouse move can
  // start a new one.
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_KEYDOWN ||
      msg.message == WM_SYSKEYDOWN || msg.message == WM_MOUSEWHEEL) {
    CancelHint();
    return;
  }
  if (msg.message != WM_MOUSEMOVE) return;
  TWinControl* window = FindControl(msg.hwnd);
  TControl* control = window ? window->ControlAtPos(PointFromLParam(msg.lParam)) : nullptr;
  // Moving within the same control leaves the running timer alone, so the pause counts from when
  // the mouse entered the control.
  if (control == m_hintControl) return;
  CancelHint();
  if (!ShowHint || !control || !control->ShowHint || control->Hint.empty()) return;
  m_hintControl = control;
  // Registers for the control's removal, which Notification turns into CancelHint.
  FreeNotification(control);
  m_hintTimer = m_system.SetTimer(nullptr, 0, HintPause, [this] { ShowHintNow(); });
}

void TApplication::ShowHintNow() {
  // The pause timer is stopped first, because the same field then holds the hide timer.
  if (m_hintTimer) m_system.KillTimer(nullptr, std::exchange(m_hintTimer, 0));
  if (!m_hintControl) return;
  TRect r = m_hint.CalcHintRect(300, m_hintControl->Hint);
  // The hint is placed 20 pixels below the cursor.
  TPoint at = m_system.GetCursorPos() + TPoint{0, 20};
  m_hint.Color = HintColor;
  m_hint.ActivateHint(r.Offset(at), m_hintControl->Hint);
  // Hiding releases the window but keeps m_hintControl. Further moves over the same control
  // therefore show no hint again until the mouse leaves it.
  m_hintTimer = m_system.SetTimer(nullptr, 0, HintHidePause, [this] {
    if (m_hintTimer) m_system.KillTimer(nullptr, std::exchange(m_hintTimer, 0));
    m_hint.ReleaseHandle();
  });
}

int TApplication::HookMessages(TMessageHook hook) {
  // Ids start at 1 and only grow, so an id is never reused. An unknown id passed to UnhookMessages
  // is ignored.
  m_hooks.emplace_back(++m_lastHook, std::move(hook));
  return m_lastHook;
}

void TApplication::UnhookMessages(int id) {
  std::erase_if(m_hooks, [id](const auto& entry) { return entry.first == id; });
}

void TApplication::Dispatch(TMsg& msg) {
  try {
    // A hook may remove hooks: each is looked up again before it runs.
    std::vector<int> ids;
    // The ids are taken as a snapshot, so hooks added during this message wait for the next one.
    for (const auto& entry : m_hooks) ids.push_back(entry.first);
    for (int id : ids) {
      auto it = std::find_if(m_hooks.begin(), m_hooks.end(),
                             [id](const auto& entry) { return entry.first == id; });
      if (it == m_hooks.end()) continue;
      // The hook is copied so that its callable survives if the hook unhooks itself while it runs.
      TMessageHook hook = it->second;
      // A hook that takes the message skips everything below, including hint tracking.
      if (hook(msg)) return;
    }
    HintMouseMessage(msg);
    TCustomForm* form = Screen().ActiveForm();
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      bool handled = false;
      if (OnShortCut) OnShortCut(msg, handled);
      // The form's handler runs only when the application's handler has not already handled the
      // key.
      if (!handled && form && form->OnShortCut) form->OnShortCut(msg, handled);
      if (handled) return;
    }
    // A message the active form's dialog handling consumes is not translated or dispatched.
    if (form && form->HandleAllocated() && IsDialogMessage(m_system, form->Handle(), msg)) return;
    m_system.TranslateMessage(msg);
    m_system.DispatchMessage(msg);
  } catch (const Exception& e) {
    // The framework's Exception is caught before the standard types, so its own message reaches
    // the handler.
    HandleException(e);
  } catch (const std::bad_alloc&) {
    // Whatever the handler was building is gone with the stack; the loop and
    // its windows are intact, so the program reports it and goes on.
    HandleException(EOutOfResources("Out of memory"));
  } catch (const std::exception& e) {
    HandleException(Exception(e.what()));
  }
}

bool TApplication::HandleMessage() {
  TMsg msg;
  // A false result from GetMessage also marks the application as terminated.
  if (!m_system.GetMessage(msg)) {
    m_terminated = true;
    return false;
  }
  Dispatch(msg);
  return true;
}

void TApplication::Run() {
  if (m_mainForm) m_mainForm->Show();
  // The flag is tested before waiting, so Terminate called from a handler ends the loop after the
  // current message.
  while (!m_terminated && HandleMessage()) {
  }
}

}  // namespace kx
