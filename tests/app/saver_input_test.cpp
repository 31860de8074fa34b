#include "saver_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Kind = SaverInput::Kind;

SaverInput Key(bool typesCharacter) { return {Kind::Key, typesCharacter, 0, 0}; }
SaverInput Enter(int x, int y) { return {Kind::PointerEnter, false, x, y}; }
SaverInput Motion(int x, int y) { return {Kind::PointerMotion, false, x, y}; }
SaverInput Button() { return {Kind::PointerButton, false, 0, 0}; }

struct InputCase {
  std::string name;
  std::vector<SaverInput> before;  // none of these may end the saver
  SaverInput last;
  bool ends;
};

class SaverInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(SaverInputTest, EndsOnlyOnTypedKeysAndMovement) {
  SaverInputWatch watch;
  for (const SaverInput& input : GetParam().before) ASSERT_FALSE(watch.EndsSaver(input));
  EXPECT_EQ(watch.EndsSaver(GetParam().last), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverInputTest,
    ::testing::Values(InputCase{"TypedKey", {}, Key(true), true},
                      InputCase{"ShiftAlone", {}, Key(false), false},
                      InputCase{"FirstMotionOnlyPlacesThePointer", {}, Motion(10, 10), false},
                      InputCase{"EnterOnlyPlacesThePointer", {Motion(3, 3)}, Enter(50, 60), false},
                      InputCase{"OnePixelAcross", {Motion(10, 10)}, Motion(11, 10), true},
                      InputCase{"OnePixelDown", {Enter(10, 10)}, Motion(10, 11), true},
                      InputCase{"MotionToWhereItEntered", {Enter(10, 10)}, Motion(10, 10), false},
                      InputCase{"EnterElsewhereIsANewReference", {Motion(10, 10), Enter(400, 300)},
                                Motion(400, 300), false},
                      InputCase{"ButtonWithoutMotion", {Enter(10, 10)}, Button(), false},
                      InputCase{"MotionAfterButton", {Enter(10, 10), Button()}, Motion(12, 10), true},
                      InputCase{"TypedKeyAfterShift", {Key(false)}, Key(true), true}),
    [](const ::testing::TestParamInfo<InputCase>& row) { return row.param.name; });

}  // namespace
}  // namespace velmora
