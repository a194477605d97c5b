#include <gtest/gtest.h>

// Keeps the objects test target buildable until its first real test arrives.
TEST(ObjectsLibrary, Links) { SUCCEED(); }
