// Window layouts: the text format, the reader and the class registry.
//
// A layout is plain text, one object per block, nested in creation order:
//
//   object frmDMCC: TfrmDMCC
//     Caption = 'Kelvo Desktop Metric Conversion Calculator 1.0'
//     ClientWidth = 521
//     BorderIcons = [biSystemMenu, biMinimize]
//     Font.Style = [fsBold]
//     OnCreate = FormCreate
//     object BitBtn1: TBitBtn
//       Tag = 0
//       OnClick = BitBtn1Click
//     end
//     object StatusBar1: TStatusBar
//       Panels = <
//         item
//           Width = 50
//         end>
//     end
//   end
//
// Values: integers (optional "-"), strings in single quotes ('' is a quote;
// UTF-8 inside), identifiers (enumerations, True/False, handler names), sets
// [a, b], collections < item ... end ... >. "//" starts a comment to the end
// of the line. Every property must be known to the object's class, every
// class registered, every handler published; anything else throws
// ELayoutError with "file:line: ".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/component.h"
#include "forms/exceptions.h"

namespace forms {

struct LayoutProperty;

// One item of a collection property: its properties in order.
struct LayoutItem {
  std::vector<LayoutProperty> properties;
  int line = 0;
};

class LayoutValue {
 public:
  enum class Kind { Integer, String, Identifier, Set, Collection };

  static LayoutValue Integer(std::int64_t value);
  static LayoutValue String(std::string value);
  static LayoutValue Identifier(std::string value);
  static LayoutValue Set(std::vector<std::string> members);
  static LayoutValue Collection(std::vector<LayoutItem> items);

  // Each accessor throws ELayoutError (without position; the reader adds
  // it) when the value is of another kind. AsInt also refuses values outside
  // the int range; AsBoolean accepts the identifiers True and False.
  std::int64_t AsInteger() const;
  int AsInt() const;
  const std::string& AsString() const;
  const std::string& AsIdentifier() const;
  bool AsBoolean() const;
  const std::vector<std::string>& AsSet() const;
  const std::vector<LayoutItem>& AsCollection() const;

 private:
  Kind m_kind = Kind::Integer;
  std::int64_t m_integer = 0;
  std::string m_text;
  std::vector<std::string> m_members;
  std::vector<LayoutItem> m_items;
};

struct LayoutProperty {
  std::string name;  // may be dotted: "Font.Height"
  LayoutValue value;
  int line = 0;
};

// What a layout's handler names refer to.
class LayoutContext {
 public:
  virtual ~LayoutContext() = default;
  // The handler published under name; throws ELayoutError when none.
  virtual TNotifyEvent Handler(std::string_view name) const = 0;
};

// Creates a component of a registered class with the given owner.
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;

// Makes className creatable from layouts; a later registration replaces an
// earlier one. Every control class of the forms library is registered by the
// reader itself; this is for classes defined elsewhere.
void RegisterClass(std::string_view className, ComponentFactory factory);

template <class T>
void RegisterClass(std::string_view className) {
  RegisterClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// A new component of className owned by owner. Throws ELayoutError for an
// unregistered class name.
TComponent* CreateComponentOfClass(std::string_view className, TComponent* owner);

// Reads text into root: the outer object must name root's ClassName(); root
// takes its name (or, when another component of root's owner has it, the
// first free of name_1, name_2, ...: windows opened more than once); its
// properties are set on root, and each nested object is created (owned by
// root, parented to the enclosing object when that is a TWinControl), named,
// and given its properties. Loaded() then runs on root and every created
// component. Throws ELayoutError "file:line: why" on the first fault; the
// components created so far stay owned by root.
void ReadLayout(TComponent& root, std::string_view text, std::string_view file,
                const LayoutContext& context);

}  // namespace forms
