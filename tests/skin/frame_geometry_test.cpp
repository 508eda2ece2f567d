/*
 * Feeds skin texts whose coordinates sit at the ends of the 32-bit range into a sizeable skinned
 * frame, then drives the window through resizing, hit testing, hovering, a min/max query and a
 * maximize–restore cycle. Apply loads one text and rebuilds the frame. Exercise runs the steps and
 * calls Check after each size and each state change. Check holds the bounds the frame must keep
 * whatever the skin says.
 */
#include "skin/frame/frame_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/mem_ini_file.h"
#include "tests/skin/skinned_form.h"

namespace kx {
namespace {

// A skin text is outside input: every coordinate it gives may be any 32-bit value.
// Such values make a strange frame, never an overflow: the client area stays
// inside the window, the window inside the screen, and the window keeps working.
class HostileFrameTest : public SkinnedFormTest {
 protected:
  // Sizeable and the border icons are set before SetSkinData, so the rebuild lays out the caption
  // buttons and sizing zones over the hostile rectangles too.
  void Apply(const std::string& text) {
    data->LoadDefinition(TMemIniFile(text));
    frame->Sizeable = true;
    frame->SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biRollUp);
    frame->SetSkinData(data);
    Settle();
  }
  // Sizes, paints, hit tests, hovers and maximizes the window, checking after each step.
  void Exercise(const std::string& what) {
    // The window is placed at (100, 50) each time. The largest request, 1000 x 700, fits the 1400
    // x 900 bound that Check keeps, so any excess comes from the skin.
    for (TSize size : {TSize{600, 400}, TSize{1000, 700}, TSize{300, 200}}) {
      form->SetBounds(100, 50, size.cx, size.cy);
      Settle();
      Check(what + " at " + std::to_string(size.cx));
      const TRect window = WindowRect();
      // Samples a grid every 53 pixels across and 37 down: at 1000 x 700 that is 19 columns by 19
      // rows. Each answer must be client, caption, a skin object or one of the sizing zones from
      // HTLEFT to HTBOTTOMRIGHT.
      for (int y = 0; y < window.Height(); y += 37) {
        for (int x = 0; x < window.Width(); x += 53) {
          const auto hit = SendMessage(Window(), WM_NCHITTEST, 0, LParamFromPoint(At({x, y})));
          EXPECT_TRUE(hit == HTCLIENT || hit == HTCAPTION || hit == HTOBJECT ||
                      (hit >= HTLEFT && hit <= HTBOTTOMRIGHT))
              << what << " hit " << hit << " at " << x << "," << y;
        }
      }
      // Hovers 10 pixels below the top edge at mid-width and advances the driver's clock by 120,
      // so hover handling runs over whatever objects the skin put there.
      session.driver.MoveTo(At({window.Width() / 2, 10}));
      session.driver.Advance(120);
    }
    // The texts set formminwidth to INT_MAX and INT_MIN. Either way the reported minimum must stay
    // non-negative.
    MINMAXINFO info{};
    SendMessage(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_GE(info.ptMinTrackSize.X, 0) << what;
    EXPECT_GE(info.ptMinTrackSize.Y, 0) << what;
    // cmMaximize toggles: the first run maximizes, the second restores, and Check runs in both
    // states.
    frame->RunCommand(TksStdCommand::cmMaximize);
    Settle();
    Check(what + " maximized");
    frame->RunCommand(TksStdCommand::cmMaximize);
    Settle();
    Check(what + " restored");
  }
  void Check(const std::string& what) {
    // ASSERT ends only this helper, but every later query needs a live handle.
    ASSERT_TRUE(IsWindow(Window())) << what;
    const TRect window = WindowRect();
    EXPECT_LE(window.Width(), 1400) << what;
    EXPECT_LE(window.Height(), 900) << what;
    // The client's screen top-left plus the client size must land inside the window rectangle on
    // every side.
    const TPoint client = form->ClientToScreen({0, 0});
    const TRect area = form->ClientRect();
    EXPECT_GE(client.X, window.Left) << what;
    EXPECT_GE(client.Y, window.Top) << what;
    EXPECT_LE(client.X + area.Width(), window.Right) << what;
    EXPECT_LE(client.Y + area.Height(), window.Bottom) << what;
  }
};

TEST_F(HostileFrameTest, CoordinatesAtTheEndsOfTheIntRangeMakeAStrangeFrameOnly) {
  // The text's points and rectangles hold digits only; the plain numbers take a sign.
  const std::string max = "2147483647", min = "-2147483648";
  // The corner, hit-test and bar entries put INT_MAX in every coordinate they set; the third and
  // fourth texts share them.
  const std::string corners = "lefttoppoint=0,0\nrighttoppoint=" + max + ",0\nleftbottompoint=0," +
                              max + "\nrightbottompoint=" + max + "," + max + "\n";
  const std::string hitTests = "hittestlefttoppoint=" + max + "," + max +
                               "\nhittestrighttoppoint=" + max + ",0\nhittestleftbottompoint=0," +
                               max + "\nhittestrightbottompoint=" + max + "," + max + "\n";
  const std::string bars = "captionrect=0,0," + max + ",20\nbuttonsrect=" + max + ",0," + max +
                           ",20\niconrect=0,0," + max + "," + max + "\n";
  // The seven texts give, in order: a client right at INT_MAX; an over-wide mask area; everything
  // at INT_MAX, with border and minimum width as well; an inverted mask area with border width
  // INT_MIN; an inverted client rectangle; a huge client left with minimum width INT_MIN; and a
  // huge client top.
  const std::string texts[] = {
      "[FORMINFO]\nclientrect=5,30," + max + ",110\n",
      "[PICTURES]\nmask=m.bmp\n[FORMINFO]\nclientrect=5,30,212,110\nmaskrectarea=4,14," + max +
          ",111\n",
      "[PICTURES]\nmask=m.bmp\n[FORMINFO]\nclientrect=5,30," + max + "," + max +
          "\nmaskrectarea=0,0," + max + "," + max + "\nborderwidth=" + max +
          "\nformminwidth=" + max + "\n" + corners + hitTests + bars,
      "[PICTURES]\nmask=m.bmp\n[FORMINFO]\nclientrect=5,30,212,110\nmaskrectarea=" + max + "," +
          max + ",0,0\nborderwidth=" + min + "\n" + corners + hitTests + bars,
      "[FORMINFO]\nclientrect=" + max + "," + max + ",0,0\n",
      "[FORMINFO]\nclientrect=" + max + ",30,212," + max + "\nformminwidth=" + min + "\n",
      "[FORMINFO]\nclientrect=0," + max + ",212,110\n",
  };
  // All texts go through the one fixture frame in turn, so each text is also applied over the
  // state the previous one left.
  for (const std::string& text : texts) {
    Apply(text);
    Exercise(text);
  }
}

}  // namespace
}  // namespace kx
