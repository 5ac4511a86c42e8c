// Extended values in test reports: the 15-digit text and the raw fields.
#include <cstdio>
#include <ostream>

#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace rtl {

std::ostream& operator<<(std::ostream& out, Extended value) {
  char fields[40];
  std::snprintf(fields, sizeof fields, " [%c%04x:%016llx]", value.Negative() ? '-' : '+',
                static_cast<unsigned>(value.BiasedExponent()),
                static_cast<unsigned long long>(value.Significand()));
  return out << FloatToStr(value, FormatSettings{}) << fields;
}

}  // namespace rtl
