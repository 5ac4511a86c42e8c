// The editing model behind a masked edit field: reads an edit mask and applies
// typing, deletion, paste and cursor moves to its positions. No GUI here, so
// every keystroke rule can be tested on its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Where a cursor move goes; see MaskModel::Move.
enum class CursorMove { kLeft, kRight, kHome, kEnd };

class MaskModel {
 public:
  // An empty mask: no positions, nothing can be typed.
  MaskModel() = default;

  // Reads "<mask>[;<save literals>[;<blank char>]]". In <mask>, "0" is a
  // position that requires a digit, "9" one that takes an optional digit, "\"
  // makes the next character a literal, and any other character is a literal,
  // except the letters and signs with a special meaning in edit masks that
  // this model does not implement (L l A a C c # ! < > : /), which are
  // refused. <save literals> is "0" or "1" (default "1"); <blank char> is the
  // one character shown in an empty position (default "_"). Throws
  // std::invalid_argument for a mask it cannot read. All positions start empty,
  // the cursor at 0.
  explicit MaskModel(std::string_view editMask);

  // Number of positions, literals included: the length of DisplayText().
  std::size_t Size() const noexcept { return m_cells.size(); }
  bool SaveLiterals() const noexcept { return m_saveLiterals; }
  char BlankChar() const noexcept { return m_blank; }

  // The field's text as a program reads it: each position's character, a
  // blank for an empty one; literals only when they are saved.
  std::string Text() const;
  // Loads a text read the way Text() writes it. A character a position does
  // not take (a blank, a letter) leaves it empty; surplus text is ignored,
  // missing text leaves positions empty. Cursor to 0, no selection. Never throws
  // beyond std::bad_alloc.
  void SetText(std::string_view text);
  // What the field shows: the blank char in every empty position.
  std::string DisplayText() const;

  // True when no position that requires a character is empty.
  bool IsComplete() const noexcept;
  // The first empty position that requires a character, if any.
  std::optional<std::size_t> FirstEmptyPosition() const noexcept;

  // The cursor lies before position Cursor(), 0..Size(). The selection runs
  // from the anchor to the cursor, in either direction.
  std::size_t Cursor() const noexcept { return m_cursor; }
  std::size_t Anchor() const noexcept { return m_anchor; }
  std::size_t SelStart() const noexcept;
  std::size_t SelLength() const noexcept;
  // Text() of the selected positions (empty without a selection).
  std::string SelectedText() const;
  // Both clamp to 0..Size(). SetCursor drops the selection.
  void SetCursor(std::size_t pos) noexcept;
  void SetSelection(std::size_t anchor, std::size_t cursor) noexcept;
  void SelectAll() noexcept;
  // Where a click or drag puts the cursor and selection. A selection is
  // kept as given; a caret put down among empty positions goes back to the
  // first of their run, where typing carries on, so that a click in the
  // empty tail of the field never strands the text typed next behind blanks.
  // A caret at or after a filled position keeps its place.
  void PlaceByPointer(std::size_t anchor, std::size_t cursor) noexcept;
  // Left/Right step over literals to the neighbouring editable position (Right
  // past the last one goes to Size()); Home goes to the first editable
  // position; End goes just past the last filled position (to the first
  // editable one when none is filled), so that typing carries the text on.
  // With extend the selection grows from its anchor; without it a selection
  // collapses (Left/Right to its near edge).
  void Move(CursorMove move, bool extend) noexcept;

  // Each edit below returns false when it changes nothing.
  // Puts c in the first editable position at or after the cursor (after
  // emptying a selection) and moves the cursor past it. A digit fits "0" and
  // "9" positions, a blank empties a "9" position. False, with nothing
  // changed, when c does not fit or there is no position left: the field beeps.
  bool TypeChar(char c);
  // Empties the selection, or else the editable position before the cursor,
  // and moves the cursor there.
  bool Backspace() noexcept;
  // Empties the selection, or else the editable position at or after the
  // cursor; the cursor stays put (on the emptied selection's start).
  bool Delete() noexcept;
  // Drops every character of text but the digits and fills the positions from
  // the cursor (after emptying a selection) in overwrite mode; digits beyond
  // the last position are dropped. The cursor ends past the last digit placed.
  // False, with nothing changed, when no digit could be placed.
  bool Paste(std::string_view text);

 private:
  enum class Kind : char { kLiteral, kRequiredDigit, kOptionalDigit };
  struct Cell {
    Kind kind;
    char ch;  // the literal, or the position's character ('\0' = empty)
  };

  static bool Accepts(Kind kind, char c) noexcept;
  bool IsEditable(std::size_t pos) const noexcept;
  std::optional<std::size_t> NextEditable(std::size_t from) const noexcept;
  std::optional<std::size_t> PrevEditable(std::size_t before) const noexcept;
  std::size_t PastPosition(std::size_t pos) const noexcept;
  std::size_t EndOfText() const noexcept;
  std::string TextOf(std::size_t from, std::size_t to) const;
  bool ClearRange(std::size_t from, std::size_t to) noexcept;
  bool ClearSelection() noexcept;

  std::vector<Cell> m_cells;
  bool m_saveLiterals = true;
  char m_blank = '_';
  std::size_t m_cursor = 0;
  std::size_t m_anchor = 0;
};

}  // namespace forms
