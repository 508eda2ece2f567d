// Text as assistive technology reads it: the real edit of each keystroke in
// the order readers expect, selection changes, labels with read-only text
// whose characters are found where the label draws them, attributes from the
// control's font and colours, and the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/edit.h"
#include "platform/forms/forms.h"
#include "platform/forms/label.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/test_driver.h"
#include "tests/gfx/changed_pixels.h"

namespace kx {
namespace {

using M = TestDriver::Modifier;

TEST(SmallestTextEditTest, FindsTheChangedRangeBetweenTheCommonStartAndEnd) {
  EXPECT_EQ(SmallestTextEdit("", "demo", 4), (TextEdit{0, 0, 4}));
  EXPECT_EQ(SmallestTextEdit("abc", "abXc", 3), (TextEdit{2, 0, 1}));
  EXPECT_EQ(SmallestTextEdit("abc", "ac", 1), (TextEdit{1, 1, 0}));
  EXPECT_EQ(SmallestTextEdit("abcd", "aXYd", 3), (TextEdit{1, 2, 2}));
  EXPECT_EQ(SmallestTextEdit("same", "same", 2), (TextEdit{4, 0, 0}));
  EXPECT_EQ(SmallestTextEdit("old", "new", 3), (TextEdit{0, 3, 3}));
  // Characters, not bytes: the two-byte and four-byte ones count one each.
  EXPECT_EQ(SmallestTextEdit("gr\xc3\xbcn", "gr\xc3\xb6n", 3), (TextEdit{2, 1, 1}));
  EXPECT_EQ(SmallestTextEdit("a\xf0\x9f\x98\x80z", "az", 1), (TextEdit{1, 1, 0}));
  // Replacing a character by one sharing its first byte is a replacement.
  EXPECT_EQ(SmallestTextEdit("\xc3\xa4", "\xc3\xb6", 1), (TextEdit{0, 1, 1}));
}

TEST(SmallestTextEditTest, TheCaretPlacesAnEditInsideARunOfEqualCharacters) {
  EXPECT_EQ(SmallestTextEdit("aa", "aaa", 2), (TextEdit{1, 0, 1}));  // typed between
  EXPECT_EQ(SmallestTextEdit("aa", "aaa", 1), (TextEdit{0, 0, 1}));  // typed at the start
  EXPECT_EQ(SmallestTextEdit("aa", "aaa", 3), (TextEdit{2, 0, 1}));
  EXPECT_EQ(SmallestTextEdit("xaaay", "xaay", 2), (TextEdit{2, 1, 0}));
  EXPECT_EQ(SmallestTextEdit("xaaay", "xaay", 1), (TextEdit{1, 1, 0}));
  // A caret outside the run cannot move the edit out of it.
  EXPECT_EQ(SmallestTextEdit("xaaay", "xaay", 0), (TextEdit{1, 1, 0}));
  EXPECT_EQ(SmallestTextEdit("abab", "ababab", 0), (TextEdit{0, 0, 2}));
  EXPECT_EQ(SmallestTextEdit("abab", "ababab", 6), (TextEdit{4, 0, 2}));
}

// The text notifications of one object, in order, as short words:
// "change@1-'b'+0" (at 1, "b" removed, nothing inserted), "selection", "caret@1".
class TextEventLog : public AccessibleObserver {
 public:
  explicit TextEventLog(AccessiblePtr source) : m_source(std::move(source)) {
    Screen().Accessibility().Subscribe(this);
  }
  ~TextEventLog() override { Screen().Accessibility().Unsubscribe(this); }
  TextEventLog(const TextEventLog&) = delete;
  TextEventLog& operator=(const TextEventLog&) = delete;
  void Notify(const AccessibleEvent& e) override {
    if (e.Source != m_source) return;
    switch (e.Kind) {
      case AccessibleEventKind::TextChanged:
        m_events.push_back("change@" + std::to_string(e.Offset) + "-'" + e.RemovedText + "'+" +
                           std::to_string(e.Inserted));
        EXPECT_EQ(e.Removed, static_cast<int>(e.RemovedText.size()));  // ASCII in these tests
        break;
      case AccessibleEventKind::TextSelectionChanged:
        m_events.push_back("selection");
        break;
      case AccessibleEventKind::CaretMoved:
        m_events.push_back("caret@" + std::to_string(e.Offset));
        break;
      default:
        break;
    }
  }
  // The words since the last call, joined by "; ".
  std::string Take() {
    std::string joined;
    for (const std::string& word : m_events) joined += (joined.empty() ? "" : "; ") + word;
    m_events.clear();
    return joined;
  }

 private:
  AccessiblePtr m_source;
  std::vector<std::string> m_events;
};

class TextAccessibleTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  TEdit* edit = new TEdit(form);
  TEdit* other = new TEdit(form);
  ~TextAccessibleTest() override { delete form; }
  void SetUp() override {
    form->BorderStyle = TFormBorderStyle::bsNone;
    form->SetBounds(100, 100, 300, 120);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 200, 21);
    other->SetParent(form);
    other->SetBounds(10, 50, 200, 21);
    form->Show();
    session.driver.RunUntilIdle();
  }
  TestDriver& d() { return session.driver; }
  void ClickEdit() { d().ClickAt(edit->Handle(), {5, 8}); }
  AccessibleText& Text() { return *edit->GetAccessible()->GetText(); }
  AccessibleEditableText& Editable() { return *edit->GetAccessible()->GetEditableText(); }
};

TEST_F(TextAccessibleTest, EachKeystrokeReportsItsRealEditThenTheCaret) {
  TextEventLog log(edit->GetAccessible());
  ClickEdit();
  log.Take();
  d().TypeText("abc");
  EXPECT_EQ(log.Take(), "change@0-''+1; caret@1; change@1-''+1; caret@2; change@2-''+1; caret@3");
  d().PressKey(VK_LEFT);
  EXPECT_EQ(log.Take(), "caret@2");
  d().PressKey(VK_BACK);
  EXPECT_EQ(log.Take(), "change@1-'b'+0; caret@1");
  d().PressKey(VK_DELETE);  // the caret stays where it is
  EXPECT_EQ(log.Take(), "change@1-'c'+0");
  d().PressKey(VK_LEFT, M::Shift);
  EXPECT_EQ(log.Take(), "selection; caret@0");
  d().TypeText("x");  // typed over the selection: the deletion, then the insertion
  EXPECT_EQ(log.Take(), "change@0-'a'+1; selection; caret@1");
  EXPECT_EQ(edit->Text(), "x");
  d().TypeText("x");
  d().PressKey(VK_LEFT);
  log.Take();
  d().TypeText("x");  // between two equal characters: where the caret was
  EXPECT_EQ(log.Take(), "change@1-''+1; caret@2");
  // The program's own setter reports the edit too, once.
  edit->SetCaption("xyx");
  EXPECT_EQ(log.Take(), "change@1-'x'+1; caret@0");
}

TEST_F(TextAccessibleTest, APasswordReportsAsManyMarksAsItLostNeverItsCharacters) {
  edit->SetPasswordChar('#');
  TextEventLog log(edit->GetAccessible());
  ClickEdit();
  d().TypeText("se");
  log.Take();
  d().PressKey(VK_BACK);
  EXPECT_EQ(log.Take(), "change@1-'*'+0; caret@1");
  d().PressKey(VK_HOME, M::Shift);
  d().TypeText("Q");
  EXPECT_EQ(log.Take(), "selection; caret@0; change@0-'*'+1; selection; caret@1");
}

TEST_F(TextAccessibleTest, SelectingByKeysMouseAndFocusArrivalIsReported) {
  edit->SetCaption("hello");
  TextEventLog log(edit->GetAccessible());
  ClickEdit();  // a click places the caret without selecting
  log.Take();
  d().PressKey(VK_END);
  EXPECT_EQ(log.Take(), "caret@5");
  d().PressKey('A', M::Ctrl);
  EXPECT_EQ(log.Take(), "selection");  // everything, the caret still at the end
  d().PressKey(VK_LEFT, M::Shift);
  EXPECT_EQ(log.Take(), "selection; caret@4");
  d().PressKey(VK_RIGHT);  // the selection goes, the caret at its end
  EXPECT_EQ(log.Take(), "selection");
  d().PressKey(VK_RIGHT);
  EXPECT_EQ(log.Take(), "caret@5");
  d().PressKey(VK_END);  // nothing moves, nothing is said
  EXPECT_EQ(log.Take(), "");
  d().Drag(edit->ClientToScreen({1, 8}), edit->ClientToScreen({150, 8}));
  std::string dragged = log.Take();
  EXPECT_NE(dragged.find("selection"), std::string::npos) << dragged;
  EXPECT_EQ(Text().Selection(), std::make_pair(0, 5));
  // The focus leaves and comes back, not by a click: AutoSelect selects the text.
  other->SetFocus();
  ASSERT_TRUE(other->Focused());
  Text().SetCaretOffset(2);
  log.Take();
  edit->SetFocus();
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(log.Take(), "selection; caret@5");
  EXPECT_EQ(Text().Selection(), std::make_pair(0, 5));
}

TEST_F(TextAccessibleTest, EditsReportNothingWhileNobodyListensAndOnlyNewsAfter) {
  AccessiblePtr object = edit->GetAccessible();
  ClickEdit();
  d().TypeText("before");
  TextEventLog log(object);
  d().TypeText("!");
  EXPECT_EQ(log.Take(), "change@6-''+1; caret@7");
}

TEST_F(TextAccessibleTest, CopyCutAndPasteUseTheProgramsClipboardAsTheKeysDo) {
  edit->SetCaption("hello world");
  Text().SetSelection(2, 4);
  ASSERT_TRUE(Editable().CopyText(0, 5));
  EXPECT_EQ(session.system.GetClipboardUtf8(), "hello");
  EXPECT_EQ(Text().Selection(), std::make_pair(2, 4));  // copying leaves the selection
  EXPECT_FALSE(Editable().CopyText(3, 3));              // nothing to copy
  ASSERT_TRUE(Editable().CutText(5, -1));
  EXPECT_EQ(edit->Text(), "hello");
  EXPECT_EQ(session.system.GetClipboardUtf8(), " world");
  ASSERT_TRUE(Editable().PasteText(0));
  EXPECT_EQ(edit->Text(), " worldhello");
  // Only the first line, as a paste by keys; within MaxLength.
  session.system.SetClipboardUtf8("ab\r\nsecond");
  edit->SetMaxLength(12);
  ASSERT_TRUE(Editable().PasteText(100));
  EXPECT_EQ(edit->Text(), " worldhelloa");
  EXPECT_FALSE(Editable().PasteText(0));  // full
  EXPECT_EQ(edit->Text(), " worldhelloa");
  session.system.SetClipboardUtf8("");
  edit->SetMaxLength(0);
  EXPECT_FALSE(Editable().PasteText(0));

  session.system.SetClipboardUtf8("keep");
  edit->SetReadOnly(true);
  EXPECT_FALSE(Editable().CutText(0, 3));
  EXPECT_FALSE(Editable().PasteText(0));
  EXPECT_EQ(edit->Text(), " worldhelloa");
  EXPECT_TRUE(Editable().CopyText(1, 6));  // reading is allowed
  EXPECT_EQ(session.system.GetClipboardUtf8(), "world");

  edit->SetReadOnly(false);
  edit->SetPasswordChar('*');
  session.system.SetClipboardUtf8("keep");
  EXPECT_FALSE(Editable().CopyText(0, 3));
  EXPECT_FALSE(Editable().CutText(0, 3));
  EXPECT_EQ(edit->Text(), " worldhelloa");
  EXPECT_EQ(session.system.GetClipboardUtf8(), "keep");
  EXPECT_TRUE(Editable().PasteText(0));  // a password may be pasted in
  EXPECT_EQ(edit->Text(), "keep worldhelloa");
}

TEST_F(TextAccessibleTest, AFieldsAttributesComeFromItsFontAndColours) {
  edit->Font().SetName("Liberation Serif");
  edit->Font().SetSize(14);
  edit->Font().SetStyle(TFontStyle::fsItalic + TFontStyle::fsUnderline);
  edit->Font().SetColor(clNavy);
  edit->SetColor(clSilver);
  std::optional<AccessibleTextAttributes> a = Text().Attributes();
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->FamilyName, "Liberation Serif");
  EXPECT_EQ(a->SizePoints, 14);
  EXPECT_EQ(a->Weight, 400);
  EXPECT_TRUE(a->Italic);
  EXPECT_TRUE(a->Underline);
  EXPECT_FALSE(a->StrikeThrough);
  EXPECT_EQ(a->Foreground, 0x800000);
  EXPECT_EQ(a->Background, 0xC0C0C0);
  EXPECT_TRUE(a->Editable);
  EXPECT_FALSE(a->Invisible);
  edit->SetReadOnly(true);
  EXPECT_FALSE(Text().Attributes()->Editable);
  edit->Font().SetHeight(16);  // a cell height of 16 pixels
  EXPECT_EQ(Text().Attributes()->SizePoints, 12);
  // System colours are resolved: the default window colour is not 0.
  edit->SetColor(clWindow);
  EXPECT_EQ(Text().Attributes()->Background, ColorToRGB(clWindow));
  EXPECT_NE(Text().Attributes()->Background, clWindow);
}

TEST_F(TextAccessibleTest, ALabelHasReadOnlyTextAsItIsShown) {
  auto* label = new TCustomLabel(form);
  label->SetParent(form);
  label->SetCaption("&Name: J\xc3\xbcrgen");
  label->Font().SetName("Liberation Sans");
  label->Font().SetSize(12);
  label->Font().SetStyle(TFontStyle::fsBold);
  label->Font().SetColor(clRed);
  label->SetColor(clYellow);
  AccessiblePtr object = label->GetAccessible();
  AccessibleText* text = object->GetText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(object->GetEditableText(), nullptr);
  EXPECT_EQ(text->GetText(0, -1), "Name: J\xc3\xbcrgen");
  EXPECT_EQ(text->CharacterCount(), 12);
  EXPECT_EQ(text->GetText(7, 9), "\xc3\xbcr");
  EXPECT_EQ(text->GetText(-3, 4), "Name");
  EXPECT_EQ(text->GetText(20, 30), "");
  EXPECT_EQ(text->CaretOffset(), -1);
  EXPECT_FALSE(text->SetCaretOffset(1));
  EXPECT_FALSE(text->SetSelection(0, 2));
  EXPECT_EQ(text->Selection(), std::make_pair(0, 0));
  std::optional<AccessibleTextAttributes> a = text->Attributes();
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->FamilyName, "Liberation Sans");
  EXPECT_EQ(a->SizePoints, 12);
  EXPECT_EQ(a->Weight, 700);
  EXPECT_EQ(a->Foreground, 0x0000FF);
  EXPECT_EQ(a->Background, 0x00FFFF);
  EXPECT_FALSE(a->Editable);
  // Without accelerators the ampersand is drawn, so it is read.
  label->SetShowAccelChar(false);
  EXPECT_EQ(text->GetText(0, 5), "&Name");
  label->SetCaption("Count: 2");
  EXPECT_EQ(text->GetText(0, -1), "Count: 2");
  {
    // A new caption is reported as the edit it is.
    TextEventLog log(object);
    label->SetCaption("Count: 12");
    label->SetCaption("Count: 12");  // the same again: nothing
    label->SetCaption("Count: 1");
    EXPECT_EQ(log.Take(), "change@7-''+1; change@8-'2'+0");
  }
  delete label;
  EXPECT_TRUE(object->Defunct());
  EXPECT_EQ(object->GetText(), nullptr);
}

TEST_F(TextAccessibleTest, ShowingTheAcceleratorOrNotIsReportedAsTheChangeOfTheShownText) {
  auto* label = new TCustomLabel(form);
  label->SetParent(form);
  label->SetCaption("&Room");
  AccessiblePtr object = label->GetAccessible();
  TextEventLog log(object);
  label->SetShowAccelChar(false);  // the mark is drawn now
  EXPECT_EQ(log.Take(), "change@0-''+1");
  EXPECT_EQ(object->GetText()->GetText(0, -1), "&Room");
  label->SetShowAccelChar(false);
  EXPECT_EQ(log.Take(), "");
  label->SetShowAccelChar(true);
  EXPECT_EQ(log.Take(), "change@0-'&'+0");
  label->SetCaption("R&&D");
  log.Take();
  label->SetShowAccelChar(false);  // "R&D" becomes "R&&D"
  EXPECT_EQ(log.Take(), "change@2-''+1");
  // Without a mark the label reads the same either way, and nothing is said.
  label->SetCaption("Plain");
  log.Take();
  label->SetShowAccelChar(true);
  label->SetShowAccelChar(false);
  EXPECT_EQ(log.Take(), "");
}

// The bounding box of the dark pixels of an image within r (empty: none).
TRect InkIn(const TBitmap& image, const TRect& r) {
  TRect ink;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      if ((image.ColorAt(x, y) & 0xFF) < 0x80) ink = ink.United(TRect{x, y, x + 1, y + 1});
    }
  }
  return ink;
}

using test::ChangedIn;

// Labels on a white form; their text is black. The digits of the font are
// equally wide, so a caption whose last digit changes keeps its layout and
// only that digit's pixels change.
class LabelExtentsTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  TCustomLabel* label = new TCustomLabel(form);
  ~LabelExtentsTest() override { delete form; }
  void SetUp() override {
    form->BorderStyle = TFormBorderStyle::bsNone;
    form->SetBounds(100, 100, 300, 200);
    form->SetColor(clWhite);
    label->SetParent(form);
    label->SetLeft(10);
    label->SetTop(10);
    form->Show();
  }
  TBitmap Shown() {
    session.driver.RunUntilIdle();
    return session.driver.Screen();
  }
  TRect LabelOnScreen() { return label->GetAccessible()->Extents(); }
  std::vector<TRect> Boxes() {
    AccessibleText* text = label->GetAccessible()->GetText();
    std::vector<TRect> boxes;
    for (int i = 0; i < text->CharacterCount(); ++i) boxes.push_back(text->CharacterExtents(i));
    return boxes;
  }
  // Where the pixels change when the caption's last digit changes from 2 to 7.
  TRect LastDigitPixels(const std::string& head) {
    label->SetCaption(head + "2");
    TBitmap before = Shown();
    label->SetCaption(head + "7");
    return ChangedIn(before, Shown(), LabelOnScreen());
  }
};

TEST_F(LabelExtentsTest, EachCharacterIsWhereTheLabelDrawsItAndTheMarkTakesNoRoom) {
  TRect digit = LastDigitPixels("&Room 1");
  std::vector<TRect> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 7u);  // "Room 17"
  TRect onScreen = LabelOnScreen();
  ASSERT_FALSE(digit.IsEmpty());
  EXPECT_TRUE(boxes[6].Contains(digit)) << boxes[6].Left << "-" << boxes[6].Right;
  // One line from the label's left edge to its right one (AutoSize), each
  // character after the one before, as high as the line.
  EXPECT_EQ(boxes[0].Left, onScreen.Left);
  EXPECT_EQ(boxes[6].Right, onScreen.Right);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].Top, onScreen.Top) << i;
    EXPECT_EQ(boxes[i].Bottom, onScreen.Bottom) << i;
    if (i > 0) {
      EXPECT_EQ(boxes[i].Left, boxes[i - 1].Right) << i;
    }
    EXPECT_FALSE(boxes[i].IsEmpty()) << i;
  }
  TBitmap screen = Shown();
  // The accelerator's underline is under the first character, which reaches
  // lower than the next one.
  int underlined = InkIn(screen, boxes[0]).Bottom;
  EXPECT_GT(underlined, InkIn(screen, boxes[1]).Bottom);
  TRect all = boxes[0].United(boxes[6]);
  EXPECT_TRUE(all.Contains(InkIn(screen, onScreen.Inflated(3, 3))));

  // Drawn as it is, the mark is a character with its own room.
  label->SetShowAccelChar(false);
  screen = Shown();
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 8u);  // "&Room 17"
  EXPECT_EQ(boxes[0].Left, LabelOnScreen().Left);
  EXPECT_FALSE(InkIn(screen, boxes[0]).IsEmpty());
  EXPECT_EQ(boxes[1].Left, boxes[0].Right);
  EXPECT_LT(InkIn(screen, boxes[1]).Bottom, underlined);  // no underline now

  // "&&" draws one ampersand: the shown one has the room.
  label->SetShowAccelChar(true);
  label->SetCaption("R&&D");
  screen = Shown();
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].Left, boxes[0].Right);
  EXPECT_EQ(boxes[2].Right, LabelOnScreen().Right);
  EXPECT_FALSE(InkIn(screen, boxes[1]).IsEmpty());
}

TEST_F(LabelExtentsTest, AlignmentLayoutWrappingAndClippingMoveTheExtentsWithTheText) {
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 200, 60);
  label->SetAlignment(TAlignment::taRightJustify);
  label->SetLayout(TTextLayout::tlBottom);
  TRect digit = LastDigitPixels("Room 1");
  std::vector<TRect> boxes = Boxes();
  TRect onScreen = LabelOnScreen();
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_TRUE(boxes[6].Contains(digit));
  EXPECT_EQ(boxes[6].Right, onScreen.Right);
  EXPECT_EQ(boxes[6].Bottom, onScreen.Bottom);

  label->SetAlignment(TAlignment::taCenter);
  label->SetLayout(TTextLayout::tlCenter);
  digit = LastDigitPixels("Room 1");
  boxes = Boxes();
  EXPECT_TRUE(boxes[6].Contains(digit));
  EXPECT_LE(std::abs((boxes[0].Left - onScreen.Left) - (onScreen.Right - boxes[6].Right)), 1);
  EXPECT_LE(std::abs((boxes[0].Top - onScreen.Top) - (onScreen.Bottom - boxes[6].Bottom)), 1);

  // A blank where the line breaks is not drawn; the next word starts the
  // next line at the left edge.
  label->SetAlignment(TAlignment::taLeftJustify);
  label->SetLayout(TTextLayout::tlTop);
  label->SetWordWrap(true);
  label->SetWidth(60);
  digit = LastDigitPixels("Room 12 Room 1");
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 15u);
  EXPECT_TRUE(boxes[14].Contains(digit));
  EXPECT_TRUE(boxes[7].IsEmpty());
  EXPECT_EQ(boxes[8].Left, LabelOnScreen().Left);
  EXPECT_EQ(boxes[8].Top, boxes[0].Bottom);

  // What lies past the label's edge is not drawn: cut at the edge, or gone.
  label->SetWordWrap(false);
  label->SetCaption("Room 17");
  label->SetWidth(30);
  onScreen = LabelOnScreen();
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_TRUE(boxes[6].IsEmpty());
  int lastShown = -1;
  for (int i = 0; i < 7; ++i) {
    if (boxes[static_cast<std::size_t>(i)].IsEmpty()) continue;
    EXPECT_TRUE(onScreen.Contains(boxes[static_cast<std::size_t>(i)])) << i;
    lastShown = i;
  }
  ASSERT_GE(lastShown, 1);
  EXPECT_EQ(boxes[static_cast<std::size_t>(lastShown)].Right, onScreen.Right);
}

}  // namespace
}  // namespace kx
