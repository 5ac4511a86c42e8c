// Segments of a one-line field's text. A word is a run of letters, digits
// and blanks ('_'), with a point or comma between two digits kept inside it
// ("304.8" is one word); a run of spaces is a segment of its own, as is any
// other character. Lines, sentences and paragraphs are the whole text.
#include "backend/qt/qt_accessible_text.h"

#include <algorithm>

namespace backend::qt {

namespace {

enum class CharClass { Word, Space, Other };

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

CharClass ClassAt(const QString& text, int i) {
  const QChar c = text.at(i);
  if (IsWordChar(c)) return CharClass::Word;
  if (c.isSpace()) return CharClass::Space;
  const bool separator = c == u'.' || c == u',';
  if (separator && i > 0 && i + 1 < text.size() && text.at(i - 1).isDigit() && text.at(i + 1).isDigit()) {
    return CharClass::Word;
  }
  return CharClass::Other;
}

// The word-kind segment holding character i (0 <= i < size).
TextSpan WordHolding(const QString& text, int i) {
  const CharClass kind = ClassAt(text, i);
  if (kind == CharClass::Other) return {i, i + 1};
  int start = i;
  while (start > 0 && ClassAt(text, start - 1) == kind) --start;
  int end = i + 1;
  while (end < text.size() && ClassAt(text, end) == kind) ++end;
  return {start, end};
}

// The segment holding character i, of a kind that has characters.
TextSpan Holding(const QString& text, int i, QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary: return {i, i + 1};
    case QAccessible::WordBoundary: return WordHolding(text, i);
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary: break;
  }
  return {0, static_cast<int>(text.size())};
}

int Clamped(const QString& text, int offset) { return std::clamp(offset, 0, static_cast<int>(text.size())); }

}  // namespace

TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int size = static_cast<int>(text.size());
  const int at = Clamped(text, offset);
  if (size == 0) return {0, 0};
  if (at < size) return Holding(text, at, boundary);
  // At the end: no character, but the last word or line is still the one
  // the caret stands in.
  if (boundary == QAccessible::CharBoundary) return {size, size};
  return Holding(text, size - 1, boundary);
}

TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const TextSpan here = SpanAt(text, offset, boundary);
  return here.start == 0 ? TextSpan{0, 0} : Holding(text, here.start - 1, boundary);
}

TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int size = static_cast<int>(text.size());
  const int end = SpanAt(text, offset, boundary).end;
  return end >= size ? TextSpan{size, size} : Holding(text, end, boundary);
}

}  // namespace backend::qt
