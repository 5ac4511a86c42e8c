// The rules every backend applies alike (services.h).
#include "forms/ws/services.h"

#include "forms/application.h"

namespace forms::ws {

std::string OneLinePaste(std::string_view clipboard) {
  return std::string(clipboard.substr(0, clipboard.find_first_of("\r\n")));
}

void LocaleSettingsChanged() noexcept { Application().LocaleChanged(); }

}  // namespace forms::ws
