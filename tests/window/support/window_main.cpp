// The window tests' main: the native application is ended before the
// program's static objects go.
#include <gtest/gtest.h>

#include "forms/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  forms::Application().Finalize();
  return result;
}
