#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log's ring buffer; echo only errors so failures stay readable.
  eng::Log::SetMinEchoLevel(eng::LogLevel::Error);
  return RUN_ALL_TESTS();
}
