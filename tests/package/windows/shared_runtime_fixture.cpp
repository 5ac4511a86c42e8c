// Uses the C++ runtime enough that a default link imports its DLL.
#include <iostream>
#include <string>

int main(int argc, char**) {
  std::cout << std::string(static_cast<std::size_t>(argc), '*') << '\n';
}
