// The window definition of TForm1: every component in definition order with
// its stored properties.
#include "app/match_details.h"
#include "app/match_table.h"
#include "app/pictures.h"
#include "app/service.h"
#include "app/unit1.h"
#include "assets/embedded_pictures.h"
#include "assets/embedded_skin.h"
#include "grid/data_grid.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_labels.h"
#include "skin/controls/skin_page_control.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_password_edit.h"
#include "skin/data/skin_data.h"
#include "skin/frame/skin_frame.h"
#include "skin/store/compressed_stored_skin.h"

namespace kx {

namespace {

// Passes the style before the colour, in the order the TFont constructor takes them; without a
// style the font is plain.
TFont Arial(int height, TColor color, TFontStyles style = {}) {
  return TFont("Arial", height, style, color);
}

}  // namespace

// Creates every component through one TDefinition and sets its stored properties in definition
// order. It ends by registering the skin-data references. The constructor calls this before
// ConnectUserKeys, which hooks events on loginedit, passedit and NG, so all three must exist by
// the end of this method.
void TForm1::DefineWindow() {
  TDefinition def(*this);
  SetCaption("Kestrix");
  Position = TPosition::poScreenCenter;
  BorderStyle = TFormBorderStyle::bsSingle;
  // The form's own border icons are cleared. The skinned frame below gets the system menu and
  // minimize buttons instead.
  BorderIcons = 0;
  SetColor(clBtnFace);
  SetFont(TFont("MS Sans Serif", -11, {}, clWindowText));
  SetClientWidth(803);
  SetClientHeight(599);
  // FormCreate uses Page, both tab sheets, zap and both login fields, all of which are created
  // further down in this method.
  OnCreate = [this](TObject* sender) { FormCreate(sender); };

  ksCompressedStoredSkin1 = def.Add<TksCompressedStoredSkin>("ksCompressedStoredSkin1");
  ksCompressedStoredSkin1->SetFileName("Kestrix_Red.skn");
  // The skin is loaded here, before any control exists. It reaches the controls only through the
  // ksSkinData1 link made by the last Refer.
  ksCompressedStoredSkin1->LoadCompressedSkinFile(KestrixRedSkinFile());
  ksSkinData1 = def.Add<TksSkinData>("ksSkinData1");
  ksSkinData1->EnableSkinEffects = true;

  ksSkinFrame1 = def.Add<TksSkinFrame>("ksSkinFrame1");
  TksSkinFrame& frame = *ksSkinFrame1;
  frame.SetBorderIcons(biSystemMenu | biMinimize);
  frame.Sizeable = false;
  frame.DraggAble = false;
  frame.Magnetic = false;
  frame.MagneticSize = 10;
  frame.AlphaBlend = false;
  frame.AlphaBlendAnimation = false;
  frame.AlphaBlendValue = 200;
  frame.ShowIcon = true;
  frame.HideCaptionButtons = false;
  frame.SupportNCArea = true;
  frame.UseDefaultSysMenu = true;
  frame.PositionInMonitor = TksPositionInMonitor::kspDefault;
  frame.MaximizeOnFullScreen = false;
  frame.AlwaysMinimizeToTray = false;
  frame.ShowObjectHint = false;
  frame.UseDefaultObjectHint = true;
  frame.UseSkinCursors = false;
  frame.UseFormCursorInNCArea = false;
  // The active caption uses bold Arial in the button-text colour; the inactive one, on the next
  // line, uses the shadow colour.
  frame.DefCaptionFont = Arial(14, clBtnText, {TFontStyle::fsBold});
  frame.DefInActiveCaptionFont = Arial(14, clBtnShadow, {TFontStyle::fsBold});
  frame.SkinMenu().SetDefMenuItemHeight(20);
  frame.SkinMenu().DefMenuItemFont = Arial(14, clWindowText);
  frame.SkinMenu().UseSkinFontInMenu = true;

  ImageList1 = def.Add<TImageList>("ImageList1");
  // ImageList1 is passed to DefineMatchTable and DefineDetailStrip. ImageList2 feeds the page tabs
  // through SetImages, where index 0 is About and 1 is Football.
  LoadFlagImages(*ImageList1);
  ImageList2 = def.Add<TImageList>("ImageList2");
  LoadTabImages(*ImageList2);

  // The page control and its two pages.
  Page = def.Add<TksSkinPageControl>("Page");
  Page->SetParent(this);
  Page->SetBounds(0, 0, 803, 599);
  Page->SetAlign(TAlign::alClient);
  Page->SetFont(Arial(14, clBtnText));
  Page->SetDefaultFont(Arial(14, clBtnText));
  Page->SetUseSkinFont(true);
  Page->SetDefaultItemHeight(20);
  Page->SetTabsBGTransparent(false);
  Page->SetImages(ImageList2);

  ksSkinTabSheet1 = def.Add<TksSkinTabSheet>("ksSkinTabSheet1");
  ksSkinTabSheet1->SetPageControl(Page);
  ksSkinTabSheet1->SetCaption("About");
  ksSkinTabSheet1->SetImageIndex(0);

  Image1 = def.Add<TImage>("Image1");
  Image1->SetParent(ksSkinTabSheet1);
  Image1->SetBounds(0, 0, 801, 577);
  Image1->SetStretch(true);
  Image1->Picture().LoadJpeg(AboutPictureJpeg());

  // Both About-page captions share a 13-pixel height and the form's MS Sans Serif font. Only the
  // position and width differ: 33 for LOGIN and 63 for PASSWORD.
  auto stdLabel = [&](const char* name, const char* caption, int left, int top, int w) {
    auto* label = def.Add<TksSkinStdLabel>(name);
    label->SetParent(ksSkinTabSheet1);
    label->SetBounds(left, top, w, 13);
    label->SetCaption(caption);
    label->SetUseSkinFont(true);
    label->SetUseSkinColor(true);
    label->SetDefaultFont(TFont("MS Sans Serif", -11, {}, clWindowText));
    return label;
  };
  ksSkinStdLabel4 = stdLabel("ksSkinStdLabel4", "LOGIN", 424, 264, 33);
  ksSkinStdLabel5 = stdLabel("ksSkinStdLabel5", "PASSWORD", 424, 328, 63);

  ksSkinShadowLabel1 = def.Add<TksSkinShadowLabel>("ksSkinShadowLabel1");
  ksSkinShadowLabel1->SetParent(ksSkinTabSheet1);
  ksSkinShadowLabel1->SetBounds(707, 6, 83, 19);
  ksSkinShadowLabel1->SetCaption("Version 3.6.1");
  ksSkinShadowLabel1->SetUseSkinColor(true);
  ksSkinShadowLabel1->SetFont(Arial(16, clWindowText, {TFontStyle::fsBold}));

  ksSkinLinkLabel2 = def.Add<TksSkinLinkLabel>("ksSkinLinkLabel2");
  ksSkinLinkLabel2->SetParent(ksSkinTabSheet1);
  ksSkinLinkLabel2->SetBounds(702, 24, 83, 14);
  ksSkinLinkLabel2->SetCaption("kestrix.example");  // the maker's site, as it fits the place
  // This uses the same kMakerHost as UpdatePageUrl and UpdateMessage, so the link and the update
  // notice point at one site.
  ksSkinLinkLabel2->URL = std::string("http://") + kMakerHost + "/";
  ksSkinLinkLabel2->SetUseUnderLine(true);
  ksSkinLinkLabel2->SetUseSkinFont(true);
  ksSkinLinkLabel2->SetDefaultActiveFontColor(clBlue);
  ksSkinLinkLabel2->SetFont(Arial(14, clWindowText, {TFontStyle::fsUnderline}));
  ksSkinLinkLabel2->SetDefaultFont(Arial(14, clWindowText, {TFontStyle::fsUnderline}));

  loginedit = def.Add<TksSkinEdit>("loginedit");
  loginedit->SetParent(ksSkinTabSheet1);
  loginedit->SetBounds(424, 280, 273, 18);
  loginedit->SetUseSkinFont(true);
  loginedit->SetFont(Arial(14, clBlack));
  loginedit->SetColor(clWindow);
  loginedit->SetTabOrder(1);
  // The field refers to the LOGIN caption label created above. The PASSWORD field does the same
  // with ksSkinStdLabel5.
  loginedit->SetAccessibleLabel(ksSkinStdLabel4);

  passedit = def.Add<TksSkinPasswordEdit>("passedit");
  passedit->SetParent(ksSkinTabSheet1);
  passedit->SetBounds(424, 344, 273, 21);
  passedit->SetPasswordKind(TksPasswordKind::pkRoundRect);
  passedit->Cursor = crIBeam;
  passedit->SetUseSkinFont(true);
  passedit->SetDefaultFont(Arial(14, clWindowText));
  passedit->SetColor(clWindow);
  passedit->SetTabOrder(2);
  passedit->SetAccessibleLabel(ksSkinStdLabel5);

  zap = def.Add<TksSkinCheckRadioBox>("zap");
  zap->SetParent(ksSkinTabSheet1);
  zap->SetBounds(424, 384, 89, 25);
  zap->SetCaption("Remember");
  zap->Flat = true;
  zap->SetCanFocused(false);
  zap->Cursor = crHandPoint;
  zap->SetUseSkinFont(true);
  zap->SetDefaultFont(Arial(14, clWindowText));
  // Tab order on the About page is zap 0, loginedit 1, passedit 2, logb 3. zap and logb are both
  // set not to take focus, and Enter in either field stands in for the button.
  zap->SetTabOrder(0);
  zap->DescribeAccessibleAction("Keeps the login and password for the next start");

  logb = def.Add<TksSkinXFormButton>("logb");
  logb->SetParent(ksSkinTabSheet1);
  logb->SetBounds(496, 416, 113, 25);
  logb->SetCaption("LOGIN");
  logb->SetSkinDataName("resizetoolbutton");
  // LoginFieldKeyPress calls the same logbClick with logb as sender, so a change to the login flow
  // covers both the click and Enter.
  logb->OnClick = [this](TObject* sender) { logbClick(sender); };
  logb->SetUseSkinSize(true);
  logb->SetUseSkinFont(true);
  logb->SetUseSkinFontColor(true);
  logb->SetCanFocused(false);
  logb->Cursor = crHandPoint;
  logb->SetDefaultFont(Arial(14, clWindowText));
  logb->DefActiveFontColor = clBlack;
  logb->DefDownFontColor = clBlack;
  logb->SetTabOrder(3);
  // Enter in either field logs in as the button does (LoginFieldKeyPress).
  logb->DescribeAccessibleAction("Log in", "Return");

  // The Football page.
  ksSkinTabSheet2 = def.Add<TksSkinTabSheet>("ksSkinTabSheet2");
  ksSkinTabSheet2->SetPageControl(Page);
  ksSkinTabSheet2->SetCaption("Football");
  ksSkinTabSheet2->SetImageIndex(1);

  // Both Football panels share a frame border, no caption mode and the full 801-pixel width. They
  // differ only in parent alignment, top, height and tab order.
  auto panel = [&](const char* name, TWinControl* parent, TAlign align, int top, int height,
                   int tabOrder) {
    auto* p = def.Add<TksSkinPanel>(name);
    p->SetParent(parent);
    p->SetBounds(0, top, 801, height);
    p->SetAlign(align);
    p->SetBorderStyle(TksSkinBorderStyle::bvFrame);
    p->SetCaptionMode(false);
    p->RollUpMode = false;
    p->CheckedMode = false;
    p->SetDefaultCaptionHeight(22);
    p->DefaultAlignment = TAlignment::taLeftJustify;
    p->Spacing = 2;
    p->SetUseSkinFont(true);
    p->SetDefaultFont(Arial(14, clWindowText));
    p->SetTabOrder(tabOrder);
    return p;
  };
  // The top panel is 21 pixels high and the bottom one starts at 456 with 121 pixels. That leaves
  // NG the 435 pixels from 21 to 456, and 456 + 121 = 577, the sheet's height that Image1 also
  // uses.
  ksSkinPanel1 = panel("ksSkinPanel1", ksSkinTabSheet2, TAlign::alTop, 0, 21, 0);

  fcount = def.Add<TksSkinLabel>("fcount");
  fcount->SetParent(ksSkinPanel1);
  fcount->SetBounds(671, 1, 104, 19);
  fcount->SetAlign(TAlign::alRight);
  // "Count: 0" holds until a reload; ShowReloadedRows replaces it with the table's row count.
  fcount->SetCaption("Count: 0");
  fcount->SetAlignment(TAlignment::taCenter);
  fcount->SetBorderStyle(TksSkinBorderStyle::bvFrame);
  fcount->SetUseSkinSize(true);
  fcount->SetUseSkinFont(true);
  fcount->SetUseSkinFontColor(true);
  fcount->SetDefaultFont(Arial(14, clWindowText));

  NG = def.Add<TDataGrid>("NG");
  // The table's columns and flag images come from DefineMatchTable before the grid is parented and
  // sized.
  DefineMatchTable(*NG, this, ImageList1);
  NG->SetParent(ksSkinTabSheet2);
  NG->SetBounds(0, 21, 801, 435);
  NG->SetTabOrder(1);
  // A click reaches ShowMatchDetails through NGCellClick. ConnectUserKeys also sets
  // OnSelectionMoved, so keys and reselection update the details too.
  NG->OnCellClick = [this](TObject* sender, int col, int row) { NGCellClick(sender, col, row); };

  ksSkinPanel2 = panel("ksSkinPanel2", ksSkinTabSheet2, TAlign::alBottom, 456, 121, 2);
  ksSkinPanel2->SetCaption("ksSkinPanel2");

  MG = def.Add<TDataGrid>("MG");
  DefineDetailStrip(*MG, this, ImageList1);
  MG->SetParent(ksSkinPanel2);
  // MG is a 24-pixel strip at the top of the bottom panel. prpr takes the right 75 pixels below
  // it, from x 725, and NS fills the rest, which is 724 wide starting at x 1.
  MG->SetBounds(1, 1, 799, 24);
  MG->SetAlign(TAlign::alTop);

  prpr = def.Add<TksSkinLabel>("prpr");
  prpr->SetParent(ksSkinPanel2);
  prpr->SetBounds(725, 25, 75, 95);
  prpr->SetAlign(TAlign::alRight);
  // "0%" is also the value ClearMatchDetails restores when no match is selected.
  prpr->SetCaption("0%");
  prpr->SetAlignment(TAlignment::taCenter);
  prpr->SetBorderStyle(TksSkinBorderStyle::bvFrame);
  prpr->SetUseSkinSize(false);
  prpr->SetUseSkinFont(false);
  prpr->SetUseSkinFontColor(false);
  // With the skin's size, font and colour switched off, this label uses its own 25-high bold font.
  prpr->SetDefaultFont(Arial(25, clWindowText, {TFontStyle::fsBold}));

  NS = def.Add<TDataGrid>("NS");
  DefineDetailGrid(*NS, this);
  NS->SetParent(ksSkinPanel2);
  NS->SetBounds(1, 25, 724, 95);
  NS->SetAlign(TAlign::alClient);

  // NG fills what the top and bottom panels leave, which is the 435 pixels between them.
  NG->SetAlign(TAlign::alClient);
  // FormCreate selects this page again by index and hides the Football tab until a login succeeds.
  Page->SetActivePage(ksSkinTabSheet1);

  // References, resolved once every component exists. The stored skin comes last:
  // it loads at once, and its change messages reach the frame and the controls
  // only when they already refer to the skin data.
  def.Refer([this] { ksSkinFrame1->SetSkinData(ksSkinData1); });
  // This links the page control and every skinned control on both pages to ksSkinData1. The grids,
  // Image1 and the image lists are not among them. A new skinned control needs its SetSkinData
  // here, ahead of the final Refer.
  def.Refer([this] {
    Page->SetSkinData(ksSkinData1);
    for (auto* label : {ksSkinStdLabel4, ksSkinStdLabel5}) label->SetSkinData(ksSkinData1);
    ksSkinShadowLabel1->SetSkinData(ksSkinData1);
    ksSkinLinkLabel2->SetSkinData(ksSkinData1);
    loginedit->SetSkinData(ksSkinData1);
    passedit->SetSkinData(ksSkinData1);
    zap->SetSkinData(ksSkinData1);
    logb->SetSkinData(ksSkinData1);
    ksSkinPanel1->SetSkinData(ksSkinData1);
    fcount->SetSkinData(ksSkinData1);
    ksSkinPanel2->SetSkinData(ksSkinData1);
    prpr->SetSkinData(ksSkinData1);
  });
  def.Refer([this] { ksSkinData1->SetCompressedStoredSkin(ksCompressedStoredSkin1); });
}

}  // namespace kx
