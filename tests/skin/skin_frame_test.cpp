/*
 * Tests the skinned window frame on the fixture's form, which stands at (100,50) and is 813 by
 * 634, with objects built from a stored skin. The frame builds a caption and animated command
 * buttons from the skin's records, places them against the window's width, masks the corners, and
 * handles hover animation, presses, dragging and the system menu. Tests drive the mouse and
 * keyboard through session.driver, advance its clock to space clicks and let animations run, and
 * call Settle before checking. Points are given relative to the window and turned into screen
 * points with At. Where a test changes data->SkinObjects or the border icons, SetSkinData rebuilds
 * the objects from the records. A HoverIndex or PressedIndex of -1 means no object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "skin/menu/skin_popup_menu.h"
#include "tests/skin/skinned_form.h"

namespace kx {
namespace {

using SkinFrameTest = SkinnedFormTest;

// The skin's borders are 5 at the left, 30 at the top, and 813-5-803 = 5 at the right and
// 634-30-599 = 5 at the bottom.
TEST_F(SkinFrameTest, TheClientAreaLiesInsideTheSkinsBorders) {
  ASSERT_TRUE(frame->SkinUsable());
  EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 803, 599}));
  EXPECT_EQ(form->ClientToScreen({0, 0}), At({5, 30}));
  EXPECT_EQ(frame->Geometry().Client(), (TRect{5, 30, 808, 629}));
}

TEST_F(SkinFrameTest, TheStoredSkinGivesSixObjectsPlacedWithTheWindow) {
  std::vector<std::string> names;
  // Objects come in the frame's list order, which the expected names check too.
  for (const auto& o : frame->Objects()) names.push_back(o->IDName);
  EXPECT_EQ(names, (std::vector<std::string>{"caption", "closeanimate", "maxanimate", "minanimate",
                                             "rollupanimate", "sysmenuanimate"}));
  // The caption grows with the width, the right-hand buttons move with it.
  int dW = 813 - data->Picture.Width();
  EXPECT_EQ(Object("caption").ObjectRect, (TRect{58, 2, 131 + dW, 28}));
  EXPECT_EQ(Object("closeanimate").ObjectRect, Object("closeanimate").SkinRect.Offset(dW, 0));
  // The system menu button keeps its place in the skin picture at any width.
  EXPECT_EQ(Object("sysmenuanimate").ObjectRect, Object("sysmenuanimate").SkinRect);
}

TEST_F(SkinFrameTest, TheSizeLimitsComeFromThePicture) {
  MINMAXINFO info{};
  // The message is sent straight to the window, so the check reads the frame's own answer to the
  // size query.
  SendMessage(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize, (TPoint{217, 35}));
  EXPECT_EQ(frame->MinimumSize(), (TSize{217, 35}));
}

TEST_F(SkinFrameTest, TheTopCornersAreRoundedByTheMaskAtEverySize) {
  // Screen (5,5) lies outside the window at (100,50), so it gives the desktop colour.
  TColor desktop = session.driver.ScreenPixel({5, 5});
  for (TSize size : {TSize{813, 634}, TSize{400, 300}, TSize{1000, 700}}) {
    // At each size the top corner pixels show the desktop, while the middle of the top and bottom
    // rows belong to the window.
    form->SetBounds(100, 50, size.cx, size.cy);
    Settle();
    EXPECT_EQ(session.driver.ScreenPixel(At({0, 0})), desktop) << size.cx;
    EXPECT_EQ(session.driver.ScreenPixel(At({size.cx - 1, 0})), desktop) << size.cx;
    EXPECT_NE(session.driver.ScreenPixel(At({size.cx / 2, 1})), desktop) << size.cx;
    EXPECT_NE(session.driver.ScreenPixel(At({size.cx / 2, size.cy - 2})), desktop) << size.cx;
  }
}

TEST_F(SkinFrameTest, DisabledButtonsKeepTheirFirstImageAndIgnoreTheMouse) {
  for (const char* name : {"maxanimate", "rollupanimate"}) {
    TksActiveSkinObject& o = Object(name);
    EXPECT_FALSE(o.Enabled) << name;
    EXPECT_TRUE(o.Visible) << name;
    TPoint inside{o.ObjectRect.Left + 5, o.ObjectRect.Top + 5};
    // Sampled five pixels inside the object, before hover and click, to compare with the pixel
    // afterwards.
    TColor before = Pixel(inside);
    session.driver.MoveTo(Middle(o));
    session.driver.Advance(300);
    session.driver.Click(Middle(o));
    session.driver.Advance(300);
    Settle();
    EXPECT_EQ(Pixel(inside), before) << name;
    // An unchanged rectangle shows the click maximized or rolled up nothing.
    EXPECT_EQ(WindowRect(), (TRect{100, 50, 913, 684})) << name;
  }
}

TEST_F(SkinFrameTest, HoveringTheCloseButtonPlaysItsFramesAndLeavingPlaysThemBack) {
  auto& close = dynamic_cast<TksSkinAnimateObject&>(Object("closeanimate"));
  // The frames seen every 25 ms, and when each new one appeared.
  auto watch = [&](int ms) {
    std::vector<std::pair<int, int>> changes;
    int last = close.CurrentFrame();
    for (int t = 25; t <= ms; t += 25) {
      session.driver.Advance(25);
      if (close.CurrentFrame() != last) changes.emplace_back(last = close.CurrentFrame(), t);
    }
    return changes;
  };
  session.driver.MoveTo(Middle(close));
  auto forwards = watch(400);
  // Hovering plays frames 2 to 5 from the resting frame 1, one step every 50 ms.
  ASSERT_EQ(forwards.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(forwards[i].first, static_cast<int>(i) + 2);
    if (i > 0) {
      EXPECT_EQ(forwards[i].second - forwards[i - 1].second, 50);
    }
  }
  session.driver.MoveTo(At({400, 300}));
  // Leaving plays the same steps in reverse, from 4 down to 1.
  auto backwards = watch(400);
  ASSERT_EQ(backwards.size(), 4u);
  EXPECT_EQ(backwards.front().first, 4);
  EXPECT_EQ(backwards.back().first, 1);
}

TEST_F(SkinFrameTest, NothingAnimatesWhileTheWindowIsInactive) {
  // A second shown form takes activation away from the skinned window.
  TForm* other = new TForm(nullptr);
  other->SetBounds(1000, 700, 200, 100);
  other->Show();
  Settle();
  ASSERT_FALSE(frame->WindowActive());
  auto& close = dynamic_cast<TksSkinAnimateObject&>(Object("closeanimate"));
  session.driver.MoveTo(Middle(close));
  session.driver.Advance(300);
  EXPECT_EQ(close.CurrentFrame(), 1);
  EXPECT_EQ(frame->HoverIndex(), -1);
  // Deleted by the test because it was created without an owner.
  delete other;
}

TEST_F(SkinFrameTest, PressingCloseShowsTheLastFrameAndReleasingOutsideOnlyBringsItUp) {
  auto& close = dynamic_cast<TksSkinAnimateObject&>(Object("closeanimate"));
  session.driver.MoveTo(Middle(close));
  session.driver.Advance(100);
  // The press comes 100 ms after the move, while hovering is still playing, yet the pressed button
  // jumps to frame 5.
  session.driver.Press();
  Settle();
  EXPECT_TRUE(close.Down());
  EXPECT_EQ(close.CurrentFrame(), 5);
  // Releasing away from the button cancels it: the window stays open.
  session.driver.MoveTo(At({400, 300}));
  session.driver.Release();
  session.driver.Advance(400);
  Settle();
  EXPECT_FALSE(close.Down());
  EXPECT_TRUE(IsWindow(Window()));
  // Released over it, it closes the window.
  session.driver.MoveTo(Middle(close));
  session.driver.Advance(100);
  session.driver.Press();
  session.driver.Release();
  Settle();
  // The fixture's form is the main window, so closing it ends the program.
  EXPECT_TRUE(app.Terminated());  // the main window's close ends the program
}

TEST_F(SkinFrameTest, TheCaptionMovesTheWindowAndTheRestOfTheFrameDoesNot) {
  // A 40-by-30 drag from the caption moves the window from (100,50) to (140,80).
  session.driver.Drag(At({300, 12}), At({340, 42}));
  Settle();
  EXPECT_EQ(WindowRect().TopLeft(), (TPoint{140, 80}));
  // A second's wait keeps the next press from pairing with the drag's release.
  session.driver.Advance(1000);
  session.driver.Drag(At({2, 300}), At({60, 330}));  // the left border: not sizeable
  Settle();
  EXPECT_EQ(WindowRect(), (TRect{140, 80, 953, 714}));
  // Hit tests are sent straight to the window: the caption row answers HTCAPTION, the inside
  // HTCLIENT.
  EXPECT_EQ(SendMessage(Window(), WM_NCHITTEST, 0, LParamFromPoint(At({300, 12}))), HTCAPTION);
  EXPECT_EQ(SendMessage(Window(), WM_NCHITTEST, 0, LParamFromPoint(At({300, 300}))), HTCLIENT);
}

TEST_F(SkinFrameTest, DoubleClickingTheCaptionChangesNothing) {
  session.driver.DoubleClick(At({300, 12}));
  Settle();
  EXPECT_EQ(WindowRect(), (TRect{100, 50, 913, 684}));
  // Neither the window state nor the roll-up changed.
  EXPECT_EQ(frame->WindowState(), TksWindowState::wsNormal);
  EXPECT_FALSE(frame->RolledUp());
}

TEST_F(SkinFrameTest, TheSystemMenuOpensBelowItsButtonAndWithAltSpace) {
  // Gathers the captions of every open popup's items in order.
  auto items = [this] {
    std::vector<std::string> captions;
    for (const auto& popup : frame->SkinMenu().Popups())
      for (const auto& item : popup->Items()) captions.push_back(item->Item().Caption);
    return captions;
  };
  const std::vector<std::string> expected{"Mi&nimize", "-", "&Close"};
  TksActiveSkinObject& button = Object("sysmenuanimate");
  session.driver.MoveTo(Middle(button));
  session.driver.Advance(100);
  session.driver.Press();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  EXPECT_EQ(items(), expected);
  HWND popup = frame->SkinMenu().Popups().front()->Handle();
  // The menu's top-left sits at the button's left edge and bottom edge, in window coordinates.
  EXPECT_EQ(GetWindowRect(popup).TopLeft(), At({button.ObjectRect.Left, button.ObjectRect.Bottom}));
  session.driver.Release();
  session.driver.PressKey(VK_ESCAPE);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_FALSE(frame->InMenuMode());
  // Alt+Space opens the same menu from the keyboard.
  session.driver.PressKey(VK_SPACE, TestDriver::Alt);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  EXPECT_EQ(items(), expected);
  // Choosing "Close" by its accelerator closes the window after the menu.
  session.driver.PressKey('C');
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(SkinFrameTest, ARightClickOnTheCaptionOpensTheSystemMenuAtTheCursor) {
  session.driver.Click(At({300, 12}), 1);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  EXPECT_EQ(GetWindowRect(frame->SkinMenu().Popups().front()->Handle()).TopLeft(), At({300, 12}));
}

TEST_F(SkinFrameTest, ANarrowCaptionEndsInAnEllipsis) {
  // A caption far longer than a 300-wide window's caption bar can hold.
  form->SetCaption("A caption far too long to fit the caption bar of this small window");
  form->SetBounds(100, 50, 300, 200);
  Settle();
  TksActiveSkinObject& caption = Object("caption");
  // The text ends before the caption's right end: the ellipsis kept it inside.
  int right = caption.ObjectRect.Right - 1;
  // Sampled six pixels left of the right end; white there would mean the text ran to the end.
  TColor bar = Pixel({right - 6, caption.ObjectRect.Top + 6});
  int textPixels = 0;
  for (int x = caption.ObjectRect.Left; x < right; ++x) {
    TColor c = Pixel({x, caption.ObjectRect.Top + caption.ObjectRect.Height() / 2});
    // The caption text is white, so white pixels along the middle row count text.
    if (c == 0xFFFFFF) ++textPixels;
  }
  EXPECT_GT(textPixels, 10);
  EXPECT_NE(bar, 0xFFFFFFu);
}

TEST_F(SkinFrameTest, TheSystemMenuButtonStaysHighlightedAfterItsMenuCloses) {
  auto& button = dynamic_cast<TksSkinAnimateObject&>(Object("sysmenuanimate"));
  session.driver.MoveTo(Middle(button));
  session.driver.Advance(400);
  // 400 ms of hover plays the button to its last frame, 5.
  ASSERT_EQ(button.CurrentFrame(), 5);
  session.driver.Press();
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  session.driver.Release();
  session.driver.PressKey(VK_ESCAPE);
  Settle();
  ASSERT_FALSE(frame->SkinMenu().Visible());
  std::vector<int> frames;
  // Sixteen steps of 25 ms watch 400 ms, long enough for a whole play-back.
  for (int t = 0; t < 16; ++t) {
    session.driver.Advance(25);
    frames.push_back(button.CurrentFrame());
  }
  EXPECT_EQ(frames, std::vector<int>(16, 5));
  // Leaving it plays the highlight back.
  session.driver.MoveTo(At({400, 300}));
  session.driver.Advance(400);
  EXPECT_EQ(button.CurrentFrame(), 1);
}

// New border icons put the default command buttons in place of the skin's objects;
// the next skin change brings the skin's objects back.
TEST_F(SkinFrameTest, SettingBorderIconsPutsTheDefaultButtonsInPlaceUntilTheNextSkinChange) {
  // The names of the frame's objects in list order.
  auto names = [this] {
    std::vector<std::string> list;
    for (const auto& o : frame->Objects()) list.push_back(o->IDName);
    return list;
  };
  const std::vector<std::string> skinObjects = names();
  frame->SetBorderIcons(biSystemMenu | biMaximize);
  Settle();
  EXPECT_EQ(names(), (std::vector<std::string>{"closebutton", "maxbutton", "minbutton",
                                               "rollupbutton", "traybutton", "sysmenubutton"}));
  std::vector<bool> enabled;
  for (const auto& o : frame->Objects()) enabled.push_back(o->Enabled);
  // Close, maximize and system menu match the given icons and are on; minimize, roll-up and tray
  // are off.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, true}));
  // The close button stands at the right end of the plain frame's caption line,
  // its glyph drawn over the skin's caption bar.
  TksActiveSkinObject& close = Object("closebutton");
  // The close button is 19 square, 3 pixels in from the right edge and top: (791,3)-(810,22).
  EXPECT_EQ(close.ObjectRect, (TRect{813 - 3 - 19, 3, 813 - 3, 22}));
  // The glyph area is the button less 5 pixels on each side; it must hold caption-text pixels.
  const TRect glyph{close.ObjectRect.Left + 5, close.ObjectRect.Top + 5, close.ObjectRect.Right - 5,
                    close.ObjectRect.Bottom - 5};
  int glyphPixels = 0;
  for (int y = glyph.Top; y < glyph.Bottom; ++y)
    for (int x = glyph.Left; x < glyph.Right; ++x)
      glyphPixels += Pixel({x, y}) == ColorToRGB(clCaptionText) ? 1 : 0;
  EXPECT_GT(glyphPixels, 8);
  // A skin change brings the skin's objects back.
  frame->SetSkinData(data);
  Settle();
  EXPECT_EQ(names(), skinObjects);
  EXPECT_TRUE(Object("maxanimate").Enabled) << "the button rules follow the icons";
  // New icons again replace the skin's objects with default buttons, so a close button exists to
  // press.
  frame->SetBorderIcons(biSystemMenu | biMinimize);
  Settle();
  ASSERT_NE(frame->FindObject("closebutton"), nullptr);
  session.driver.MoveTo(Middle(Object("closebutton")));
  session.driver.Advance(100);
  session.driver.Press();
  session.driver.Release();
  Settle();
  EXPECT_TRUE(app.Terminated());
}

TEST_F(SkinFrameTest, AltSpaceWithoutASkinOpensTheSystemMenuBelowTheCaption) {
  // The border icons are set after the skin is removed so the plain frame gets its default
  // buttons.
  frame->SetSkinData(nullptr);
  frame->SetBorderIcons(biSystemMenu | biMinimize);  // the plain frame's default buttons
  Settle();
  ASSERT_NE(frame->FindObject("sysmenubutton"), nullptr);
  session.driver.PressKey(VK_SPACE, TestDriver::Alt);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  EXPECT_EQ(GetWindowRect(frame->SkinMenu().Popups().front()->Handle()).TopLeft(),
            form->ClientToScreen({0, 0}));
  // The plain frame's client area starts under a 3-pixel border and a 19-pixel caption line.
  EXPECT_EQ(form->ClientToScreen({0, 0}), At({3, 3 + 19}));
}

TEST_F(SkinFrameTest, AQuickSecondRightClickOnTheCaptionClosesTheSystemMenu) {
  session.driver.Click(At({300, 12}), 1);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // The second right click comes with no clock advance, so it pairs with the first.
  session.driver.Click(At({300, 12}), 1);  // within the double-click time: a double click
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_FALSE(frame->InMenuMode());
  // A slow second right click is a right click of its own: the menu opens again at the cursor.
  session.driver.Advance(1000);
  session.driver.Click(At({300, 12}), 1);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  session.driver.Advance(1000);
  // (250,14) is left of the open menu, which starts at 300, so the click is on the caption, not
  // the menu.
  session.driver.Click(At({250, 14}), 1);  // beside the open menu, which lies right of 300
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  EXPECT_EQ(GetWindowRect(frame->SkinMenu().Popups().front()->Handle()).TopLeft(), At({250, 14}));
}

TEST_F(SkinFrameTest, ACaptionPressEndsWithItsUpEventAndGivesTheMouseBack) {
  // A plain button lying inside the caption bar, before the caption in the list.
  auto record = std::make_unique<TksDataSkinButton>("inner");
  record->SkinRect = {150, 5, 160, 15};
  data->SkinObjects.insert(data->SkinObjects.begin(), std::move(record));
  frame->SetSkinData(data);
  Settle();
  std::vector<std::string> events;
  // The handlers record each event with the object's name, in the order they fire.
  frame->OnMouseDownEvent = [&](TObject*, const std::string& n) { events.push_back("down:" + n); };
  frame->OnMouseUpEvent = [&](TObject*, const std::string& n) { events.push_back("up:" + n); };
  session.driver.MoveTo(At({300, 12}));
  session.driver.Advance(100);
  session.driver.Click(At({300, 12}));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"down:caption", "up:caption"}));
  events.clear();
  session.driver.Advance(1000);
  session.driver.MoveTo(Middle(Object("inner")));
  session.driver.Advance(100);
  session.driver.Click(Middle(Object("inner")));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"down:inner", "up:inner"}));
  // After both clicks no window holds the mouse and no object counts as pressed.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(frame->PressedIndex(), -1);
  // The form hears the mouse again: a press in its client area reaches it.
  int downs = 0;
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  session.driver.Advance(1000);
  session.driver.Click(At({400, 300}));
  Settle();
  EXPECT_EQ(downs, 1);
  // The handlers capture this test's locals, so they are cleared before the test ends.
  frame->OnMouseDownEvent = nullptr;
  frame->OnMouseUpEvent = nullptr;
}

TEST_F(SkinFrameTest, AButtonWorksAtTheFirstClickAfterTheCaptionWasClickedOrDragged) {
  // A click on the caption first, to check the next button click still presses.
  session.driver.Click(At({300, 12}));
  Settle();
  TksActiveSkinObject& sys = Object("sysmenuanimate");
  session.driver.MoveTo(Middle(sys));
  session.driver.Advance(100);
  session.driver.Click(Middle(sys));
  Settle();
  EXPECT_TRUE(frame->SkinMenu().Visible()) << "the first click after a caption click";
  session.driver.PressKey(VK_ESCAPE);
  Settle();
  session.driver.Drag(At({300, 12}), At({340, 42}));
  Settle();
  // The drag must have moved the window before the close button is tried.
  ASSERT_EQ(WindowRect().TopLeft(), (TPoint{140, 80}));
  TksActiveSkinObject& close = Object("closeanimate");
  session.driver.MoveTo(Middle(close));
  session.driver.Advance(100);
  session.driver.Click(Middle(close));
  Settle();
  EXPECT_TRUE(app.Terminated()) << "the first click after a caption drag";
}

// Where the platform's move loop runs inside the press, the press that started it
// presses nothing once the loop is over; the next press is a press again.
TEST_F(SkinFrameTest, APressWhoseMoveLoopEndedInsideItPressesNoObject) {
  TForm* other = nullptr;
  app.CreateForm(other);
  other->BorderStyle = TFormBorderStyle::bsSingle;
  other->SetBounds(300, 200, 600, 400);
  // The form's own handler, kept so the replacement can pass on every other message.
  const TWndMethod own = other->WindowProc;
  // A caption press sends enter and exit of the move loop at once and returns, so the loop ends
  // inside the press.
  other->WindowProc = [own, other](TMessage& m) {
    if (m.Msg == WM_NCLBUTTONDOWN && m.WParam == HTCAPTION) {
      SendMessage(other->Handle(), WM_ENTERSIZEMOVE);
      SendMessage(other->Handle(), WM_EXITSIZEMOVE);
      return;
    }
    own(m);
  };
  auto* otherFrame = new TksSkinFrame(other);
  // Icons are set before the skin, so SetSkinData then builds the skin's objects, including
  // sysmenuanimate.
  otherFrame->SetBorderIcons(biSystemMenu | biMinimize);
  otherFrame->SetSkinData(data);
  other->Show();
  Settle();
  std::vector<std::string> downs;
  otherFrame->OnMouseDownEvent = [&](TObject*, const std::string& name) { downs.push_back(name); };
  // The new window's screen origin turns window points into screen points.
  const TPoint origin = GetWindowRect(other->Handle()).TopLeft();
  session.driver.Click(origin + TPoint{300, 12});
  Settle();
  // The caption press whose move loop already ended reports no object pressed.
  EXPECT_TRUE(downs.empty());
  const TRect sys = otherFrame->FindObject("sysmenuanimate")->ObjectRect;
  const TPoint middle = origin + TPoint{sys.Left + sys.Width() / 2, sys.Top + sys.Height() / 2};
  session.driver.MoveTo(middle);
  session.driver.Advance(100);
  session.driver.Click(middle);
  Settle();
  // The next press is reported and opens the system menu.
  EXPECT_EQ(downs, (std::vector<std::string>{"sysmenuanimate"}));
  EXPECT_TRUE(otherFrame->SkinMenu().Visible());
}

TEST_F(SkinFrameTest, AButtonHeldDownUnderTheMouseStaysHoveredAndItsUpEventFires) {
  std::vector<std::string> events;
  frame->OnMouseDownEvent = [&](TObject*, const std::string& n) { events.push_back("down:" + n); };
  frame->OnMouseUpEvent = [&](TObject*, const std::string& n) { events.push_back("up:" + n); };
  frame->OnMouseLeaveEvent = [&](TObject*, const std::string& n) {
    events.push_back("leave:" + n);
  };
  TksActiveSkinObject& min = Object("minanimate");
  session.driver.MoveTo(Middle(min));
  session.driver.Advance(100);
  session.driver.Press();
  // Held down 200 ms under the mouse, to check the hover is not lost while pressed.
  session.driver.Advance(200);
  Settle();
  EXPECT_TRUE(min.MouseIn);
  // The held button is both the hovered and the pressed object.
  EXPECT_EQ(frame->HoverIndex(), frame->PressedIndex());
  session.driver.Release();
  Settle();
  // (The minimize that follows takes the mouse off it.)
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
            (std::vector<std::string>{"down:minanimate", "up:minanimate"}));
}

TEST_F(SkinFrameTest, APlainButtonHeldDownUnderTheMouseKeepsItsDownImage) {
  // Finds the maximize record to lend its pictures to a plain button.
  const TksDataSkinAnimate* max = nullptr;
  for (const auto& r : data->SkinObjects)
    if (r->IDName == "maxanimate") max = dynamic_cast<const TksDataSkinAnimate*>(r.get());
  ASSERT_NE(max, nullptr);
  auto record = std::make_unique<TksDataSkinButton>("plainbutton");
  record->SkinRect = max->SkinRect;
  record->ActivePictureIndex = max->ActivePictureIndex;
  // The plain button's down image is the maximize record's down picture.
  record->DownRect = max->DownSkinRect;
  // Inserted first in the list, ahead of the skin's objects.
  data->SkinObjects.insert(data->SkinObjects.begin(), std::move(record));
  frame->SetSkinData(data);
  Settle();
  TksActiveSkinObject& button = Object("plainbutton");
  const TBitmap* picture = data->ActivePicture(max->ActivePictureIndex);
  ASSERT_NE(picture, nullptr);
  // A point where the down image differs from the normal one.
  TPoint probe{-1, -1};
  // Scans row by row until a point differs between down and normal images; a found probe ends both
  // loops.
  for (int y = 0; y < button.SkinRect.Height() && probe.X < 0; ++y)
    for (int x = 0; x < button.SkinRect.Width() && probe.X < 0; ++x)
      if (picture->ColorAt(max->DownSkinRect.Left + x, max->DownSkinRect.Top + y) !=
          data->Picture.ColorAt(button.SkinRect.Left + x, button.SkinRect.Top + y))
        probe = {x, y};
  ASSERT_GE(probe.X, 0);
  const TColor down =
      picture->ColorAt(max->DownSkinRect.Left + probe.X, max->DownSkinRect.Top + probe.Y);
  // The probe point in window coordinates, where the down image can be told apart.
  const TPoint at{button.ObjectRect.Left + probe.X, button.ObjectRect.Top + probe.Y};
  session.driver.MoveTo(Middle(button));
  session.driver.Advance(100);
  session.driver.Press();
  Settle();
  EXPECT_EQ(Pixel(at), down);
  session.driver.Advance(200);
  Settle();
  EXPECT_EQ(Pixel(at), down) << "held for 200 ms";
  session.driver.Release();
  Settle();
}

TEST_F(SkinFrameTest, AClickOnTheSystemMenuButtonWhileItsMenuIsOpenClosesIt) {
  auto& sys = dynamic_cast<TksSkinAnimateObject&>(Object("sysmenuanimate"));
  session.driver.MoveTo(Middle(sys));
  session.driver.Advance(100);
  session.driver.Click(Middle(sys));
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // A second's wait, so the next click is not paired with the first.
  session.driver.Advance(1000);  // not a double click
  session.driver.Click(Middle(sys));
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_FALSE(frame->InMenuMode());
  // Closing the menu this way leaves the button up as well.
  EXPECT_FALSE(sys.Down());
  session.driver.Advance(1000);
  session.driver.Click(Middle(sys));
  Settle();
  EXPECT_TRUE(frame->SkinMenu().Visible()) << "the third click opens it again";
  session.driver.PressKey(VK_ESCAPE);
  Settle();
  // Another menu open: the button closes it and opens the system menu.
  auto* menu = new TksSkinPopupMenu(form);
  auto* item = new TMenuItem(menu);
  item->Caption = "&One";
  menu->Items().Add(item);
  // A separate skinned popup menu, opened at (400,300) while the system menu is closed.
  menu->Popup(400, 300);
  Settle();
  // The frame's SkinMenu reports this other menu as visible.
  ASSERT_TRUE(frame->SkinMenu().Visible());
  session.driver.Advance(1000);
  session.driver.Click(Middle(sys));
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // The last item of the open menu is "&Close", so the system menu replaced the other one.
  EXPECT_EQ(frame->SkinMenu().Popups().front()->Items().back()->Item().Caption, "&Close");
}

TEST_F(SkinFrameTest, ASkinChangeWhileTheButtonsMenuIsOpenForgetsTheOldButton) {
  TksActiveSkinObject& sys = Object("sysmenuanimate");
  session.driver.MoveTo(Middle(sys));
  session.driver.Advance(100);
  session.driver.Click(Middle(sys));
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  // Rebuilding the objects while the menu is open drops the object that opened it.
  frame->SetSkinData(data);  // new objects; the button that opened the menu is gone
  Settle();
  session.driver.PressKey(VK_ESCAPE);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_FALSE(frame->InMenuMode());
}

TEST_F(SkinFrameTest, OnlyTheDefaultCaptionShowsTheWindowsCaption) {
  TksDataSkinCaption* first = nullptr;
  // Takes the first caption record in the list.
  for (const auto& r : data->SkinObjects)
    if (auto* c = dynamic_cast<TksDataSkinCaption*>(r.get()); c && !first) first = c;
  ASSERT_NE(first, nullptr);
  // A copy of it with a green font, appended after it so it lies over it.
  auto second = std::make_unique<TksDataSkinCaption>("secondcaption");
  second->SkinRect = first->SkinRect;
  second->ActiveSkinRect = first->ActiveSkinRect;
  second->ActivePictureIndex = first->ActivePictureIndex;
  second->TextRect = first->TextRect;
  second->Font = first->Font;
  second->Font.Color = 0x00FF00;
  second->ActiveFontColor = 0x00FF00;
  data->SkinObjects.push_back(std::move(second));
  // The pixels of a colour in what a caption object draws (the second lies over the first).
  auto count = [this](const char* name, TColor color) {
    TksActiveSkinObject& caption = Object(name);
    TBitmap image(WindowRect().Width(), WindowRect().Height());
    caption.Draw(image.Canvas(), true);
    int n = 0;
    for (int y = caption.ObjectRect.Top; y < caption.ObjectRect.Bottom; ++y)
      for (int x = caption.ObjectRect.Left; x < caption.ObjectRect.Right; ++x)
        n += image.ColorAt(x, y) == color;
    return n;
  };
  for (bool flagged : {true, false}) {
    // With or without the flag on the first caption, only it shows the window's caption.
    first->DefaultCaption = flagged;  // unflagged, the first caption takes the flag
    frame->SetSkinData(data);
    Settle();
    ASSERT_TRUE(Object("caption").Active());
    // No green text: the second caption draws no window caption.
    EXPECT_EQ(count("secondcaption", 0x00FF00), 0) << flagged;
    EXPECT_GT(count("caption", first->ActiveFontColor), 10) << flagged;
  }
}

TEST_F(SkinFrameTest, HideCaptionButtonsDisablesTheCommandButtonsOnly) {
  // A plain button record, inserted first, to show that hiding reaches the command buttons only.
  auto record = std::make_unique<TksDataSkinButton>("plainbutton");
  record->SkinRect = {150, 5, 160, 15};
  data->SkinObjects.insert(data->SkinObjects.begin(), std::move(record));
  frame->HideCaptionButtons = true;
  frame->SetSkinData(data);
  Settle();
  for (const auto& o : frame->Objects()) {
    // Captions and the plain button are not command buttons and are skipped.
    if (o->IsCaption() || o->IDName == "plainbutton") continue;
    EXPECT_FALSE(o->Enabled) << o->IDName;
    EXPECT_TRUE(o->Visible) << o->IDName;
  }
  EXPECT_TRUE(Object("plainbutton").Enabled);
  session.driver.MoveTo(Middle(Object("closeanimate")));
  session.driver.Advance(200);
  // A disabled command button does not take the hover.
  EXPECT_EQ(frame->HoverIndex(), -1);
  session.driver.MoveTo(Middle(Object("plainbutton")));
  session.driver.Advance(200);
  EXPECT_TRUE(Object("plainbutton").MouseIn);
}

TEST_F(SkinFrameTest, WithoutASkinTheFrameIsPlain) {
  frame->SetSkinData(nullptr);
  Settle();
  EXPECT_FALSE(frame->SkinUsable());
  EXPECT_EQ(form->ClientToScreen({0, 0}), At({3, 3 + 19}));
  // The plain frame leaves a 3-pixel border on each side and a 19-pixel caption line: 807 by 609.
  EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 813 - 6, 634 - 6 - 19}));
}

}  // namespace
}  // namespace kx
