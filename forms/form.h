// TForm: a top-level window built from its layout, shown modeless or modal,
// closed by Close or its title bar. Window classes derive from it, publish
// their handlers by name, load their layout and bind their fields.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "forms/control.h"
#include "forms/exceptions.h"
#include "forms/ws/form.h"

namespace forms {

enum class TBorderStyle { bsSingle, bsSizeable };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = std::set<TBorderIcon>;
enum class TPosition { poDesigned, poDesktopCenter };

// Modal results (ShowModal's return value).
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// One typed field of a window bound to the component of that name.
struct FieldBinding {
  std::string name;
  // Stores the component in the field; false when its class does not fit.
  std::function<bool(TComponent*)> assign;
};

class TForm : public TWinControl {
 public:
  // A form is created hidden; owner is normally &Application().
  explicit TForm(TComponent* owner);
  ~TForm() override;

  std::string_view ClassName() const override { return "TForm"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  // bsSingle: fixed size; bsSizeable (the default): the user may resize.
  TBorderStyle BorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(TBorderStyle style);
  // Default: system menu, minimize and maximize.
  const TBorderIcons& BorderIcons() const { return m_borderIcons; }
  void SetBorderIcons(const TBorderIcons& icons);
  // poDesktopCenter: centred on the desktop each time it is shown.
  TPosition Position() const { return m_position; }
  void SetPosition(TPosition position) { m_position = position; }

  // The control that has (or, before showing, will get) the focus.
  TWinControl* ActiveControl() const { return m_activeControl; }
  // Throws EInvalidOperation when control is not on this form.
  void SetActiveControl(TWinControl* control);

  // Shows the window modeless. Throws what the backend throws.
  void Show();
  // Hides the window; a modal showing ends with mrCancel.
  void Hide();
  // What the title bar's close does: ends a modal showing (mrCancel) and
  // hides; for the application's main form, also ends the program's loop.
  void Close();
  // Shows the window application-modal and returns when its modal showing
  // ends (Close, or a non-zero ModalResult), with the modal result; the
  // window is hidden again. Other windows take no input meanwhile. Throws
  // EInvalidOperation when the form is already visible.
  int ShowModal();
  bool Modal() const { return m_modal; }
  int ModalResult() const { return m_modalResult; }
  // A non-zero value ends a modal showing.
  void SetModalResult(int result);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;

 protected:
  // Makes a handler bindable by name from the layout (OnClick = name).
  template <class Form>
  void Publish(std::string_view name, void (Form::*handler)(TObject* Sender)) {
    Form* self = static_cast<Form*>(this);
    m_handlers[std::string(name)] = [self, handler](TObject* sender) { (self->*handler)(sender); };
  }

  // A field bound by name after the layout is read.
  template <class T>
  static FieldBinding Field(std::string_view name, T*& field) {
    return FieldBinding{std::string(name), [&field](TComponent* component) {
                          field = dynamic_cast<T*>(component);
                          return field != nullptr;
                        }};
  }

  // Builds the window from its layout text (file names the source in error
  // messages): reads it strictly, creating the controls and binding events
  // to the published handlers, binds each field to the component of its
  // name, then runs OnCreate. Throws ELayoutError ("file:line: why") for a
  // bad text, an unknown class, property or handler, and for a field whose
  // component is missing or of another class.
  void LoadLayout(std::string_view text, std::string_view file,
                  std::initializer_list<FieldBinding> fields);

  void VisibleChanged() override;
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void PeerCloseRequested() override;
  void PeerResized(int clientWidth, int clientHeight) override;

 private:
  friend class TWinControl;
  friend class TApplication;
  ws::WindowFrame Frame() const;
  ws::WSForm* FormPeer() const;
  void FocusFirstControl();
  void ActiveControlDestroyed(TControl* control) noexcept;
  void EndModalShowing();

  std::map<std::string, TNotifyEvent, std::less<>> m_handlers;
  TBorderStyle m_borderStyle = TBorderStyle::bsSizeable;
  TBorderIcons m_borderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                             TBorderIcon::biMaximize};
  TPosition m_position = TPosition::poDesigned;
  TWinControl* m_activeControl = nullptr;
  bool m_modal = false;
  int m_modalResult = mrNone;
};

}  // namespace forms
