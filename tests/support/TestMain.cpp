#include <gtest/gtest.h>

#include "engine/scene/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through its capture; echoing every line would bury the results.
  fw::LogCapture::SetEcho(false);
  return RUN_ALL_TESTS();
}
