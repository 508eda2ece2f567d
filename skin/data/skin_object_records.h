/*
 * Declares the records for the objects a skin frame carries, one class per kind word, all derived
 * from TksDataSkinObject. Each record returns its own TksObjectKind, so code holding a base
 * pointer can switch on that value to learn the derived class. CreateSkinObjectRecord picks the
 * class for a kind word and returns it as a unique_ptr. The INI key for each field is listed in
 * the protected Keys override of each class. Classes with no Keys override reuse their parent's
 * key list: the switch, the main-menu-bar button and the main-menu-bar item.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/mem_ini_file.h"
#include "skin/store/skin_values.h"

namespace kx {

// What a frame object record describes: the kind word of its definition text
// ("button", "stdbutton", "caption" ...) as a value to switch on.
enum class TksObjectKind {
  // There is one enumerator per record class. MainMenuBarButton and MainMenuBarItem get their own
  // values even though their records add no fields to StdButton and MainMenuItem.
  Button,
  StdButton,
  MainMenuBarButton,
  Caption,
  Animate,
  MenuItem,
  MainMenuItem,
  MainMenuBarItem,
  Label,
  BitLabel,
  Gauge,
  TrackBar,
  FrameGauge,
  FrameRegulator,
  Switch,
  UserObject,
};

// Base of the frame object records: the section [IDName] of [SKINOBJECTS].
class TksDataSkinObject {
 public:
  // The section name is fixed at construction and moved in from the by-value argument. Every other
  // field starts at the default written beside it.
  explicit TksDataSkinObject(std::string idName) : IDName(std::move(idName)) {}
  virtual ~TksDataSkinObject() = default;
  // Copying is deleted, and declaring it also suppresses the implicit move, so a record can be
  // neither copied nor moved by value. It is held through a pointer, such as the one
  // CreateSkinObjectRecord returns.
  TksDataSkinObject(const TksDataSkinObject&) = delete;
  TksDataSkinObject& operator=(const TksDataSkinObject&) = delete;

  // Pure virtual. Switching on this value tells which derived class a base pointer holds, since
  // the derived classes add no other type tag.
  virtual TksObjectKind ObjectKind() const = 0;
  virtual void LoadFromIni(const TMemIniFile& ini);
  // Takes the caller's vector by reference and writes text lines into it rather than returning a
  // string.
  virtual void SaveToIni(std::vector<std::string>& lines);

  std::string IDName;
  // Kind keeps the kind word as text. ObjectKind() gives the same idea as an enum value fixed by
  // the class.
  std::string Kind;
  std::string Hint;
  bool RollUp = false;
  int ActivePictureIndex = -1;
  bool SkinRectInAPicture = false;
  int CursorIndex = -1;
  TRect SkinRect, ActiveSkinRect, InActiveSkinRect;
  bool Morphing = false;
  TksMorphKind MorphKind = TksMorphKind::mkDefault;

 protected:
  // Each override supplies the keys for its class's fields. SkinKeys carries the direction, so one
  // list of calls serves both reading and writing.
  virtual void Keys(SkinKeys& k);
};

class TksDataSkinButton : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  // StdButton and MainMenuBarButton derive from this class but return their own values. A test for
  // ObjectKind() == Button therefore does not match them.
  TksObjectKind ObjectKind() const override { return TksObjectKind::Button; }
  TRect DownRect, DisableSkinRect;
  int GroupIndex = -1;

 protected:
  void Keys(SkinKeys& k) override;
};

// The images a command button shows while the window is in the state it undoes.
struct TksSkinRestoreRects {
  // These four rectangles sit outside the object hierarchy. StdButton and Animate each embed one
  // as their Restore member.
  TRect RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
  // Not virtual: it belongs to the plain struct, not to any record class.
  void Keys(SkinKeys& k);
};

class TksDataSkinStdButton : public TksDataSkinButton {
 public:
  using TksDataSkinButton::TksDataSkinButton;
  TksObjectKind ObjectKind() const override { return TksObjectKind::StdButton; }
  // Starts at cmDefault until a key sets another command.
  TksStdCommand Command = TksStdCommand::cmDefault;
  TksSkinRestoreRects Restore;

 protected:
  void Keys(SkinKeys& k) override;
};

// Adds no fields and no Keys override, so it uses exactly the keys of a standard button. Only
// ObjectKind() tells the two apart.
class TksDataSkinMainMenuBarButton : public TksDataSkinStdButton {
 public:
  using TksDataSkinStdButton::TksDataSkinStdButton;
  TksObjectKind ObjectKind() const override { return TksObjectKind::MainMenuBarButton; }
};

class TksDataSkinCaption : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::Caption; }
  // A caption record carries its own font, colours, frame pieces and animation values. None of
  // these are shared with the menu records even where the names match.
  bool DefaultCaption = false;
  TRect TextRect;
  TksSkinFont Font;
  TColor ActiveFontColor = 0;
  TAlignment Alignment = TAlignment::taCenter;
  bool Shadow = false;
  TColor ShadowColor = 0;
  bool Light = false;
  TColor LightColor = 0, ActiveLightColor = 0, ActiveShadowColor = 0;
  TRect FrameRect, ActiveFrameRect, FrameTextRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;
  bool StretchEffect = false;
  TRect AnimateSkinRect;
  int FrameCount = 0;
  int AnimateInterval = 25;
  bool InActiveAnimation = false, FullFrame = false;

 protected:
  void Keys(SkinKeys& k) override;
};

// The animate record holds a command and restore rectangles like the standard button, but it
// derives straight from the base. A button-kind check does not match it.
class TksDataSkinAnimate : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::Animate; }
  // Starts at 1, while FrameGauge's CountFrames starts at 0.
  int CountFrames = 1;
  bool Cycle = false, ButtonStyle = false;
  int TimerInterval = 50;
  TksStdCommand Command = TksStdCommand::cmDefault;
  TRect DownSkinRect;
  TksSkinRestoreRects Restore;

 protected:
  void Keys(SkinKeys& k) override;
};

// Keys for menu items; the divider rectangle and its offsets are kept apart from the item's own
// offsets.
class TksDataSkinMenuItem : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::MenuItem; }
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  TRect DividerRect;
  int DividerLeftOffset = 0, DividerRightOffset = 0;
  TRect TextRect, ImageRect;
  TksSkinFont Font;
  TColor ActiveFontColor = 0, UnEnabledFontColor = 0;
  bool StretchEffect = false, InActiveStretchEffect = false, DividerStretchEffect = false;
  TRect AnimateSkinRect;
  int FrameCount = 0;
  int AnimateInterval = 25;
  bool InActiveAnimation = false, UseImageColor = false;
  TColor ImageColor = 0, ActiveImageColor = 0;

 protected:
  void Keys(SkinKeys& k) override;
};

class TksDataSkinMainMenuItem : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::MainMenuItem; }
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  TRect DownRect, TextRect;
  TksSkinFont Font;
  TColor ActiveFontColor = 0, DownFontColor = 0, UnEnabledFontColor = 0;
  bool StretchEffect = false;
  TRect AnimateSkinRect;
  int FrameCount = 0;
  int AnimateInterval = 25;
  bool InActiveAnimation = false;

 protected:
  void Keys(SkinKeys& k) override;
};

// Like the menu-bar button, it adds nothing to its parent's fields or keys. Only its ObjectKind()
// value differs.
class TksDataSkinMainMenuBarItem : public TksDataSkinMainMenuItem {
 public:
  using TksDataSkinMainMenuItem::TksDataSkinMainMenuItem;
  TksObjectKind ObjectKind() const override { return TksObjectKind::MainMenuBarItem; }
};

class TksDataSkinLabel : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::Label; }
  TksSkinFont Font;
  TColor ActiveFontColor = 0;
  TAlignment Alignment = TAlignment::taCenter;
  std::string TextValue;

 protected:
  void Keys(SkinKeys& k) override;
};

class TksDataSkinBitLabel : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::BitLabel; }
  std::string TextValue;
  int SymbolWidth = 0, SymbolHeight = 0;
  // Symbols holds one string per entry, next to the symbol cell size in SymbolWidth and
  // SymbolHeight.
  std::vector<std::string> Symbols;
  bool Transparent = false;
  TColor TransparentColor = 0xFF00FF;

 protected:
  void Keys(SkinKeys& k) override;
};

class TksDataSkinGauge : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::Gauge; }
  int MinValue = 0, MaxValue = 0;
  TksGaugeKind GaugeKind = TksGaugeKind::gkHorizontal;

 protected:
  void Keys(SkinKeys& k) override;
};

class TksDataSkinTrackBar : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::TrackBar; }
  TRect ButtonRect, ActiveButtonRect;
  TPoint BeginPoint, EndPoint;
  int MinValue = 0, MaxValue = 0;
  bool MouseDownChangeValue = false, ButtonTransparent = false;
  TColor ButtonTransparentColor = 0;

 protected:
  void Keys(SkinKeys& k) override;
};

// MinValue, MaxValue and CountFrames all start at 0 here.
class TksDataSkinFrameGaugeObject : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::FrameGauge; }
  int MinValue = 0, MaxValue = 0, CountFrames = 0;
  TksFramesPlacement FramesPlacement = TksFramesPlacement::fpHorizontal;

 protected:
  void Keys(SkinKeys& k) override;
};

// Holds every frame-gauge field plus RegulatorKind. A switch on ObjectKind sees FrameRegulator for
// it, not FrameGauge.
class TksDataSkinFrameRegulatorObject : public TksDataSkinFrameGaugeObject {
 public:
  using TksDataSkinFrameGaugeObject::TksDataSkinFrameGaugeObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::FrameRegulator; }
  TksRegulatorKind RegulatorKind = TksRegulatorKind::rkRound;

 protected:
  void Keys(SkinKeys& k) override;
};

// No fields and no Keys override, so it reads and writes only the base record's keys.
class TksDataSkinSwitch : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::Switch; }
};

// Reads only "rollup", "skinrect" and "cursorindex", not the base keys.
class TksDataUserObject : public TksDataSkinObject {
 public:
  using TksDataSkinObject::TksDataSkinObject;
  TksObjectKind ObjectKind() const override { return TksObjectKind::UserObject; }

 protected:
  // Overrides the key list of the base class rather than extending it.
  void Keys(SkinKeys& k) override;
};

// The object record for a kind word of [SKINOBJECTS]; null for an unknown kind.
std::unique_ptr<TksDataSkinObject> CreateSkinObjectRecord(std::string_view kind,
                                                          const std::string& idName);

}  // namespace kx
