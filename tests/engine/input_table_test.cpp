/*
 * Checks how InputTable keeps key and button changes for the fixed steps. A press or release stays
 * visible until settleStep ends the step, whereas the down state lasts until the release or a
 * clear. Letter keys with an arrow alias act on both codes at once.
 */
#include "engine/input_table.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(InputTableTest, PressAndReleaseBetweenTwoStepsCountsOnceAsPressed) {
  InputTable table;
  table.pressKey("Space");
  table.releaseKey("Space");
  EXPECT_TRUE(table.keyPressed("Space"));
  EXPECT_TRUE(table.keyReleased("Space"));
  EXPECT_FALSE(table.keyDown("Space"));
  table.settleStep();
  EXPECT_FALSE(table.keyPressed("Space"));
  EXPECT_FALSE(table.keyReleased("Space"));
}

TEST(InputTableTest, HeldKeyStaysDownButIsPressedOnlyOnce) {
  InputTable table;
  table.pressKey("Enter");
  table.settleStep();
  EXPECT_TRUE(table.keyDown("Enter"));
  EXPECT_FALSE(table.keyPressed("Enter"));
}

TEST(InputTableTest, LetterAliasesActOnTheirArrows) {
  struct Case {
    const char* letter;
    const char* arrow;
  };
  for (const Case c : {Case{"KeyW", "ArrowUp"}, Case{"KeyS", "ArrowDown"}, Case{"KeyA", "ArrowLeft"},
                       Case{"KeyD", "ArrowRight"}}) {
    InputTable table;
    table.pressKey(c.letter);
    EXPECT_TRUE(table.keyPressed(c.letter)) << c.letter;
    EXPECT_TRUE(table.keyPressed(c.arrow)) << c.letter;
    // Settling first drops the press, so the release is checked in a step of its own, with the key
    // held in between.
    table.settleStep();
    table.releaseKey(c.letter);
    EXPECT_FALSE(table.keyDown(c.arrow)) << c.letter;
    EXPECT_TRUE(table.keyReleased(c.arrow)) << c.letter;
  }
}

// The alias works one way: pressing an arrow does not press its letter, and a code without an
// alias yields an empty string.
TEST(InputTableTest, ArrowsAndOtherKeysHaveNoAlias) {
  for (const char* code : {"ArrowUp", "KeyP", "KeyM", "Space"}) {
    InputTable table;
    table.pressKey(code);
    EXPECT_TRUE(InputTable::arrowAlias(code).empty()) << code;
    for (const char* letter : {"KeyW", "KeyS", "KeyA", "KeyD"})
      EXPECT_FALSE(table.keyPressed(letter)) << code;
  }
}

TEST(InputTableTest, ClearForgetsEverything) {
  InputTable table;
  table.pressKey("KeyD");
  table.pressButton(0);
  table.clear();
  EXPECT_FALSE(table.keyDown("KeyD"));
  // KeyD had pressed its arrow too, so clear has to drop the alias along with the letter.
  EXPECT_FALSE(table.keyPressed("ArrowRight"));
  EXPECT_FALSE(table.buttonDown(0));
  EXPECT_FALSE(table.buttonPressed(0));
}

TEST(InputTableTest, ButtonsAreIndependentOfEachOther) {
  InputTable table;
  table.pressButton(2);
  EXPECT_TRUE(table.buttonPressed(2));
  EXPECT_FALSE(table.buttonPressed(0));
}

}  // namespace
}  // namespace podem
