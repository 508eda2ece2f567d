/*
 * Checks how a skinned frame handles window states and placement: the system menu's items and
 * close shortcut, maximize and restore by the frame or the platform, centring on first show,
 * tracking limits, the eight sizing zones, dragging to the minimum, and menus closed by moving or
 * activation. Most tests use the fixture's form and frame. Others build a second form with its own
 * TksSkinFrame, set bsSingle and the bounds before SetSkinData, show it, and then call Settle.
 * Settle follows each action before its result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/draw/skin_graphics.h"
#include "skin/menu/skin_popup_menu.h"
#include "tests/skin/skinned_form.h"

namespace kx {
namespace {

class FrameWindowStateTest : public SkinnedFormTest {
 protected:
  // The frame rebuilt with other border icons (a rebuild brings the skin's objects back).
  void UseIcons(TBorderIcons icons) {
    // The icons are set first so the rebuild that SetSkinData starts lays out objects for them.
    frame->SetBorderIcons(icons);
    frame->SetSkinData(data);
    Settle();
  }
  // Opens the system menu from the keyboard and names the first popup's items, separators as "-";
  // an unopened menu gives an empty list. Pressing Escape afterwards leaves no menu open for the
  // next step. The of parameter selects a second window's frame.
  std::vector<std::string> SystemMenuItems(TksSkinFrame* of = nullptr) {
    TksSkinFrame& f = of ? *of : *frame;
    f.OpenSystemMenuFromKeyboard();
    Settle();
    std::vector<std::string> names;
    if (f.SkinMenu().Visible()) {
      for (const auto& item : f.SkinMenu().Popups().front()->Items()) {
        const TMenuItem& m = item->Item();
        names.push_back(m.Caption == "-" ? "-" : m.Name());
      }
    }
    session.driver.PressKey(VK_ESCAPE);
    Settle();
    return names;
  }
  int HitAt(TPoint window) {
    // Casts to int so tests compare the raw code with the HT constants.
    return static_cast<int>(SendMessage(Window(), WM_NCHITTEST, 0, LParamFromPoint(At(window))));
  }
};

TEST_F(FrameWindowStateTest, TheSystemMenuListsTheItemsWhoseConditionsHold) {
  using Names = std::vector<std::string>;
  // With the fixture's starting icons, only minimize and close are listed, with a separator before
  // close.
  EXPECT_EQ(SystemMenuItems(), (Names{"KSF_MINITEM", "-", "KSF_CLOSE"}));
  UseIcons(biSystemMenu | biMinimize | biMaximize | biRollUp | biMinimizeToTray);
  // The added icons insert maximize, roll-up and minimize-to-tray in that fixed order before the
  // separator.
  EXPECT_EQ(SystemMenuItems(),
            (Names{"KSF_MINITEM", "KSF_MAXITEM", "KSF_ROLLUP", "KSF_MINTOTRAY", "-", "KSF_CLOSE"}));
  frame->RunCommand(TksStdCommand::cmMaximize);
  Settle();
  // Maximized, the maximize item becomes restore in the same slot.
  EXPECT_EQ(SystemMenuItems(),
            (Names{"KSF_MINITEM", "KSF_RESTORE", "KSF_ROLLUP", "KSF_MINTOTRAY", "-", "KSF_CLOSE"}));
  frame->RunCommand(TksStdCommand::cmMaximize);  // restores
  frame->RunCommand(TksStdCommand::cmRollUp);
  Settle();
  // Rolled up, maximize returns and restore takes the roll-up slot.
  EXPECT_EQ(SystemMenuItems(), (Names{"KSF_MINITEM", "KSF_MAXITEM", "KSF_RESTORE", "KSF_MINTOTRAY",
                                      "-", "KSF_CLOSE"}));
  // A second roll-up unrolls. With only the system-menu icon, close stands alone with no
  // separator.
  frame->RunCommand(TksStdCommand::cmRollUp);
  UseIcons(biSystemMenu);
  EXPECT_EQ(SystemMenuItems(), (Names{"KSF_CLOSE"}));
}

TEST_F(FrameWindowStateTest, TheCloseItemCarriesAltF4) {
  frame->OpenSystemMenuFromKeyboard();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // Close is the last item of the first popup; the & in its caption marks the access key.
  const TMenuItem& close = frame->SkinMenu().Popups().front()->Items().back()->Item();
  EXPECT_EQ(close.Caption, "&Close");
  EXPECT_EQ(close.ShortCut, TextToShortCut("Alt+F4"));
}

TEST_F(FrameWindowStateTest, MaximizeFillsTheWorkAreaAndRestoreBringsTheBoundsBack) {
  UseIcons(biSystemMenu | biMinimize | biMaximize);
  std::string events;
  frame->OnMaximize = [&](TObject*) { events += 'M'; };
  frame->OnRestore = [&](TObject*) { events += 'R'; };
  TksActiveSkinObject& max = Object("maxanimate");
  ASSERT_TRUE(max.Enabled);
  session.driver.MoveTo(Middle(max));
  session.driver.Advance(100);
  session.driver.Click(Middle(max));
  Settle();
  EXPECT_EQ(frame->WindowState(), TksWindowState::wsMaximized);
  // GetWorkArea with true is compared here with a maximized window, and with false in the
  // full-screen test, where the whole monitor is expected.
  EXPECT_EQ(WindowRect(), GetWorkArea(Window(), true));
  // A maximized window has no sizing zones even when sizeable.
  frame->Sizeable = true;
  EXPECT_NE(HitAt({WindowRect().Width() - 2, WindowRect().Height() - 2}), HTBOTTOMRIGHT);
  // Its caption double-click restores it.
  session.driver.Advance(1000);
  session.driver.DoubleClick(At({300, 12}));
  Settle();
  EXPECT_EQ(frame->WindowState(), TksWindowState::wsNormal);
  // The fixture's starting bounds, 813 x 634, which the sizing tests use as w and h.
  EXPECT_EQ(WindowRect(), (TRect{100, 50, 913, 684}));
  // Each event fires once, maximize before restore.
  EXPECT_EQ(events, "MR");
}

TEST_F(FrameWindowStateTest, MaximizeOnFullScreenTakesTheWholeMonitor) {
  UseIcons(biSystemMenu | biMaximize);
  frame->MaximizeOnFullScreen = true;
  frame->RunCommand(TksStdCommand::cmMaximize);
  Settle();
  EXPECT_EQ(WindowRect(), GetWorkArea(Window(), false));
  MINMAXINFO info{};
  SendMessage(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The maximum tracking size is the whole 1400 x 900 screen.
  EXPECT_EQ(info.ptMaxTrackSize, (TPoint{1400, 900}));
}

// A panel covers the screen's bottom 100 pixels: the screen centre ignores it, the
// desktop centre centres in what it leaves; either happens on the first show only.
TEST_F(FrameWindowStateTest, ScreenCentreUsesTheWholeScreenAndDesktopCentreTheWorkArea) {
  // For 600 x 400, the screen centre gives (1400 − 600) / 2 = 400 and (900 − 400) / 2 = 250. The
  // desktop centre uses the 800-high work area: (800 − 400) / 2 = 200. kspDefault keeps the
  // requested (10, 20).
  session.backend.SetWorkArea({0, 0, 1400, 800});
  const std::pair<TksPositionInMonitor, TPoint> cases[] = {
      {TksPositionInMonitor::kspScreenCenter, {400, 250}},
      {TksPositionInMonitor::kspDesktopCenter, {400, 200}},
      {TksPositionInMonitor::kspDefault, {10, 20}}};
  for (auto [position, topLeft] : cases) {
    TForm* second = nullptr;
    app.CreateForm(second);
    second->BorderStyle = TFormBorderStyle::bsSingle;
    second->SetBounds(10, 20, 600, 400);
    auto* secondFrame = new TksSkinFrame(second);
    secondFrame->PositionInMonitor = position;
    secondFrame->SetSkinData(data);
    second->Show();
    Settle();
    EXPECT_EQ(GetWindowRect(second->Handle()), TRect::FromSize(topLeft.X, topLeft.Y, 600, 400));
    second->Hide();
    second->SetBounds(30, 40, 600, 400);
    second->Show();
    Settle();
    EXPECT_EQ(GetWindowRect(second->Handle()).TopLeft(), (TPoint{30, 40}));
  }
}

TEST_F(FrameWindowStateTest, MaxWidthAndMaxHeightLowerTheTrackingLimit) {
  frame->MaxWidth = 900;
  frame->MaxHeight = 700;
  MINMAXINFO info{};
  SendMessage(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize, (TPoint{900, 700}));
  // The limits apply without a rebuild. The minimum 217 x 35 is the same limit the drag test
  // reaches.
  EXPECT_EQ(info.ptMinTrackSize, (TPoint{217, 35}));
}

TEST_F(FrameWindowStateTest, ASizeableFrameAnswersItsEightSizingZones) {
  frame->Sizeable = true;
  const int w = 813, h = 634;
  const TksFrameGeometry& g = frame->Geometry();
  EXPECT_EQ(HitAt({1, h / 2}), HTLEFT);
  EXPECT_EQ(HitAt({w - 2, h / 2}), HTRIGHT);
  EXPECT_EQ(HitAt({w / 2, h - 2}), HTBOTTOM);
  // One pixel outside the hit-test points HitLT and HitRT lie the top corner zones.
  EXPECT_EQ(HitAt({g.HitLT.X - 1, 2}), HTTOPLEFT);
  EXPECT_EQ(HitAt({g.HitRT.X + 1, 2}), HTTOPRIGHT);
  EXPECT_EQ(HitAt({2, h - 2}), HTBOTTOMLEFT);
  EXPECT_EQ(HitAt({w - 3, h - 2}), HTBOTTOMRIGHT);
  EXPECT_EQ(HitAt({w / 2, h / 2}), HTCLIENT);
  // Without Sizeable the same border points belong to no zone.
  frame->Sizeable = false;
  EXPECT_EQ(HitAt({1, h / 2}), HTOBJECT);
  EXPECT_EQ(HitAt({w - 3, h - 2}), HTOBJECT);
}

TEST_F(FrameWindowStateTest, DraggingTheBottomRightZoneSizesTheWindowDownToTheMinimum) {
  frame->Sizeable = true;
  // The platform sizes only a window with a sizing border.
  session.system.SetStyle(Window(), session.system.GetStyle(Window()) | WS_THICKFRAME);
  // Two pixels in from the 813 x 634 window's bottom-right corner.
  ASSERT_EQ(HitAt({811, 632}), HTBOTTOMRIGHT);
  // A drag of (50, 30) makes 863 x 664. The client keeps insets of 5 left, right and bottom and 30
  // on top: (5, 30, 863 − 5, 664 − 5).
  session.driver.Drag(At({811, 632}), At({861, 662}));
  Settle();
  EXPECT_EQ(WindowRect(), (TRect{100, 50, 963, 714}));
  EXPECT_EQ(frame->Geometry().Client(), (TRect{5, 30, 858, 659}));
  session.driver.Advance(1000);
  // Dragging far past the top-left clamps at 217 x 35.
  session.driver.Drag(At({861, 662}), At({-500, -500}));
  Settle();
  EXPECT_EQ(WindowRect().Width(), 217);
  EXPECT_EQ(WindowRect().Height(), 35);
}

TEST_F(FrameWindowStateTest, AMinimizedWindowTakesTheMinimumSizeOnRebuild) {
  TForm* second = nullptr;
  app.CreateForm(second);
  second->BorderStyle = TFormBorderStyle::bsSingle;
  second->SetBounds(200, 100, 600, 400);
  auto* secondFrame = new TksSkinFrame(second);
  secondFrame->SetSkinData(data);
  second->Show();
  Settle();
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  ASSERT_EQ(secondFrame->WindowState(), TksWindowState::wsMinimized);
  // A rebuild while minimized sizes the form to MinimumSize.
  secondFrame->SetSkinData(data);
  Settle();
  EXPECT_EQ(second->Width(), secondFrame->MinimumSize().cx);
  EXPECT_EQ(second->Height(), secondFrame->MinimumSize().cy);
  // Restoring brings the window back.
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  EXPECT_EQ(secondFrame->WindowState(), TksWindowState::wsNormal);
}

TEST_F(FrameWindowStateTest, APlatformRestoreMakesAMinimizedWindowNormalForTheFrame) {
  TForm* second = nullptr;
  app.CreateForm(second);
  second->BorderStyle = TFormBorderStyle::bsSingle;
  second->SetBounds(200, 100, 600, 400);
  auto* secondFrame = new TksSkinFrame(second);
  secondFrame->SetBorderIcons(biSystemMenu | biMinimize);
  secondFrame->SetSkinData(data);
  second->Show();
  Settle();
  int restored = 0;
  secondFrame->OnRestore = [&](TObject*) { ++restored; };
  // The platform's restore command.
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  ASSERT_EQ(secondFrame->WindowState(), TksWindowState::wsMinimized);
  // SC_RESTORE goes through the platform rather than RunCommand. The frame must still leave
  // wsMinimized and fire OnRestore once.
  SendMessage(second->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Settle();
  EXPECT_FALSE(WindowSystem().IsIconic(second->Handle()));
  EXPECT_EQ(secondFrame->WindowState(), TksWindowState::wsNormal);
  EXPECT_EQ(restored, 1);
  // Afterwards the menu lists minimize again, as for a normal window.
  EXPECT_EQ(SystemMenuItems(secondFrame),
            (std::vector<std::string>{"KSF_MINITEM", "-", "KSF_CLOSE"}));
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  EXPECT_TRUE(WindowSystem().IsIconic(second->Handle())) << "the minimize after a platform restore";
  // A restore the frame only sees as a new size (the task bar's).
  ShowWindow(second->Handle(), SW_RESTORE);
  Settle();
  EXPECT_EQ(secondFrame->WindowState(), TksWindowState::wsNormal);
  EXPECT_EQ(restored, 2);
  // The frame's own restore fires the event once.
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  secondFrame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  EXPECT_FALSE(WindowSystem().IsIconic(second->Handle()));
  EXPECT_EQ(secondFrame->WindowState(), TksWindowState::wsNormal);
  EXPECT_EQ(restored, 3);
}

TEST_F(FrameWindowStateTest, TheMainWindowsMinimizeLeavesItsStateNormal) {
  int minimized = 0;
  frame->OnMinimize = [&](TObject*) { ++minimized; };
  frame->RunCommand(TksStdCommand::cmMinimize);
  Settle();
  EXPECT_EQ(minimized, 1);
  EXPECT_EQ(frame->WindowState(), TksWindowState::wsNormal);
}

TEST_F(FrameWindowStateTest, MovingOrSizingTheWindowClosesAnOpenMenu) {
  frame->OpenSystemMenuFromKeyboard();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // This call changes the size and the later one only the position. Each closes the menu, and the
  // first also ends menu mode.
  form->SetBounds(100, 50, 700, 600);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_FALSE(frame->InMenuMode());
  frame->OpenSystemMenuFromKeyboard();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  form->SetBounds(150, 80, 700, 600);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
}

TEST_F(FrameWindowStateTest, AnotherWindowTakingTheActivationClosesAnOpenMenu) {
  frame->OpenSystemMenuFromKeyboard();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  TForm* other = nullptr;
  app.CreateForm(other);
  // Showing a new form takes the activation from the fixture's window.
  other->SetBounds(1000, 700, 200, 100);
  other->Show();
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
}

}  // namespace
}  // namespace kx
