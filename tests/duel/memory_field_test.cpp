/*
 * A new field must read white at two opposite corners.
 */
#include <gtest/gtest.h>

#include "duel/duel.h"

namespace duel {
namespace {

TEST(MemoryField, StartsWhite)
{
    MemoryField Field;
    EXPECT_EQ(Field.ReadPixel(0, 0), clWhite);
    EXPECT_EQ(Field.ReadPixel(289, 289), clWhite);
}

}  // namespace
}  // namespace duel
