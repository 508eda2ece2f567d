/*
 * Tests the key snooper hook. Each key that the desktop reports with a keysym is offered to the
 * installed snooper, together with the characters it typed. While the snooper holds that key, it
 * and all input queued behind it wait until DecideHeldKey answers, the hold time runs out or the
 * snooper is removed. HoldingSnooper records every offer and holds or passes by its hold flag; the
 * fixture installs it after focusing a field and clearing the log, and removes it in TearDown so
 * the system keeps no pointer to it.
 */
#include "platform/window/key_snooper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

// Holds every key it is offered and remembers what it saw.
class HoldingSnooper : public KeySnooper {
 public:
  // Records the offer and answers with hold: true keeps the key waiting for DecideHeldKey, false
  // lets it go on at once.
  bool OfferKey(const RawInput& key, std::u32string_view typed) override {
    offered.push_back({key.kind, key.desktop.keysym, std::u32string(typed)});
    return hold;
  }
  // Counts the calls made when a held key's time runs out.
  void HeldKeyTimedOut() override { ++timeouts; }

  struct Offer {
    RawInput::Kind kind;
    std::uint32_t keysym;
    std::u32string typed;
  };
  std::vector<Offer> offered;
  bool hold = true;
  int timeouts = 0;
};

class KeySnooperTest : public WindowTest {
 protected:
  // The focus is set and the log cleared before the snooper is installed, so the log starts with
  // key traffic only.
  void SetUp() override {
    field = MakeTop(Bounds(10, 10, 200, 100));
    sys.SetFocus(field);
    driver.RunUntilIdle();
    log.clear();
    sys.SetKeySnooper(&snooper);
  }
  void TearDown() override { sys.SetKeySnooper(nullptr); }

  // A key as a desktop backend reports it, keysym and all.
  void QueueKey(RawInput::Kind kind, int vk, std::uint32_t keysym) {
    RawInput in;
    in.kind = kind;
    in.vk = vk;
    // Keeps the loop from making characters out of this key, so the only WM_CHAR messages come
    // from QueueChar.
    in.noTranslate = true;
    in.desktop.keysym = keysym;
    in.desktop.name = "key";
    sys.QueueInput(in);
  }
  void QueueChar(char32_t ch) {
    RawInput in;
    in.kind = RawInput::Kind::Char;
    in.ch = ch;
    sys.QueueInput(in);
  }
  std::vector<UINT> KeyMessages() const {
    // WM_LBUTTONDOWN is included to show where the click falls relative to the held keys.
    return MessagesOf(field, {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN});
  }

  HoldingSnooper snooper;
  HWND field = nullptr;
};

TEST_F(KeySnooperTest, AHeldKeyAndEverythingBehindItWaitForTheAnswer) {
  // Queued: the press, its two characters, the release, then a click on the field; with hold true
  // everything stops behind the press.
  QueueKey(RawInput::Kind::KeyDown, 'A', 'a');
  QueueChar(U'a');
  QueueChar(U'\u00e9');
  QueueKey(RawInput::Kind::KeyUp, 'A', 'a');
  driver.Click(sys.ClientToScreen(field, {5, 5}));
  driver.RunUntilIdle();
  EXPECT_TRUE(KeyMessages().empty());
  EXPECT_TRUE(sys.HoldingKey());
  ASSERT_EQ(snooper.offered.size(), 1u);
  EXPECT_EQ(snooper.offered[0].keysym, 'a');
  // The characters queued after the press are offered with it as its typed text.
  EXPECT_EQ(snooper.offered[0].typed, U"a\u00e9");

  // false means not consumed: the press and its characters are delivered, then the release is
  // offered.
  sys.DecideHeldKey(false);
  driver.RunUntilIdle();
  // The release is offered next and held in turn; the click still waits.
  EXPECT_EQ(KeyMessages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_CHAR}));
  ASSERT_EQ(snooper.offered.size(), 2u);
  EXPECT_EQ(snooper.offered[1].kind, RawInput::Kind::KeyUp);
  EXPECT_TRUE(snooper.offered[1].typed.empty());

  sys.DecideHeldKey(false);
  driver.RunUntilIdle();
  EXPECT_EQ(KeyMessages(),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_CHAR, WM_KEYUP, WM_LBUTTONDOWN}));
  EXPECT_EQ(snooper.offered.size(), 2u);  // each key is offered once
}

TEST_F(KeySnooperTest, AConsumedPressTakesItsCharactersAlongAndLaterInputGoesOn) {
  QueueKey(RawInput::Kind::KeyDown, 'H', 'h');
  QueueChar(U'h');
  QueueKey(RawInput::Kind::KeyDown, 'I', 'i');
  QueueChar(U'i');
  driver.RunUntilIdle();
  // true consumes the press, and its character goes with it; the next key, I, is then offered with
  // only its own character.
  sys.DecideHeldKey(true);
  driver.RunUntilIdle();
  ASSERT_EQ(snooper.offered.size(), 2u);
  EXPECT_EQ(snooper.offered[1].typed, U"i");
  sys.DecideHeldKey(false);
  driver.RunUntilIdle();
  std::vector<LoggedMessage> chars = Logged(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(U'i'));
  ASSERT_EQ(Logged(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Logged(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('I'));
}

TEST_F(KeySnooperTest, OnlyKeysTheDesktopDescribedAreOffered) {
  driver.PressKey('B');  // the test driver's keys carry no keysym
  QueueChar(U'x');
  // Switched to pass before C is queued; B carries no keysym and is never offered, so C is the
  // only offer.
  snooper.hold = false;
  QueueKey(RawInput::Kind::KeyDown, 'C', 'c');
  driver.RunUntilIdle();
  ASSERT_EQ(snooper.offered.size(), 1u);
  EXPECT_EQ(snooper.offered[0].keysym, 'c');
  // A key not held goes on at once (the driver's press is translated into its character).
  EXPECT_EQ(KeyMessages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CHAR, WM_KEYDOWN}));
}

TEST_F(KeySnooperTest, AKeyThatTheProgramHasNoNameForReachesOnlyTheSnooper) {
  snooper.hold = false;
  QueueKey(RawInput::Kind::KeyDown, 0, 0xff67);  // a key with no virtual-key code
  QueueKey(RawInput::Kind::KeyUp, 0, 0xff67);
  driver.RunUntilIdle();
  EXPECT_EQ(snooper.offered.size(), 2u);
  // With vk 0, nothing reaches the field even though the snooper passed both keys.
  EXPECT_TRUE(KeyMessages().empty());
}

TEST_F(KeySnooperTest, AnUnansweredKeyGoesOnWhenItsTimeRunsOut) {
  QueueKey(RawInput::Kind::KeyDown, VK_RETURN, 0xff0d);
  driver.RunUntilIdle();
  // Ten ms short of kKeyHoldLimitMs nothing is delivered; 20 ms later, 10 ms past the limit, the
  // timeout fires once and the press goes on.
  driver.Advance(InputRouter::kKeyHoldLimitMs - 10);
  EXPECT_TRUE(KeyMessages().empty());
  EXPECT_EQ(snooper.timeouts, 0);
  driver.Advance(20);
  driver.RunUntilIdle();
  EXPECT_EQ(KeyMessages(), (std::vector<UINT>{WM_KEYDOWN}));
  EXPECT_EQ(snooper.timeouts, 1);
  // A late answer changes nothing.
  sys.DecideHeldKey(true);
  EXPECT_EQ(KeyMessages(), (std::vector<UINT>{WM_KEYDOWN}));
}

TEST_F(KeySnooperTest, AKeyHeldWhenTheSnooperGoesAwayGoesOn) {
  QueueKey(RawInput::Kind::KeyDown, VK_TAB, 0xff09);
  driver.RunUntilIdle();
  EXPECT_TRUE(KeyMessages().empty());
  // Removing the snooper lets the held key go on as if passed; it is not offered again.
  sys.SetKeySnooper(nullptr);
  driver.RunUntilIdle();
  EXPECT_EQ(KeyMessages(), (std::vector<UINT>{WM_KEYDOWN}));
  EXPECT_EQ(snooper.offered.size(), 1u);
}

}  // namespace
}  // namespace kx::test
