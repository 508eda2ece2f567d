// Keys shown to the screen readers before the program acts on them: the
// forwarder on one end of a socket pair, a registry that answers as the
// desktop's does on the other, and a headless window that records what reaches it.
#include "platform/a11y/atspi/key_forwarder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <systemd/sd-id128.h>

#include <array>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/window/test_driver.h"

namespace kx::atspi {
namespace {

// The object path where the fake registry takes the forwarder's calls.
constexpr const char* kControllerPath = "/org/a11y/atspi/registry/deviceeventcontroller";

// One key as the forwarder reported it, read from "(uinnisb)" without the timestamp; the tests
// expect type 0 for a press and 1 for a release.
struct Notified {
  std::uint32_t type;
  std::int32_t id;
  std::int16_t hwCode;
  std::int16_t modifiers;
  std::string text;
  bool isText;
};

// The registry's device event controller as a reader's keystroke listener
// makes it answer.
struct FakeRegistry {
  // How many keystroke listeners the registry reports; with 0 the forwarder should never ask it
  // about a key.
  int listeners = 1;
  // When false, key notifications are kept in waiting without an answer, as a hung registry would.
  bool answers = true;
  // By default no key is consumed, so every key goes on to the program.
  std::function<bool(const Notified&)> consumes = [](const Notified&) { return false; };
  std::vector<Notified> notified;
  std::vector<MessagePtr> waiting;  // calls it has not answered yet

  // A registry that was busy answers what it kept waiting: nothing consumed.
  void CatchUp() {
    // Each held call gets "b" false, the same answer as a reader that left the key alone.
    for (MessagePtr& call : waiting) sd_bus_reply_method_return(call.get(), "b", 0);
    waiting.clear();
  }

  // Answers only the two members the forwarder uses; returning 0 for any other member leaves that
  // call unhandled.
  static int OnCall(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* self = static_cast<FakeRegistry*>(userdata);
    const char* member = sd_bus_message_get_member(m);
    if (std::strcmp(member, "GetKeystrokeListeners") == 0) {
      sd_bus_message* reply = nullptr;
      sd_bus_message_new_method_return(m, &reply);
      sd_bus_message_open_container(reply, 'a', "(souua(iisi)u(bbb))");
      // One entry per listener, all alike but for the index i; only the count matters to these
      // tests.
      for (int i = 0; i < self->listeners; ++i) {
        sd_bus_message_append(reply, "(souua(iisi)u(bbb))", ":1.9", "/org/a11y/atspi/listeners/0",
                              i, 1u, 0, 3u, 1, 1, 0);
      }
      sd_bus_message_close_container(reply);
      // A null bus sends the reply on the bus the call came from.
      sd_bus_send(nullptr, reply, nullptr);
      sd_bus_message_unref(reply);
      return 1;
    }
    // Only NotifyListenersSync goes past this point; each one is logged before it is answered or
    // held.
    if (std::strcmp(member, "NotifyListenersSync") != 0) return 0;
    Notified n{};
    const char* text = nullptr;
    int isText = 0;
    std::int32_t timestamp = 0;
    EXPECT_GE(sd_bus_message_read(m, "(uinnisb)", &n.type, &n.id, &n.hwCode, &n.modifiers,
                                  &timestamp, &text, &isText),
              0);
    n.text = text ? text : "";
    n.isText = isText != 0;
    self->notified.push_back(n);
    if (!self->answers) {
      // The extra reference keeps the call alive until CatchUp replies to it.
      self->waiting.emplace_back(sd_bus_message_ref(m));
      return 1;
    }
    // The reply decides whether the key reaches the program: true means a reader consumed it.
    sd_bus_reply_method_return(m, "b", static_cast<int>(self->consumes(n)));
    return 1;
  }
};

class KeyForwarderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field = MakeField();
    // Focuses the field before any key is queued, so every key a test sends lands there; received
    // is then emptied so each test starts from nothing.
    session.system.SetFocus(field);
    session.driver.RunUntilIdle();
    received.clear();
  }

  // Joins the forwarder to the registry; the registry counts its listeners.
  void Connect() {
    std::array<int, 2> fds{};
    // Two connected sockets stand in for the session bus: fds[0] is the registry's end, fds[1] the
    // program's.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds.data()), 0);
    sd_bus* raw = nullptr;
    ASSERT_GE(sd_bus_new(&raw), 0);
    registryBus.reset(raw);
    sd_id128_t id{};
    ASSERT_GE(sd_id128_randomize(&id), 0);
    ASSERT_GE(sd_bus_set_fd(raw, fds[0], fds[0]), 0);
    // The server side of a direct connection needs an id of its own, and a random one is enough
    // here.
    ASSERT_GE(sd_bus_set_server(raw, 1, id), 0);
    ASSERT_GE(sd_bus_start(raw), 0);
    // Registered before the program's end starts, so the forwarder's first call already finds the
    // controller.
    ASSERT_GE(sd_bus_add_object(raw, nullptr, kControllerPath, FakeRegistry::OnCall, &registry), 0);
    ASSERT_GE(sd_bus_new(&raw), 0);
    programBus.reset(raw);
    ASSERT_GE(sd_bus_set_fd(raw, fds[1], fds[1]), 0);
    ASSERT_GE(sd_bus_start(raw), 0);
    // Made after both ends are running; the Pump lets it ask for the listeners before a test reads
    // Listeners().
    forwarder = std::make_unique<KeyForwarder>(programBus.get(), session.system);
    Pump();
  }

  // Lets both ends and the program's loop work until nothing moves any more.
  void Pump() {
    // Each round where either end processed something resets the count; it ends after ten quiet
    // rounds of about a millisecond each.
    for (int idle = 0; idle < 10;) {
      int moved =
          sd_bus_process(registryBus.get(), nullptr) + sd_bus_process(programBus.get(), nullptr);
      session.driver.RunUntilIdle();
      if (moved > 0) {
        idle = 0;
      } else {
        ++idle;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  HWND MakeField() {
    TCreateParams p;
    p.Style = WS_POPUP | WS_VISIBLE;
    p.Bounds = TRect::FromSize(10, 10, 200, 40);
    // Logs only key and character messages and still passes every message on to the default
    // procedure.
    p.Proc = [this](HWND h, TMessage& m) {
      if (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP || m.Msg == WM_CHAR)
        received.push_back({m.Msg, m.WParam});
      session.system.DefWindowProc(h, m);
    };
    return session.system.CreateWindowEx(p);
  }

  // A key as the X backend reports it, with the characters a press typed.
  void Key(RawInput::Kind kind, int vk, std::uint32_t keysym, const char* name,
           std::u32string typed = {}, std::uint32_t modifiers = 0) {
    RawInput in;
    in.kind = kind;
    in.vk = vk;
    in.noTranslate = true;
    // Fields in the order keysym, hardware code, modifiers, timestamp, name, as the
    // DeviceKeyEvents test shows; hardware code 38 is what the first test expects back.
    in.desktop = {keysym, 38, modifiers, 1234, name};
    session.system.QueueInput(in);
    // Every character the press typed is queued as a Char input right after its key.
    for (char32_t c : typed) {
      RawInput ch;
      ch.kind = RawInput::Kind::Char;
      ch.ch = c;
      session.system.QueueInput(ch);
    }
  }

  struct Received {
    UINT msg;
    WPARAM wParam;
    bool operator==(const Received&) const = default;
  };

  std::vector<Received> received;  // before the session: the window logs while it goes
  HeadlessSession session;
  HWND field = nullptr;
  FakeRegistry registry;
  BusPtr registryBus;
  BusPtr programBus;
  std::unique_ptr<KeyForwarder> forwarder;
};

TEST_F(KeyForwarderTest, ReadersSeeEachKeyFirstAndTheProgramGetsWhatTheyLeave) {
  Connect();
  // The single listener the registry reports was learnt while connecting.
  EXPECT_EQ(forwarder->Listeners(), 1);
  Key(RawInput::Kind::KeyDown, 'A', 'a', "a", U"a");
  Key(RawInput::Kind::KeyUp, 'A', 'a', "a");
  Pump();
  ASSERT_EQ(registry.notified.size(), 2u);
  EXPECT_EQ(registry.notified[0].type, 0u);
  EXPECT_EQ(registry.notified[0].id, 'a');
  EXPECT_EQ(registry.notified[0].hwCode, 38);
  EXPECT_EQ(registry.notified[0].text, "a");
  EXPECT_TRUE(registry.notified[0].isText);
  EXPECT_EQ(registry.notified[1].type, 1u);
  EXPECT_FALSE(registry.notified[1].isText);
  // The program sees the press, its character and the release, in that order, only after the
  // registry has answered for them.
  EXPECT_EQ(received, (std::vector<Received>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}));
}

TEST_F(KeyForwarderTest, AKeyAReaderConsumesNeverReachesTheProgram) {
  // Consumes by the key's reported text, so both the press and the release of Insert and of H are
  // swallowed.
  registry.consumes = [](const Notified& n) { return n.text == "Insert" || n.text == "h"; };
  Connect();
  Key(RawInput::Kind::KeyDown, VK_INSERT, 0xff63, "Insert");
  Key(RawInput::Kind::KeyDown, 'H', 'h', "h", U"h", 0);
  Key(RawInput::Kind::KeyUp, 'H', 'h', "h");
  Key(RawInput::Kind::KeyUp, VK_INSERT, 0xff63, "Insert");
  Key(RawInput::Kind::KeyDown, 'J', 'j', "j", U"j");
  Pump();
  // All five keys are reported, consumed or not, but only J's press and character reach the
  // window.
  EXPECT_EQ(registry.notified.size(), 5u);
  EXPECT_EQ(received, (std::vector<Received>{{WM_KEYDOWN, 'J'}, {WM_CHAR, 'j'}}));
}

TEST_F(KeyForwarderTest, WithoutAListenerTheRegistryIsNotAsked) {
  registry.listeners = 0;
  Connect();
  EXPECT_EQ(forwarder->Listeners(), 0);
  Key(RawInput::Kind::KeyDown, VK_RETURN, 0xff0d, "Return", U"\r");
  Pump();
  EXPECT_TRUE(registry.notified.empty());
  EXPECT_EQ(received, (std::vector<Received>{{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}}));
}

TEST_F(KeyForwarderTest, ASilentRegistryDelaysOneKeyOnlyUntilItAnswersAgain) {
  registry.answers = false;
  Connect();
  Key(RawInput::Kind::KeyDown, 'X', 'x', "x", U"x");
  Pump();
  EXPECT_TRUE(received.empty());
  // Moves the driver's clock by the hold limit, which lets the unanswered key go through.
  session.driver.Advance(InputRouter::kKeyHoldLimitMs);
  Pump();
  EXPECT_EQ(received, (std::vector<Received>{{WM_KEYDOWN, 'X'}, {WM_CHAR, 'x'}}));
  // The readers are still told, but the next keys do not wait.
  Key(RawInput::Kind::KeyDown, 'Y', 'y', "y", U"y");
  Key(RawInput::Kind::KeyDown, 'Z', 'z', "z", U"z");
  Pump();
  // Y and Z are still reported to the registry, but they are delivered without waiting for it: two
  // messages each brings received to six.
  EXPECT_EQ(registry.notified.size(), 3u);
  EXPECT_EQ(received.size(), 6u);
  // Once the registry answers again, keys wait for it again.
  registry.answers = true;
  // Answers the three held calls, so the registry is answering again and the forwarder waits for
  // it once more.
  registry.CatchUp();
  Pump();
  registry.consumes = [](const Notified&) { return true; };
  Key(RawInput::Kind::KeyDown, 'Q', 'q', "q", U"q");
  Pump();
  // Q is reported and consumed, so received stays at six.
  EXPECT_EQ(received.size(), 6u);
  EXPECT_EQ(registry.notified.size(), 4u);
}

TEST_F(KeyForwarderTest, AKeyHeldWhenTheForwarderGoesGoesOn) {
  registry.answers = false;
  Connect();
  Key(RawInput::Kind::KeyDown, VK_TAB, 0xff09, "Tab");
  Pump();
  EXPECT_TRUE(received.empty());
  // Destroying the forwarder while it holds Tab must let the key through rather than lose it.
  forwarder.reset();
  Pump();
  EXPECT_EQ(received, (std::vector<Received>{{WM_KEYDOWN, VK_TAB}}));
}

TEST(DeviceKeyEvents, TextIsWhatAPressTypedAndOtherwiseTheKeysName) {
  RawInput key;
  key.kind = RawInput::Kind::KeyDown;
  key.desktop = {0x10004e9, 30, 0x10, 99, "U04E9"};
  // What the press typed becomes the text; the keysym becomes the id, and modifiers and timestamp
  // are copied as they are.
  DeviceKeyEvent typed = DescribeKeyForReaders(key, U"\u04e9");
  EXPECT_EQ(typed.eventString, "\u04e9");
  EXPECT_TRUE(typed.isText);
  EXPECT_EQ(typed.id, 0x10004e9);
  EXPECT_EQ(typed.modifiers, 0x10);
  EXPECT_EQ(typed.timestamp, 99);
  // A control character or a chord is named, not typed.
  key.desktop.name = "Return";
  DeviceKeyEvent enter = DescribeKeyForReaders(key, U"\r");
  EXPECT_EQ(enter.eventString, "Return");
  EXPECT_FALSE(enter.isText);
  key.kind = RawInput::Kind::KeyUp;
  key.desktop.name = "comma";
  // A release typed nothing, so it falls back to the key's name and is marked as a release.
  DeviceKeyEvent release = DescribeKeyForReaders(key, U"");
  EXPECT_EQ(release.type, 1u);
  EXPECT_EQ(release.eventString, "comma");
  EXPECT_FALSE(release.isText);
}

}  // namespace
}  // namespace kx::atspi
