// TMaskEdit: an edit field whose text follows an edit mask. While edited and
// incomplete it refuses to be left or to take Enter; Escape abandons the edit.
#pragma once

#include <string>
#include <string_view>

#include "forms/edit.h"
#include "forms/mask_model.h"
#include "forms/ws/maskedit.h"
#include "rtl/exceptions.h"

namespace forms {

// What the default error report shows for a refused masked field (the
// report adds the full stop).
inline constexpr std::string_view kMaskEditRefusal =
    "Invalid input value.  Use escape key to abandon changes";

// The refusal of an edited, incomplete masked field.
class EMaskEditError : public rtl::Exception {
 public:
  EMaskEditError() : rtl::Exception(std::string(kMaskEditRefusal)) {}
};

class TMaskEdit : public TCustomEdit, private ws::MaskEditEvents {
 public:
  explicit TMaskEdit(TComponent* owner);
  ~TMaskEdit() override;

  std::string_view ClassName() const override { return "TMaskEdit"; }
  // EditMask and PrivateCopy, then what TCustomEdit takes. A mask MaskModel
  // refuses throws ELayoutError.
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  // "<mask>;<save literals>;<blank char>" as MaskModel reads it. Setting it
  // keeps as much of the text as the new mask takes. Throws
  // std::invalid_argument for a mask MaskModel refuses (nothing changes).
  const std::string& EditMask() const { return m_editMask; }
  void SetEditMask(std::string_view editMask);
  // False while the mask has no positions: the field then keeps text set
  // from code and takes no typed input.
  bool IsMasked() const { return m_model.Size() > 0; }

  // Text() is the text as the program reads it (MaskModel::Text: a blank for
  // each empty position). Text set from code is fitted to the mask, clears
  // Modified and becomes what Escape goes back to.
  // EditText() is what the field shows: the blank char in empty positions.
  std::string EditText() const;

  // Whether what the field holds is private (a card number): copies of it
  // to the clipboard are kept out of clipboard history and monitors, and
  // nothing may remember or predict what is typed. Default false.
  bool PrivateCopy() const { return m_privateCopy; }
  void SetPrivateCopy(bool privateCopy);

  // Whether the user has edited the field since the text was last set or
  // restored.
  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }

  // The selection, or with SelLength() 0 the cursor, in characters of
  // EditText(). Never throw.
  int SelStart() const { return static_cast<int>(m_model.SelStart()); }
  int SelLength() const { return static_cast<int>(m_model.SelLength()); }

  // When a position that requires a character is empty: beeps, takes the
  // focus back (when it can), puts the cursor on that position and throws
  // EMaskEditError. Does nothing for a complete field.
  void ValidateEdit();

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void TextChanged() override;
  // Selects all (except when taking the focus back after a refusal).
  void DoEnter() override;
  // Leaving an edited, incomplete field is refused (ValidateEdit) once the
  // focus move is over; otherwise OnExit runs at once.
  void DoExit() override;

 private:
  // ws::MaskEditEvents: the peer's reports.
  void Typed(const std::string& text) noexcept override;
  bool KeyPressed(ws::MaskKey key, bool shift) noexcept override;
  void Pasted(const std::string& text) noexcept override;
  std::string SelectedText() const noexcept override;
  std::string Cut() noexcept override;
  void SelectionMoved(std::size_t anchor, std::size_t cursor) noexcept override;
  void ExitCheckDue() noexcept override;

  bool HandleKey(ws::MaskKey key, bool shift);
  bool AbandonEdit();
  void TypeText(const std::string& text);
  // After an edit of the model; a taken one marks the field Modified.
  void Edited(bool taken);
  void Beep();
  bool RefusalDue() const;
  void LeaveCheck();
  void TakeFocusBack();
  void ShowState();
  ws::MaskEditView View() const;
  ws::WSMaskEdit* MaskPeer() const;

  std::string m_editMask;
  MaskModel m_model;
  // The text when the focus last moved in (or the text last set from code).
  std::string m_enterText;
  bool m_modified = false;
  bool m_takingFocusBack = false;
  bool m_privateCopy = false;
};

}  // namespace forms
