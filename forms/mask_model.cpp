/*
 * Holds an edit mask as a row of cells, one per position, with an anchor and a cursor beside them.
 * Construction fixes the kind of each cell; later calls change only the characters of editable
 * cells, where '\0' means empty, and never a literal. An edit finds its target with NextEditable
 * or PrevEditable, empties the selection, writes the cell and leaves anchor and cursor together.
 * Text and DisplayText read the same cells and differ in how they render empty positions and
 * unsaved literals.
 */
#include "forms/mask_model.h"

#include <algorithm>
#include <stdexcept>

namespace forms {
namespace {

// Refused only when bare: the constructor tests for a backslash first, so "\:" still gives a
// literal colon.
constexpr std::string_view kUnsupportedMaskChars = "LlAaCc#!<>:/";

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The text after the mask itself: "", ";<save>" or ";<save>;<blank>".
void ReadMaskOptions(std::string_view rest, bool& saveLiterals, char& blank) {
  if (rest.empty()) return;
  // rest starts with the ';' that ended the mask.
  if (rest.size() < 2 || (rest[1] != '0' && rest[1] != '1'))
    throw std::invalid_argument("edit mask: the save-literals field must be 0 or 1");
  // For ";0;*" this yields false, and ";*" is left for the blank field below.
  saveLiterals = rest[1] == '1';
  rest.remove_prefix(2);
  if (rest.empty()) return;
  // The exact length refuses ";1;" but lets the separator itself be the blank: ";1;;" shows ';' in
  // empty positions.
  if (rest.size() != 2 || rest[0] != ';')
    throw std::invalid_argument("edit mask: the blank field must be one character");
  blank = rest[1];
}

}  // namespace

MaskModel::MaskModel(std::string_view editMask) {
  std::size_t i = 0;
  // Stops at the first unescaped ';'. For "(00) 0;1;_" it builds six cells and leaves i at 6, so
  // the options read ";1;_".
  for (; i < editMask.size() && editMask[i] != ';'; ++i) {
    const char c = editMask[i];
    if (c == '\\') {
      if (++i == editMask.size())
        throw std::invalid_argument("edit mask: '\\' at the end of the mask");
      m_cells.push_back({Kind::kLiteral, editMask[i]});
    } else if (c == '0') {
      m_cells.push_back({Kind::kRequiredDigit, '\0'});
    } else if (c == '9') {
      m_cells.push_back({Kind::kOptionalDigit, '\0'});
    } else if (kUnsupportedMaskChars.find(c) != std::string_view::npos) {
      throw std::invalid_argument("edit mask: unsupported mask character");
    } else {
      m_cells.push_back({Kind::kLiteral, c});
    }
  }
  // Without options i equals the mask's size, for which substr gives an empty view, and the member
  // defaults stay.
  ReadMaskOptions(editMask.substr(i), m_saveLiterals, m_blank);
}

bool MaskModel::Accepts(Kind kind, char c) noexcept {
  switch (kind) {
    case Kind::kRequiredDigit: return IsDigit(c);
    // A blank is accepted here so that TypeChar can empty an optional position; a required one
    // refuses it.
    case Kind::kOptionalDigit: return IsDigit(c) || c == ' ';
    case Kind::kLiteral: return false;
  }
  return false;
}

// False past the end too, so callers may pass any position without a bounds check.
bool MaskModel::IsEditable(std::size_t pos) const noexcept {
  return pos < m_cells.size() && m_cells[pos].kind != Kind::kLiteral;
}

std::optional<std::size_t> MaskModel::NextEditable(std::size_t from) const noexcept {
  for (std::size_t p = from; p < m_cells.size(); ++p)
    if (IsEditable(p)) return p;
  return std::nullopt;
}

std::optional<std::size_t> MaskModel::PrevEditable(std::size_t before) const noexcept {
  // The bound is exclusive. Testing p - 1 while p > 0 reaches position 0 without wrapping the
  // unsigned index.
  for (std::size_t p = std::min(before, m_cells.size()); p > 0; --p)
    if (IsEditable(p - 1)) return p - 1;
  return std::nullopt;
}

// Where the cursor goes once position pos is filled: onto the next editable
// position, so that it never rests on a literal, or to the end.
std::size_t MaskModel::PastPosition(std::size_t pos) const noexcept {
  return NextEditable(pos + 1).value_or(m_cells.size());
}

std::size_t MaskModel::EndOfText() const noexcept {
  // Scans from the back, so gaps before the last filled position don't matter. In "00.00" with
  // only "12" filled, it returns 3, past the dot; with no filled position, the first editable one.
  for (std::size_t p = m_cells.size(); p > 0; --p)
    if (IsEditable(p - 1) && m_cells[p - 1].ch != '\0') return PastPosition(p - 1);
  return NextEditable(0).value_or(0);
}

std::string MaskModel::Text() const { return TextOf(0, m_cells.size()); }

// Covers from up to but not including to. Empty positions become blanks to keep later characters
// in place: "00.00" holding just a leading 1 reads as "1", a blank, "." and two blanks when
// literals are saved.
std::string MaskModel::TextOf(std::size_t from, std::size_t to) const {
  std::string text;
  for (std::size_t p = from; p < to && p < m_cells.size(); ++p) {
    const Cell& cell = m_cells[p];
    if (cell.kind == Kind::kLiteral) {
      if (m_saveLiterals) text += cell.ch;
    } else {
      text += cell.ch == '\0' ? ' ' : cell.ch;
    }
  }
  return text;
}

void MaskModel::SetText(std::string_view text) {
  std::size_t next = 0;  // the character of text for the next position
  for (std::size_t p = 0; p < m_cells.size(); ++p) {
    Cell& cell = m_cells[p];
    // Saved literals keep text and positions in step; unsaved ones are not in
    // the text at all.
    const bool inText = cell.kind != Kind::kLiteral || m_saveLiterals;
    if (!inText) continue;
    const char c = next < text.size() ? text[next] : ' ';
    // A saved literal uses up one character without comparing it. Loading "1234" into "00.00" with
    // saved literals therefore drops the 3 and puts the 4 after the dot.
    ++next;
    // The blank is tested apart because Accepts allows it for optional digits, and storing ' '
    // would make an empty position look filled.
    if (cell.kind != Kind::kLiteral) cell.ch = (c != ' ' && Accepts(cell.kind, c)) ? c : '\0';
  }
  m_cursor = m_anchor = 0;
}

std::string MaskModel::DisplayText() const {
  std::string shown;
  shown.reserve(m_cells.size());
  for (const Cell& cell : m_cells) shown += cell.ch == '\0' ? m_blank : cell.ch;
  return shown;
}

bool MaskModel::IsComplete() const noexcept { return !FirstEmptyPosition(); }

std::optional<std::size_t> MaskModel::FirstEmptyPosition() const noexcept {
  for (std::size_t p = 0; p < m_cells.size(); ++p)
    if (m_cells[p].kind == Kind::kRequiredDigit && m_cells[p].ch == '\0') return p;
  return std::nullopt;
}

std::size_t MaskModel::SelStart() const noexcept { return std::min(m_anchor, m_cursor); }

std::size_t MaskModel::SelLength() const noexcept {
  return std::max(m_anchor, m_cursor) - SelStart();
}

std::string MaskModel::SelectedText() const {
  return TextOf(SelStart(), SelStart() + SelLength());
}

void MaskModel::SetCursor(std::size_t pos) noexcept { SetSelection(pos, pos); }

void MaskModel::SetSelection(std::size_t anchor, std::size_t cursor) noexcept {
  m_anchor = std::min(anchor, m_cells.size());
  m_cursor = std::min(cursor, m_cells.size());
}

void MaskModel::SelectAll() noexcept { SetSelection(0, m_cells.size()); }

void MaskModel::PlaceByPointer(std::size_t anchor, std::size_t cursor) noexcept {
  if (anchor != cursor) {
    SetSelection(anchor, cursor);
    return;
  }
  std::size_t pos = std::min(cursor, m_cells.size());
  // Walks back over empty positions, skipping literals. In "00.00" with "12" filled, a click at 5
  // moves to 4, then 3, and stops there because position 1 is filled.
  while (const auto before = PrevEditable(pos)) {
    if (m_cells[*before].ch != '\0') break;
    pos = *before;
  }
  SetCursor(pos);
}

void MaskModel::Move(CursorMove move, bool extend) noexcept {
  // Worked out before the cursor changes, as SelLength depends on it.
  const bool collapse = !extend && SelLength() > 0;
  std::size_t target = m_cursor;
  switch (move) {
    case CursorMove::kLeft:
      target = collapse ? SelStart() : PrevEditable(m_cursor).value_or(m_cursor);
      break;
    case CursorMove::kRight:
      target = collapse ? SelStart() + SelLength()
                        : NextEditable(m_cursor + 1).value_or(m_cells.size());
      break;
    case CursorMove::kHome: target = NextEditable(0).value_or(0); break;
    case CursorMove::kEnd: target = EndOfText(); break;
  }
  m_cursor = target;
  if (!extend) m_anchor = target;
}

bool MaskModel::ClearRange(std::size_t from, std::size_t to) noexcept {
  bool any = false;
  for (std::size_t p = from; p < to && p < m_cells.size(); ++p) {
    // A literal's character is part of the mask and must survive a clear.
    if (!IsEditable(p)) continue;
    m_cells[p].ch = '\0';
    any = true;
  }
  return any;
}

bool MaskModel::ClearSelection() noexcept {
  if (SelLength() == 0) return false;
  const std::size_t start = SelStart();
  ClearRange(start, start + SelLength());
  m_cursor = m_anchor = start;
  return true;
}

bool MaskModel::TypeChar(char c) {
  // The target is looked up from the selection's start, where the cursor will be once the
  // selection is emptied.
  const auto target = NextEditable(SelLength() > 0 ? SelStart() : m_cursor);
  if (!target || !Accepts(m_cells[*target].kind, c)) return false;
  // Only after the checks above, so a refused character leaves the selection and its contents
  // intact.
  ClearSelection();
  m_cells[*target].ch = c == ' ' ? '\0' : c;
  m_cursor = m_anchor = PastPosition(*target);
  return true;
}

bool MaskModel::Backspace() noexcept {
  if (ClearSelection()) return true;
  // Skips literals: in "00.00" with the cursor at 3, it empties position 1 and puts the cursor
  // there. Later characters do not shift left.
  const auto target = PrevEditable(m_cursor);
  if (!target) return false;
  m_cells[*target].ch = '\0';
  m_cursor = m_anchor = *target;
  return true;
}

bool MaskModel::Delete() noexcept {
  if (ClearSelection()) return true;
  const auto target = NextEditable(m_cursor);
  if (!target) return false;
  m_cells[*target].ch = '\0';
  return true;
}

bool MaskModel::Paste(std::string_view text) {
  const std::size_t start = SelLength() > 0 ? SelStart() : m_cursor;
  const bool hasDigit = std::any_of(text.begin(), text.end(), IsDigit);
  // Checked before anything is cleared. It also guarantees that the loop places at least one
  // digit, so last names a filled position afterwards.
  if (!hasDigit || !NextEditable(start)) return false;
  ClearSelection();
  std::size_t pos = start;
  std::size_t last = start;
  // Separators in the pasted text are dropped, not lined up with the mask: "1.23" pasted at the
  // start of "00.00" fills 12.3 and leaves the cursor at 4.
  for (const char c : text) {
    if (!IsDigit(c)) continue;
    const auto target = NextEditable(pos);
    if (!target) break;
    m_cells[*target].ch = c;
    last = *target;
    pos = last + 1;
  }
  m_cursor = m_anchor = PastPosition(last);
  return true;
}

}  // namespace forms
