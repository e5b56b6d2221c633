/*
 * Shows that the tests link and an unknown name finds nothing.
 */
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
TEST(Build, Links) { EXPECT_EQ(eng::GameObject::Find("nope"), nullptr); }
