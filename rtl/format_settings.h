// Number text settings passed into the readers and writers; nothing in rtl
// reads a global or the process locale.
#pragma once

namespace rtl {

struct FormatSettings {
  // One character, the user's decimal separator. Always an ASCII character
  // other than a digit, a sign, "E"/"e" or a space (the backend falls back to
  // "." for any other locale setting).
  char DecimalSeparator = '.';
};

}  // namespace rtl
