// What the skinned controls tell assistive technology: their roles, the
// states only they know and the actions a user has on them.
#include "platform/forms/menus.h"
#include "platform/forms/standard_accessibles.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_labels.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_password_edit.h"
#include "skin/data/skin_data.h"

namespace kx {

namespace {

// A panel shows its caption only in caption mode; otherwise the caption is
// nothing a user sees, so it does not name the panel.
class SkinPanelAccessible : public ControlAccessible {
 public:
  explicit SkinPanelAccessible(TksSkinPanel& panel) : ControlAccessible(panel) {}

 protected:
  std::string GetName() const override {
    const auto& panel = static_cast<const TksSkinPanel&>(Subject());
    return panel.CaptionMode() ? ControlAccessible::GetName() : std::string();
  }
};

}  // namespace

AccessiblePtr TksSkinLinkLabel::CreateAccessible() {
  StaticTextAccess text{.Text = [this] { return ShownCaption(); },
                        .Attributes = [this] { return TextAttributesOf(TextFont(), Color()); },
                        .CharacterRects = [this] { return ShownCaptionRects(); }};
  return std::make_shared<LinkAccessible>(
      *this, std::move(text), [this] { return URL; }, [this] { Click(); });
}

AccessiblePtr TksSkinShadowLabel::CreateAccessible() {
  StaticTextAccess text{
      .Text = [this] { return m_showAccelChar ? StripHotkey(Caption()) : Caption(); },
      .Attributes =
          [this] {
            TFont font = Font();
            auto* record = m_skin.Record<TksDataSkinStdLabelControl>();
            if (m_useSkinColor && record) font.SetColor(record->Font.Color);
            return TextAttributesOf(font, Color());
          },
      .CharacterRects = [this] { return ShownCaptionRects(); }};
  return std::make_shared<LabelAccessible>(*this, AccessibleRole::Label, std::move(text));
}

// The caption is drawn as it is, without accelerator marks.
AccessiblePtr TksSkinLabel::CreateAccessible() {
  StaticTextAccess text{.Text = [this] { return Caption(); },
                        .Attributes =
                            [this] {
                              return TextAttributesOf(CaptionFont(),
                                                      m_skin.Skinned() ? Color() : clBtnFace);
                            },
                        .CharacterRects = [this] { return CaptionRects(); }};
  return std::make_shared<LabelAccessible>(*this, AccessibleRole::Label, std::move(text));
}

AccessiblePtr TksSkinPanel::CreateAccessible() {
  return std::make_shared<SkinPanelAccessible>(*this);
}

AccessiblePtr TksSkinCheckRadioBox::CreateAccessible() {
  return std::make_shared<SimpleControlAccessible>(
      *this, m_radio ? AccessibleRole::RadioButton : AccessibleRole::CheckBox,
      std::vector<AccessibleAction>{
          {"toggle",
           [this] { Toggle(); },
           {},
           m_radio ? "Selects the radio button" : "Toggles the check box"}},
      [this](AccessibleStateSet& states) {
        states.Set(AccessibleState::Checkable).Set(AccessibleState::Checked, m_checked);
        states.Set(AccessibleState::Focusable, m_canFocused);
      });
}

AccessiblePtr TksSkinButton::CreateAccessible() {
  return std::make_shared<SimpleControlAccessible>(
      *this, AccessibleRole::PushButton,
      std::vector<AccessibleAction>{{"click", [this] { ButtonClick(); }, {}, "Clicks the button"}},
      [this](AccessibleStateSet& states) {
        states.Set(AccessibleState::Focusable, m_canFocused);
        states.Set(AccessibleState::Pressed, m_down || m_pressed);
      });
}

AccessiblePtr TksSkinPasswordEdit::CreateAccessible() {
  TextFieldAccess access;
  access.Buffer = [this]() -> const EditBuffer& { return m_buffer; };
  access.SetText = [this](const std::string& text) { SetText(text); };
  access.Replace = [this](int start, int end, const std::string& text) {
    m_buffer.SetSel(start, end);
    Insert(text);
  };
  access.Select = [this](int start, int end) {
    m_buffer.SetSel(start, end);
    PlaceCaret();
  };
  access.CharacterRect = [this](int position) {
    TRect area = TextArea();
    return TRect{XOf(position), area.Top, XOf(position + 1), area.Bottom};
  };
  access.ReadOnly = [this] { return ReadOnly; };
  access.Password = [] { return true; };
  access.Attributes = [this] {
    TFont font = DefaultFont();
    font.SetColor(MarkColor());
    return TextAttributesOf(font, m_defaultColor);
  };
  return std::make_shared<TextFieldAccessible>(*this, std::move(access));
}

}  // namespace kx
