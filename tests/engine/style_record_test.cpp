#include <gtest/gtest.h>

#include "engine.h"
#include "test_pictures.h"

namespace velmora {
namespace {

// Offsets and widths of the file format, written out independently of the field table.
struct Layout {
  Field field;
  std::size_t offset;
  std::size_t width;
};
constexpr Layout kLayout[] = {
    {Field::MoleculeCount, 0, 4},      {Field::MoleculeSize, 4, 4},       {Field::AtomsPerMolecule, 8, 4},
    {Field::AtomRadius, 16, 4},        {Field::RandomRadius, 20, 1},      {Field::RandomColor, 21, 1},
    {Field::AtomColor, 24, 4},         {Field::Distribute, 28, 1},        {Field::BackgroundIndex, 32, 4},
    {Field::UseCustomImage, 36, 1},    {Field::MovingSpeed, 296, 4},      {Field::Behavior, 300, 1},
    {Field::BackgroundFixed, 301, 1},  {Field::BackgroundMotion, 302, 1}, {Field::BackgroundSpeed, 304, 4},
    {Field::LightIntensity, 308, 4},   {Field::LightAttenuation, 312, 4}, {Field::DynamicLighting, 316, 1},
    {Field::LightColor, 320, 4},       {Field::LightAffectsBackground, 324, 1},
    {Field::CameraTracking, 325, 1},   {Field::CameraUpdateFrequency, 328, 4},
    {Field::CameraZ, 332, 4},          {Field::SelectedStyleIndex, 592, 1},
    {Field::PreviewOnStyleChange, 593, 1},
};

TEST(StyleRecordTest, NumbersAreLittleEndianAtTheirFileOffsets) {
  for (const Layout& l : kLayout) {
    StyleRecord r;
    const std::int64_t value = l.width == 4 ? 0x01020304 : 1;
    r.Set(l.field, value);
    for (std::size_t i = 0; i < kStyleRecordSize; ++i) {
      std::uint8_t expected = 0;
      if (i >= l.offset && i < l.offset + l.width) expected = l.width == 4 ? static_cast<std::uint8_t>(4 - (i - l.offset)) : 1;
      ASSERT_EQ(r.Byte(i), expected) << Info(l.field).name << " byte " << i;
    }
    EXPECT_EQ(r.Get(l.field), value) << Info(l.field).name;
  }
}

TEST(StyleRecordTest, NegativeInt32RoundTrips) {
  StyleRecord r;
  r.Set(Field::MoleculeCount, -7);
  EXPECT_EQ(r.Int(Field::MoleculeCount), -7);
  EXPECT_EQ(r.Byte(3), 0xFF);
}

TEST(StyleRecordTest, TextsHaveALengthByteAndAreCutTo255) {
  struct Case {
    Field field;
    std::size_t offset;
  };
  for (const Case c : {Case{Field::CustomImagePath, 37}, Case{Field::StyleName, 336}}) {
    StyleRecord r;
    r.SetText(c.field, "abc");
    EXPECT_EQ(r.Byte(c.offset), 3);
    EXPECT_EQ(r.Byte(c.offset + 1), 'a');
    EXPECT_EQ(r.Byte(c.offset + 3), 'c');
    EXPECT_EQ(r.Text(c.field), "abc");

    const std::string longText(300, 'x');
    r.SetText(c.field, longText);
    EXPECT_EQ(r.Byte(c.offset), 255);
    EXPECT_EQ(r.Text(c.field), std::string(255, 'x'));
    EXPECT_EQ(r.Byte(c.offset + 256), 0) << "the text must not spill into the next field";
  }
}

TEST(StyleRecordTest, AnyNonzeroFlagByteReadsAsOnAndIsWrittenAsOne) {
  StyleRecord r;
  r.SetByte(20, 2);
  EXPECT_TRUE(r.Flag(Field::RandomRadius));
  r.Set(Field::RandomRadius, r.Get(Field::RandomRadius));
  EXPECT_EQ(r.Byte(20), 1);
}

TEST(StyleRecordTest, CopiesCarryPaddingAndReservedBytes) {
  StyleRecord r;
  for (std::size_t at : {12u, 22u, 29u, 293u, 303u, 317u, 326u, 594u, 655u}) r.SetByte(at, 0xAB);
  const StyleRecord copy = r;
  EXPECT_EQ(copy.bytes(), r.bytes());
}

TEST(SetDefaultSettingsTest, GivesTheFirstRunState) {
  Engine engine(test::SolidPictures());
  StyleRecord& s = engine.state().CurrentSettings;
  s.SetText(Field::StyleName, "kept");
  s.SetText(Field::CustomImagePath, "/some/picture.jpg");
  s.SetByte(12, 0x11);
  s.SetByte(592, 3);
  s.SetByte(600, 0x22);
  engine.state().StyleTable[0].SetByte(0, 9);

  engine.SetDefaultSettings();

  EXPECT_EQ(engine.state().StyleCount, 1);
  const struct {
    Field field;
    std::int64_t value;
  } defaults[] = {
      {Field::MoleculeCount, 120}, {Field::MoleculeSize, 5},       {Field::AtomsPerMolecule, 30},
      {Field::AtomRadius, 4},      {Field::RandomRadius, 0},       {Field::RandomColor, 0},
      {Field::AtomColor, 0x00C0C0C0}, {Field::Distribute, 0},     {Field::BackgroundIndex, 1},
      {Field::UseCustomImage, 0},  {Field::MovingSpeed, 5},        {Field::Behavior, 1},
      {Field::BackgroundFixed, 0}, {Field::BackgroundMotion, 1},   {Field::BackgroundSpeed, 5},
      {Field::LightIntensity, 5},  {Field::LightAttenuation, 0},   {Field::DynamicLighting, 0},
      {Field::LightColor, 0x00FFFFFF}, {Field::LightAffectsBackground, 0},
      {Field::CameraTracking, 0},  {Field::CameraUpdateFrequency, 40}, {Field::CameraZ, 0},
      {Field::PreviewOnStyleChange, 1},
  };
  for (const auto& d : defaults) EXPECT_EQ(s.Get(d.field), d.value) << Info(d.field).name;
  EXPECT_EQ(s.Text(Field::CustomImagePath), "");
  EXPECT_EQ(s.Text(Field::StyleName), "kept");
  EXPECT_EQ(s.Byte(12), 0x11);
  EXPECT_EQ(s.Byte(592), 3);
  EXPECT_EQ(s.Byte(600), 0x22);
  EXPECT_EQ(engine.state().StyleTable[0].Byte(0), 9);
}

}  // namespace
}  // namespace velmora
