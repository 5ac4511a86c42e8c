// Where the words, lines and characters of a one-line field begin and end,
// for screen readers' text questions. Worked out here, not by
// QTextBoundaryFinder: Qt 6.4's accessible line edit loops in it at some
// offsets (the end of "1000", a word move through a full card number).
#pragma once

#include <QAccessible>
#include <QString>

namespace backend::qt {

struct TextSpan {
  int start = 0;
  int end = 0;
};

// The segment of kind boundary at offset, before it or after it. An offset
// past the text means its end; a question with no answer gets an empty span
// at the nearest end.
TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace backend::qt
