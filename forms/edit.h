// TCustomEdit and TEdit: single-line text fields. Text() is what the field
// holds (typed by the user or set from code); a disabled edit only displays.
#pragma once

#include "forms/control.h"
#include "forms/ws/edit.h"

namespace forms {

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  std::string_view ClassName() const override { return "TCustomEdit"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  // Most characters the user may type; 0 (the default) = no limit. Text set
  // from code is not cut.
  int MaxLength() const { return m_maxLength; }
  void SetMaxLength(int maxLength);

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void FillEditState(ws::EditState& state) const;
  // Screen readers announce an edit by the caption of the label whose
  // FocusControl it is ("Principal"), else by its name ("edFrom").
  std::string AccessibleName() const override;

 private:
  int m_maxLength = 0;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);
  std::string_view ClassName() const override { return "TEdit"; }
};

}  // namespace forms
