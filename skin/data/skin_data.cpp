/*
 * Keeps a loaded skin in memory. The skin is filled from a compressed stored skin: its stream is
 * inflated into a container, whose pictures are moved in and whose definition lines are parsed as
 * an INI text into header fields and record lists. Every load is announced to the owner window and
 * then to every open form with before, change and after messages. The stored skin and string data
 * are held as plain pointers. Free notifications clear them when either component goes away.
 * Records and areas are found by a linear search on IDName.
 */
#include "skin/data/skin_data.h"

#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/window/api.h"
#include "skin/data/resource_str_data.h"
#include "skin/store/compressed_stored_skin.h"
#include "skin/store/skin_container.h"
#include "skin/store/zlib_streams.h"

namespace kx {

TksSkinData::TksSkinData(TComponent* owner) : TComponent(owner) {}

TksSkinData::~TksSkinData() {
  m_empty = true;
  // Removing the notifications stops the referenced components from notifying an object that no
  // longer exists.
  if (m_storedSkin) m_storedSkin->RemoveFreeNotification(this);
  if (m_resourceStrData) m_resourceStrData->RemoveFreeNotification(this);
}

void TksSkinData::SetResourceStrData(TksResourceStrData* strings) {
  if (m_resourceStrData) m_resourceStrData->RemoveFreeNotification(this);
  m_resourceStrData = strings;
  if (m_resourceStrData) m_resourceStrData->FreeNotification(this);
  // The message goes out even when strings is null.
  SendSkinMessage(SkinMsgStringsChanged);
}

void TksSkinData::SetCompressedStoredSkin(TksCompressedStoredSkin* storedSkin) {
  if (m_storedSkin) m_storedSkin->RemoveFreeNotification(this);
  m_storedSkin = storedSkin;
  // Clearing the reference keeps the skin already loaded.
  if (!m_storedSkin) return;
  m_storedSkin->FreeNotification(this);
  LoadCompressedStoredSkin(*m_storedSkin);
}

void TksSkinData::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == m_storedSkin) m_storedSkin = nullptr;
  if (component == m_resourceStrData) m_resourceStrData = nullptr;
}

void TksSkinData::ClearSkin() {
  SkinObjects.clear();
  SkinAreas.clear();
  SkinControls.clear();
  ActivePictures.clear();
  ActivePictureNames.clear();
  // Index −1 marks the popup and hint windows as having no picture.
  PopupWindow.WindowPictureIndex = PopupWindow.MaskPictureIndex = -1;
  HintWindow.WindowPictureIndex = HintWindow.MaskPictureIndex = -1;
  SkinColors.SetColorsToDefault();
  for (TBitmap* picture : {&Picture, &InActivePicture, &Mask, &RollUpPicture, &RollUpMask})
    *picture = TBitmap();
  for (std::string* name :
       {&PictureName, &InActivePictureName, &MaskName, &RollUpPictureName, &RollUpMaskName})
    name->clear();
  m_empty = true;
}

void TksSkinData::LoadCompressedStoredSkin(TksCompressedStoredSkin& storedSkin) {
  // An empty stored skin changes nothing and sends no message.
  if (storedSkin.Empty()) return;
  m_empty = true;
  m_changingSkin = true;
  SendSkinMessage(SkinMsgBeforeChange);
  ClearSkin();
  TMemoryStream& compressed = storedSkin.CompressedStream();
  compressed.SetPosition(0);
  std::optional<SkinContainer> container;
  {
    // The inflated bytes are freed once the container has been read.
    std::vector<std::uint8_t> inflated = InflateAll(compressed);
    container = ReadSkinContainer(inflated);
  }
  // A container that cannot be read leaves the skin cleared, and Empty() stays true.
  if (!container) return;
  TakePictures(*container);
  std::string text;
  // The lines are joined with newlines to rebuild the definition text for the INI parser.
  // Resetting the container first frees it before parsing.
  for (const std::string& line : container->Lines) text.append(line).append("\n");
  container.reset();
  LoadDefinition(TMemIniFile(text));
  // Empty() turns false before SkinMsgChange, so receivers see the loaded skin. ChangingSkin()
  // ends before SkinMsgAfterChange.
  m_empty = false;
  SendSkinMessage(SkinMsgChange);
  m_changingSkin = false;
  SendSkinMessage(SkinMsgAfterChange);
}

void TksSkinData::TakePictures(SkinContainer& container) {
  Picture = std::move(container.Picture);
  InActivePicture = std::move(container.InActivePicture);
  Mask = std::move(container.Mask);
  RollUpPicture = std::move(container.RollUpPicture);
  RollUpMask = std::move(container.RollUpMask);
  for (TBitmap& picture : container.ActivePictures)
    ActivePictures.push_back(std::make_unique<TBitmap>(std::move(picture)));
}

void TksSkinData::LoadDefinition(const TMemIniFile& ini) {
  SkinObjects.clear();
  SkinControls.clear();
  SkinAreas.clear();
  SkinName = ini.ReadString("VERSION", "skinname", "");
  SkinAuthor = ini.ReadString("VERSION", "skinauthor", "");
  AuthorEmail = ini.ReadString("VERSION", "authoremail", "");
  AuthorURL = ini.ReadString("VERSION", "authorurl", "");
  SkinComments = ini.ReadString("VERSION", "skincomments", "");
  PictureName = ini.ReadString("PICTURES", "picture", "");
  InActivePictureName = ini.ReadString("PICTURES", "inactivepicture", "");
  MaskName = ini.ReadString("PICTURES", "mask", "");
  RollUpPictureName = ini.ReadString("PICTURES", "rolluppicture", "");
  RollUpMaskName = ini.ReadString("PICTURES", "rollupmask", "");
  SkinKeys pictures(ini, "PICTURES");
  pictures.List("activepictures", ActivePictureNames);

  SkinKeys formInfo(ini, "FORMINFO");
  // The frame values are told whether the definition names a mask.
  FormInfo.Keys(formInfo, !MaskName.empty());
  SkinKeys popup(ini, "POPUPWINDOW");
  PopupWindow.Keys(popup);
  SkinKeys hint(ini, "HINTWINDOW");
  HintWindow.Keys(hint);
  SkinKeys colors(ini, "SKINCOLORS");
  SkinColors.Keys(colors);
  ReadRecordLists(ini);
}

namespace {

struct ListEntry {
  std::string name;
  std::string kind;
};

// The entries of a record list section: "count" and the keys "0" … "n-1",
// each value cut at its first ":" (no ":" gives an empty name and kind, which
// for an area is an empty rectangle and so a conversion error).
std::vector<ListEntry> ListEntries(const TMemIniFile& ini, std::string_view section) {
  std::vector<ListEntry> entries;
  // A section cannot name more entries than it has keys: a larger count is hostile.
  int count = BoundedCount(ini.ReadInteger(section, "count", 0), ini.KeyCount(section));
  // Only the first colon splits an entry: "a:b:c" gives the name "a" and the kind "b:c". A missing
  // key reads as empty and gives an empty entry.
  for (int i = 0; i < count; ++i) {
    std::string value = ini.ReadString(section, std::to_string(i), "");
    std::size_t colon = value.find(':');
    if (colon == std::string::npos)
      entries.push_back({});
    else
      entries.push_back({value.substr(0, colon), value.substr(colon + 1)});
  }
  return entries;
}

}  // namespace

void TksSkinData::ReadRecordLists(const TMemIniFile& ini) {
  for (ListEntry& entry : ListEntries(ini, "SKINAREAS")) {
    // The kind part of an area is parsed as its rectangle.
    SkinAreas.push_back({entry.name, ParseSkinRect(entry.kind)});
  }
  for (ListEntry& entry : ListEntries(ini, "SKINOBJECTS")) {
    auto record = CreateSkinObjectRecord(entry.kind, entry.name);
    // An unknown kind gives no record and is skipped, so record positions can differ from the
    // numbers of their keys.
    if (!record) continue;
    SkinObjects.push_back(std::move(record));
    // Each record reads its own settings once it is in the list.
    SkinObjects.back()->LoadFromIni(ini);
  }
  for (ListEntry& entry : ListEntries(ini, "SKINCONTROLS")) {
    auto record = CreateSkinControlRecord(entry.kind, entry.name);
    if (!record) continue;
    SkinControls.push_back(std::move(record));
    SkinControls.back()->LoadFromIni(ini);
  }
}

namespace {

template <typename List>
int IndexOfName(const List& list, std::string_view name, auto nameOf) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (nameOf(list[i]) == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int TksSkinData::GetControlIndex(std::string_view name) const {
  return IndexOfName(SkinControls, name,
                     [](const auto& r) -> const std::string& { return r->IDName; });
}

int TksSkinData::GetObjectIndex(std::string_view name) const {
  return IndexOfName(SkinObjects, name,
                     [](const auto& r) -> const std::string& { return r->IDName; });
}

int TksSkinData::GetAreaIndex(std::string_view name) const {
  return IndexOfName(SkinAreas, name, [](const auto& a) -> const std::string& { return a.IDName; });
}

const TBitmap* TksSkinData::ActivePicture(int index) const {
  if (index < 0 || index >= static_cast<int>(ActivePictures.size())) return nullptr;
  return ActivePictures[static_cast<std::size_t>(index)].get();
}

void TksSkinData::SendSkinMessage(UINT msg) {
  // The sender's address travels as the first parameter.
  auto self = static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(this));
  HWND ownerWindow = nullptr;
  if (auto* owner = dynamic_cast<TWinControl*>(Owner())) {
    ownerWindow = owner->Handle();
    // SendMessage is synchronous, so the owner window handles each message before any form does.
    SendMessage(ownerWindow, msg, self, kSkinMessageTag);
  }
  // A receiver may close forms: walk a copy and skip the ones gone meanwhile.
  std::vector<TCustomForm*> forms = Screen().Forms();
  for (TCustomForm* form : forms) {
    const auto& current = Screen().Forms();
    if (std::find(current.begin(), current.end(), form) == current.end()) continue;
    // Forms without a window are skipped. The owner window is also skipped, because it already
    // received the message above.
    if (!form->HandleAllocated() || form->Handle() == ownerWindow) continue;
    SendMessage(form->Handle(), msg, self, kSkinMessageTag);
  }
}

}  // namespace kx
