// The rules every backend applies alike (forms/ws/services.h), defined in
// the forms layer: the seam's folder includes nothing above it.
#include "forms/ws/services.h"

#include "forms/application.h"

namespace forms::ws {

std::string OneLinePaste(std::string_view clipboard) {
  return std::string(clipboard.substr(0, clipboard.find_first_of("\r\n")));
}

void LocaleSettingsChanged() noexcept { Application().LocaleChanged(); }

}  // namespace forms::ws
