// The layout text's syntax tree and its parser (the reader in layout.h
// applies a tree to components).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/layout.h"

namespace forms {

struct LayoutObject {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

// Parses one outer object (see layout.h for the format); nothing but blanks
// and comments may follow it. Throws ELayoutError "file:line: why" for the
// first syntax fault.
LayoutObject ParseLayout(std::string_view text, std::string_view file);

}  // namespace forms
