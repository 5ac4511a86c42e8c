// LayoutValue: the typed values of layout properties.
#include <limits>

#include "forms/layout.h"

namespace forms {

namespace {

// Carries no position, as a value does not know its line; LayoutReader::At adds it. Being
// noreturn, it also lets AsBoolean end without a return.
[[noreturn]] void WrongKind(const char* expected) {
  throw ELayoutError(std::string(expected) + " expected");
}

}  // namespace

LayoutValue LayoutValue::Integer(std::int64_t value) {
  // The kind says which member holds the value; the others keep their defaults.
  LayoutValue v;
  v.m_kind = Kind::Integer;
  v.m_integer = value;
  return v;
}

LayoutValue LayoutValue::String(std::string value) {
  LayoutValue v;
  v.m_kind = Kind::String;
  v.m_text = std::move(value);
  return v;
}

LayoutValue LayoutValue::Identifier(std::string value) {
  LayoutValue v;
  v.m_kind = Kind::Identifier;
  // Shares m_text with String, so only the kind tells the identifier True from the quoted text
  // 'True'.
  v.m_text = std::move(value);
  return v;
}

LayoutValue LayoutValue::Set(std::vector<std::string> members) {
  LayoutValue v;
  v.m_kind = Kind::Set;
  v.m_members = std::move(members);
  return v;
}

LayoutValue LayoutValue::Collection(std::vector<LayoutItem> items) {
  LayoutValue v;
  v.m_kind = Kind::Collection;
  v.m_items = std::move(items);
  return v;
}

std::int64_t LayoutValue::AsInteger() const {
  if (m_kind != Kind::Integer) WrongKind("an integer");
  return m_integer;
}

int LayoutValue::AsInt() const {
  const std::int64_t value = AsInteger();
  // Compared in 64 bits before narrowing: with a 32-bit int, 2147483647 passes and 2147483648
  // throws.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw ELayoutError("integer out of range");
  }
  return static_cast<int>(value);
}

const std::string& LayoutValue::AsString() const {
  if (m_kind != Kind::String) WrongKind("a quoted string");
  return m_text;
}

const std::string& LayoutValue::AsIdentifier() const {
  if (m_kind != Kind::Identifier) WrongKind("an identifier");
  return m_text;
}

bool LayoutValue::AsBoolean() const {
  // The match is exact, so "true" in lower case is refused.
  if (m_kind == Kind::Identifier && m_text == "True") return true;
  if (m_kind == Kind::Identifier && m_text == "False") return false;
  WrongKind("True or False");
}

const std::vector<std::string>& LayoutValue::AsSet() const {
  if (m_kind != Kind::Set) WrongKind("a set [...]");
  // The reference points into this value and is valid only while the value lives unchanged.
  return m_members;
}

const std::vector<LayoutItem>& LayoutValue::AsCollection() const {
  if (m_kind != Kind::Collection) WrongKind("a collection <...>");
  return m_items;
}

}  // namespace forms
