/*
 * Pins how skin values and whole skin definitions are read from INI text. ParseSkinRect and
 * ParseSkinPoint keep only the digits of each comma-separated piece and raise EConvertError for an
 * empty or out-of-range piece. The word parsers match exact lowercase words and otherwise give a
 * fixed value. LoadDefinition, fed a TMemIniFile built from a string, fills colours, form info,
 * pictures, areas and control and object records, each record reading the section its entry names.
 */
#include <gtest/gtest.h>

#include "platform/base/exception.h"
#include "skin/data/skin_data.h"

namespace kx {
namespace {

TEST(SkinValues, RectanglesDropEverythingButDigits) {
  // The minus sign is dropped with every other non-digit, so -1 reads as 1.
  EXPECT_EQ(ParseSkinRect("-1,2,3,4"), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(ParseSkinRect(" 10 , 20,30 ,  40 "), (TRect{10, 20, 30, 40}));
  // A fifth piece is ignored.
  EXPECT_EQ(ParseSkinRect("1,2,3,4,5"), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(ParseSkinPoint("90,33"), (TPoint{90, 33}));
}

TEST(SkinValues, AMissingOrEmptyPieceIsAConversionError) {
  // Too few pieces, an empty piece, an empty string, a piece of only '-' and a lone number each
  // leave some piece empty once the non-digits are dropped, and the error quotes that empty text.
  for (const char* bad : {"1,2,3", "1,,3,4", "", "1,2,3,-", "5"}) {
    try {
      ParseSkinRect(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'' is not a valid integer value") << bad;
    }
  }
  try {
    // A piece that overflows int is quoted with its digits.
    ParseSkinRect("1,2,3,99999999999");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'99999999999' is not a valid integer value");
  }
  EXPECT_THROW(ParseSkinPoint("7"), EConvertError);
  // 2147483647, the largest int, still converts.
  EXPECT_EQ(ParseSkinRect("0,0,2147483647,1").Right, 2147483647);
}

TEST(SkinValues, WordsAreMatchedExactly) {
  TFontStyles boldItalic = ParseSkinFontStyle("fsbold,fsitalic");
  EXPECT_TRUE(boldItalic.Has(TFontStyle::fsBold));
  EXPECT_TRUE(boldItalic.Has(TFontStyle::fsItalic));
  EXPECT_FALSE(boldItalic.Has(TFontStyle::fsUnderline));
  // Capitalised words match nothing, so no bits are set.
  EXPECT_EQ(ParseSkinFontStyle("fsBold,fsItalic").Bits(), 0);
  EXPECT_EQ(ParseSkinFontStyle("").Bits(), 0);
  // Brackets and a space as separator still let both words match.
  EXPECT_EQ(ParseSkinFontStyle("[fsstrikeout fsunderline]").Bits(), 12);
  // A word without an exact match gives the value each parser uses for an unmatched word:
  // taRightJustify, ieGrayscale, mkDefault and cmMinimizeToTray, as these lines pin.
  EXPECT_EQ(ParseSkinAlignment("taCenter"), TAlignment::taRightJustify);
  EXPECT_EQ(ParseSkinAlignment("taleftjustify"), TAlignment::taLeftJustify);
  EXPECT_EQ(ParseSkinInActiveEffect("iesplitblur"), TksInActiveEffect::ieSplitBlur);
  EXPECT_EQ(ParseSkinInActiveEffect("blur"), TksInActiveEffect::ieGrayscale);
  EXPECT_EQ(ParseSkinMorphKind("mkpush"), TksMorphKind::mkPush);
  EXPECT_EQ(ParseSkinMorphKind("mkPush"), TksMorphKind::mkDefault);
  EXPECT_EQ(ParseSkinCommand("cmrollup"), TksStdCommand::cmRollUp);
  EXPECT_EQ(ParseSkinCommand("cmhelp"), TksStdCommand::cmMinimizeToTray);
  EXPECT_EQ(static_cast<int>(ParseSkinCommand("cmminimizetotray")), 6);
}

// TksSkinData is a component and cannot be copied; the tests keep it on the heap.
std::unique_ptr<TksSkinData> Load(const std::string& text) {
  // No owner is passed.
  auto data = std::make_unique<TksSkinData>(nullptr);
  data->LoadDefinition(TMemIniFile(text));
  return data;
}

TEST(SkinDefinition, MissingKeysTakeTheirDefaultsAndMissingColoursAreBlack) {
  auto data = Load("[SKINCOLORS]\ncbtnface=15132390\n[SKINCONTROLS]\ncount=1\n0=edit:edit\n");
  EXPECT_EQ(data->SkinColors.cBtnFace, 15132390u);
  // A colour missing from SKINCOLORS reads as 0, black.
  EXPECT_EQ(data->SkinColors.c3DLight, 0u);
  EXPECT_EQ(data->FormInfo.BGPictureIndex, -1);
  EXPECT_EQ(data->FormInfo.InActiveEffect, TksInActiveEffect::ieBrightness);
  ASSERT_EQ(data->SkinControls.size(), 1u);
  auto* edit = dynamic_cast<TksDataSkinEditControl*>(data->SkinControls[0].get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->PictureIndex, -1);
  // An edit record's font defaults to Arial, height 14.
  EXPECT_EQ(edit->Font.Name, "Arial");
  EXPECT_EQ(edit->Font.Height, 14);
  EXPECT_EQ(edit->SkinRect, TRect{});
}

TEST(SkinDefinition, RecordsReadTheirSectionWithCaseFreeKeys) {
  // The section MAINMENUBARITEM and its mixed-case keys still match the lowercase entry name and
  // key names.
  auto data = Load(
      "[SKINOBJECTS]\ncount=3\n0=mainmenubaritem:mainmenubaritem\n1=closeanimate:animate\n2=me:"
      "userobject\n"
      "[MAINMENUBARITEM]\nUnEnabledFontColor=255\nfontstyle=fsbold\nanimateinterval=x\n"
      "[closeanimate]\nmorphing=1\ncommand=cmclose\ncountframes=5\nbuttonstyle=1\nskinrect=1, 2, "
      "3, 4\n"
      "[me]\nhint=ignored\nskinrect=5,6,7,8\nrollup=1\n");
  ASSERT_EQ(data->SkinObjects.size(), 3u);
  auto* item = dynamic_cast<TksDataSkinMainMenuBarItem*>(data->SkinObjects[0].get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->UnEnabledFontColor, 255u);
  EXPECT_TRUE(item->Font.Style.Has(TFontStyle::fsBold));
  EXPECT_EQ(item->AnimateInterval, 25);  // not a number: the default
  auto* animate = dynamic_cast<TksDataSkinAnimate*>(data->SkinObjects[1].get());
  ASSERT_NE(animate, nullptr);
  EXPECT_FALSE(animate->Morphing);
  EXPECT_EQ(animate->Command, TksStdCommand::cmClose);
  EXPECT_EQ(animate->CountFrames, 5);
  EXPECT_TRUE(animate->ButtonStyle);
  // TimerInterval is not given and keeps its default of 50.
  EXPECT_EQ(animate->TimerInterval, 50);
  // Spaces inside the rectangle are dropped.
  EXPECT_EQ(animate->SkinRect, (TRect{1, 2, 3, 4}));
  auto* user = data->SkinObjects[2].get();
  EXPECT_EQ(user->Hint, "");  // a user object reads only its three keys
  EXPECT_TRUE(user->RollUp);
  EXPECT_EQ(user->SkinRect, (TRect{5, 6, 7, 8}));
}

TEST(SkinDefinition, BadEntriesAreSkippedAndLookupsFindTheFirstName) {
  // Of six entries, one has no colon and one names an unknown kind, leaving four records; b occurs
  // twice, as button and as panel.
  auto data = Load(
      "[SKINCONTROLS]\ncount=6\n0=nocolon\n1=x:nosuchkind\n2=b:button\n3=b:panel\n4=t:tab\n5=u:"
      "updown\n"
      "[b]\nskinrect=1,1,2,2\n[u]\nlefttoppoint=3,3\nclientrect=1,1,9,9\nupbuttonrect=1,2,3,4\n"
      "[t]\nfontcolor=abc\nupdown=hupdown\n");
  ASSERT_EQ(data->SkinControls.size(), 4u);
  // A lookup returns the first record of that name.
  EXPECT_EQ(data->GetControlIndex("b"), 0);
  EXPECT_NE(dynamic_cast<TksDataSkinButtonControl*>(data->SkinControls[0].get()), nullptr);
  EXPECT_EQ(data->GetControlIndex("t"), 2);
  // Names are compared case-sensitively, and x was never created.
  EXPECT_EQ(data->GetControlIndex("T"), -1);
  EXPECT_EQ(data->GetControlIndex("x"), -1);
  // Object lookups search only SkinObjects, which is empty here.
  EXPECT_EQ(data->GetObjectIndex("b"), -1);
  auto* tab = dynamic_cast<TksDataSkinTabControl*>(data->SkinControls[2].get());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->UpDown, "hupdown");
  // A colour that is not a number reads as 0.
  EXPECT_EQ(tab->Font.Color, 0u);
  auto* updown = dynamic_cast<TksDataSkinUpDownControl*>(data->SkinControls[3].get());
  ASSERT_NE(updown, nullptr);
  // The up-down record keeps LeftTopPoint and ClientRect empty although its section has those
  // keys, while its up button rectangle is read into Buttons.
  EXPECT_EQ(updown->LeftTopPoint, TPoint{});
  EXPECT_EQ(updown->ClientRect, TRect{});
  EXPECT_EQ(updown->Buttons.UpButtonRect, (TRect{1, 2, 3, 4}));
}

TEST(SkinDefinition, AHugeListCountCostsNoMoreThanTheKeysItHas) {
  // Thirty bytes that once asked for ten million entries.
  auto data = Load("[SKINCONTROLS]\ncount=10000000\n0=b:button\n[b]\nskinrect=1,1,2,2\n");
  // The list stops at the keys actually present, so only one record is made.
  EXPECT_EQ(data->SkinControls.size(), 1u);
  TMemIniFile ini("[PICTURES]\nactivepicturescount=2000000000\n0=a.bmp\n1=b.bmp\n");
  std::vector<std::string> names;
  // The count claims two billion names, yet List returns only the two that exist.
  SkinKeys(ini, "PICTURES").List("activepictures", names);
  EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

TEST(SkinDefinition, ASectionThatOccursTwiceIsReadFromItsLaterOccurrence) {
  auto data = Load(
      "[SKINCONTROLS]\ncount=1\n0=b:button\n[b]\nskinrect=1,1,2,2\ndownskinrect=5,5,6,6\n"
      "[b]\nskinrect=3,3,4,4\n");
  ASSERT_EQ(data->SkinControls.size(), 1u);
  auto* button = dynamic_cast<TksDataSkinButtonControl*>(data->SkinControls[0].get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->SkinRect, (TRect{3, 3, 4, 4}));
  EXPECT_EQ(button->DownSkinRect, TRect{});  // only in the earlier occurrence
}

TEST(SkinDefinition, AreasAreNamedRectangles) {
  // Each area entry is written as name:rectangle.
  auto data = Load("[SKINAREAS]\ncount=2\n0=logo:1,2,3,4\n1=strip:0,5,10,6\n");
  ASSERT_EQ(data->SkinAreas.size(), 2u);
  EXPECT_EQ(data->GetAreaIndex("strip"), 1);
  EXPECT_EQ(data->SkinAreas[0].AreaRect, (TRect{1, 2, 3, 4}));
}

TEST(SkinDefinition, AnAreaWithoutItsRectangleEndsTheLoadAsAConversionError) {
  // Each entry leaves the second area with an empty rectangle to parse.
  for (const char* entry : {"1=strip", "1=strip:", "1="}) {
    TksSkinData data(nullptr);
    const std::string text = std::string("[SKINAREAS]\ncount=2\n0=logo:1,2,3,4\n") + entry + "\n";
    try {
      data.LoadDefinition(TMemIniFile(text));
      ADD_FAILURE() << entry << " loaded";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'' is not a valid integer value") << entry;
    }
    // The first area stays when the second fails.
    EXPECT_EQ(data.SkinAreas.size(), 1u) << entry;
  }
}

TEST(SkinDefinition, ABadRectangleEndsTheLoadKeepingEarlierRecords) {
  TksSkinData data(nullptr);
  // Entry b's section holds a three-piece rectangle, so the load throws while reading b, and c is
  // never made.
  EXPECT_THROW(
      data.LoadDefinition(TMemIniFile("[SKINCONTROLS]\ncount=3\n0=a:label\n1=b:label\n2=c:label\n"
                                      "[b]\nskinrect=1,2,3\n")),
      EConvertError);
  EXPECT_EQ(data.SkinControls.size(), 2u);  // "b" was appended before it read its section
}

// Form info whose hit-test points differ from its corner points, loaded with and without a mask
// picture name.
const char* kFormInfo =
    "[FORMINFO]\nlefttoppoint=90,33\nrighttoppoint=102,32\nleftbottompoint=11,"
    "106\nrightbottompoint=206,104\n"
    "clientrect=5,30,212,110\nmaskrectarea=4,14,214,111\nhittestlefttoppoint=0,"
    "7\nhittestrighttoppoint=200,12\n"
    "hittestleftbottompoint=5,109\nhittestrightbottompoint=3,0\n";

TEST(SkinDefinition, FormInfoCompletionNeedsAMaskName) {
  // Without a mask name, the hit-test points and mask area stay as given.
  auto plain = Load(kFormInfo);
  EXPECT_EQ(plain->FormInfo.HitTestLTPoint, (TPoint{0, 7}));
  EXPECT_EQ(plain->FormInfo.MaskRectArea, (TRect{4, 14, 214, 111}));
  auto masked = Load(std::string("[PICTURES]\nmask=mask.bmp\n") + kFormInfo);
  // With a mask name, the left-top and right-bottom hit-test points become the corner points (90,
  // 33) and (206, 104), while the right-top one stays (200, 12).
  EXPECT_EQ(masked->FormInfo.HitTestLTPoint, (TPoint{90, 33}));
  EXPECT_EQ(masked->FormInfo.HitTestRTPoint, (TPoint{200, 12}));
  EXPECT_EQ(masked->FormInfo.HitTestRBPoint, (TPoint{206, 104}));
  // This mask area already contains the client rectangle {5, 30, 212, 110}, so it is unchanged.
  EXPECT_EQ(masked->FormInfo.MaskRectArea, (TRect{4, 14, 214, 111}));
  auto empty =
      Load("[PICTURES]\nmask=m.bmp\n[FORMINFO]\nclientrect=5,30,212,110\nmaskrectarea=4,4,4,9\n");
  // A mask area of zero width, 4 to 4, is replaced by the client rectangle.
  EXPECT_EQ(empty->FormInfo.MaskRectArea, (TRect{5, 30, 212, 110}));
  auto widened = Load(
      "[PICTURES]\nmask=m.bmp\n[FORMINFO]\nclientrect=5,30,212,110\nmaskrectarea=10,10,100,120\n");
  // Otherwise the mask area is widened to cover the client rectangle: left min(10, 5) = 5, top 10,
  // right max(100, 212) = 212, bottom 120.
  EXPECT_EQ(widened->FormInfo.MaskRectArea, (TRect{5, 10, 212, 120}));
}

TEST(SkinDefinition, CornerPointsAreMovedIntoTheClientRectangle) {
  auto data = Load(
      "[FORMINFO]\nlefttoppoint=2,3\nrighttoppoint=250,1\nleftbottompoint=1,200\nrightbottompoint="
      "300,300\n"
      "clientrect=5,30,212,110\n");
  // Each corner point outside the client rectangle {5, 30, 212, 110} is pulled inside it: (250, 1)
  // becomes (212, 30) and (300, 300) becomes (212, 110).
  EXPECT_EQ(data->FormInfo.LTPoint, (TPoint{5, 30}));
  EXPECT_EQ(data->FormInfo.RTPoint, (TPoint{212, 30}));
  EXPECT_EQ(data->FormInfo.LBPoint, (TPoint{5, 110}));
  EXPECT_EQ(data->FormInfo.RBPoint, (TPoint{212, 110}));
  auto same =
      Load("[FORMINFO]\nlefttoppoint=2,3\nrightbottompoint=2,300\nclientrect=5,30,212,110\n");
  // With only the left-top and right-bottom points given, the left-top point (2, 3) stays where it
  // was.
  EXPECT_EQ(same->FormInfo.LTPoint, (TPoint{2, 3}));
}

TEST(SkinDefinition, PicturesAndVersionAreStored) {
  auto data = Load(
      "[VERSION]\nskinname=Kestrix "
      "Red\nskinauthor=Kestrix\n[PICTURES]\npicture=main.bmp\nmask=mask.bmp\n"
      "activepicturescount=2\n0=active.BMP\n1=pw.bmp\n");
  EXPECT_EQ(data->SkinName, "Kestrix Red");
  EXPECT_EQ(data->PictureName, "main.bmp");
  // Names are stored as written, case included, as active.BMP shows.
  EXPECT_EQ(data->ActivePictureNames, (std::vector<std::string>{"active.BMP", "pw.bmp"}));
}

TEST(SkinDefinition, SavedRecordsReadBackTheSame) {
  TksDataSkinCheckRadioControl check("checkbox");
  check.PictureIndex = 4;
  check.SkinRect = {1, 2, 3, 4};
  check.Font.Style = TFontStyle::fsBold + TFontStyle::fsItalic;
  check.MorphKind = TksMorphKind::mkLeftSlide;
  check.UnEnabledCheckImageRect = {9, 8, 7, 6};
  std::vector<std::string> lines;
  // The record writes its own lines, which are joined into INI text and read back into a fresh
  // record of the same name.
  check.SaveToIni(lines);
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  TksDataSkinCheckRadioControl back("checkbox");
  back.LoadFromIni(TMemIniFile(text));
  EXPECT_EQ(back.PictureIndex, 4);
  EXPECT_EQ(back.SkinRect, check.SkinRect);
  EXPECT_EQ(back.Font.Style, check.Font.Style);
  EXPECT_EQ(back.MorphKind, TksMorphKind::mkLeftSlide);
  EXPECT_EQ(back.UnEnabledCheckImageRect, check.UnEnabledCheckImageRect);
}

TEST(SkinDefinition, EveryObjectRecordTellsTheKindItWasMadeFor) {
  const std::pair<const char*, TksObjectKind> kinds[] = {
      {"button", TksObjectKind::Button},
      {"stdbutton", TksObjectKind::StdButton},
      {"mainmenubarbutton", TksObjectKind::MainMenuBarButton},
      {"caption", TksObjectKind::Caption},
      {"animate", TksObjectKind::Animate},
      {"menuitem", TksObjectKind::MenuItem},
      {"mainmenuitem", TksObjectKind::MainMenuItem},
      {"mainmenubaritem", TksObjectKind::MainMenuBarItem},
      {"label", TksObjectKind::Label},
      {"bitlabel", TksObjectKind::BitLabel},
      {"gauge", TksObjectKind::Gauge},
      {"trackbar", TksObjectKind::TrackBar},
      {"framegauge", TksObjectKind::FrameGauge},
      {"frameregulator", TksObjectKind::FrameRegulator},
      {"switch", TksObjectKind::Switch},
      {"userobject", TksObjectKind::UserObject},
  };
  // Each of the 16 kind words makes a record that reports its kind, each named x.
  for (const auto& [word, kind] : kinds) {
    auto record = CreateSkinObjectRecord(word, "x");
    ASSERT_NE(record, nullptr) << word;
    EXPECT_EQ(record->ObjectKind(), kind) << word;
  }
  // An unknown kind word makes no record.
  EXPECT_EQ(CreateSkinObjectRecord("dial", "x"), nullptr);
}

}  // namespace
}  // namespace kx
