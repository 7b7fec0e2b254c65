/*
 * Feeds XML text to the plist parser, and the parsed tree to the particle definition reader.
 * Successful reads are checked value by value, refusals by their full error text, so rewording a
 * message means changing the tables here. The definition tests assert that parsing succeeded
 * first, which pins a refusal to the second stage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/particles/ParticleDefinition.h"
#include "engine/resources/PlistReader.h"

namespace {

// A file that can't be opened gives an empty string, which then shows up in the caller as the
// parser's "empty input". Binary mode keeps the bytes as they are on disk.
std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(TOYPHONE_FIXTURES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool parse(const std::string& xml, engine::PlistValue& root, std::string& error) {
  return engine::parsePlist(xml.data(), xml.size(), root, error);
}

TEST(PlistReader, ReadsEveryValueKind) {
  const std::string xml =
      "<plist><dict><key>s</key><string>hi</string><key>i</key><integer>-3</integer>"
      "<key>r</key><real>2.5</real><key>t</key><true/><key>f</key><false/>"
      "<key>a</key><array><integer>1</integer><string>x</string></array>"
      "<key>d</key><dict><key>k</key><real>1e2</real></dict><key>s</key><string>last</string>"
      "</dict></plist>";
  engine::PlistValue root;
  std::string error;
  // Fatal on failure, because the lines below dereference what find returns.
  ASSERT_TRUE(parse(xml, root, error)) << error;
  ASSERT_EQ(root.type(), engine::PlistValue::Type::Dictionary);
  EXPECT_EQ(root.find("s")->text(), "last");  // a repeated key keeps its last value
  double n = 0;
  // Integers and reals are both read into a double through the same call: -3, 2.5, and 1e2 as 100.
  EXPECT_TRUE(root.find("i")->getNumber(n));
  EXPECT_EQ(n, -3);
  EXPECT_TRUE(root.find("r")->getNumber(n));
  EXPECT_EQ(n, 2.5);
  EXPECT_TRUE(root.find("t")->boolean());
  EXPECT_FALSE(root.find("f")->boolean());
  ASSERT_EQ(root.find("a")->items().size(), 2u);
  EXPECT_EQ(root.find("a")->items()[1].text(), "x");
  EXPECT_TRUE(root.find("d")->find("k")->getNumber(n));
  EXPECT_EQ(n, 100);
  // An absent key gives null, not an empty value, so code that chains on find must know that the
  // key is there.
  EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(PlistReader, RefusesMalformedInput) {
  // Forty arrays, all properly closed, so depth is the only ground for refusing this text.
  std::string deep = "<plist>";
  for (int i = 0; i < 40; ++i)
    deep += "<array>";
  for (int i = 0; i < 40; ++i)
    deep += "</array>";
  deep += "</plist>";
  // The number cases cover trailing text, overflow and non-finite values: twenty nines exceed 64
  // bits, 1e999 exceeds the range of a double, and "nan" is refused although the C library's
  // number parsing accepts it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty input"},
      {"<plist><dict>", "not well-formed XML"},
      {"<root><dict/></root>", "root element is not <plist>"},
      {"<plist></plist>", "empty <plist>"},
      {"<plist><dict><string>x</string></dict></plist>", "dictionary entry without <key>"},
      {"<plist><dict><key>k</key></dict></plist>", "<key> without a value"},
      {"<plist><dict><key>k</key><integer>12x</integer></dict></plist>", "malformed <integer>"},
      {"<plist><dict><key>k</key><integer>99999999999999999999</integer></dict></plist>",
       "malformed <integer>"},
      {"<plist><dict><key>k</key><real>nan</real></dict></plist>", "malformed <real>"},
      {"<plist><dict><key>k</key><real>1e999</real></dict></plist>", "malformed <real>"},
      {"<plist><blob/></plist>", "unknown element"},
      {deep, "nested too deep"},
  };
  for (const auto& [xml, why] : cases) {
    // Fresh for each case, so that a message left by the previous one can't satisfy the
    // comparison.
    engine::PlistValue root;
    std::string error;
    EXPECT_FALSE(parse(xml, root, error)) << xml;
    EXPECT_EQ(error, why) << xml;
  }
}

TEST(ParticleDefinition, ReadsTheFileFieldByField) {
  engine::PlistValue root;
  std::string error;
  ASSERT_TRUE(parse(readFixture("particles/burst.plist"), root, error)) << error;
  engine::ParticleDefinition d;
  ASSERT_TRUE(engine::readParticleDefinition(root, d, error)) << error;
  // The fractions expected here, such as 0.75 and 0.125, are exact in binary and can be compared
  // with EXPECT_EQ. The derived rate, about 53.33, is not, hence EXPECT_FLOAT_EQ.
  EXPECT_EQ(d.maxParticles, 40);
  EXPECT_EQ(d.duration, 0.5f);
  EXPECT_EQ(d.particleLifespan, 0.75f);
  EXPECT_EQ(d.particleLifespanVariance, 0.25f);
  EXPECT_FLOAT_EQ(d.emissionRate, 40 / 0.75f);  // derived: the file gives no rate
  EXPECT_EQ(d.angle, 90);
  EXPECT_EQ(d.angleVariance, 30);
  EXPECT_EQ(d.speed, 120);
  EXPECT_EQ(d.speedVariance, 20);
  EXPECT_EQ(d.gravity, engine::Vec2(0, -200));
  EXPECT_EQ(d.startColor, engine::Color4F(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(d.startColorVariance, engine::Color4F(0.125f, 0, 0, 0));
  EXPECT_EQ(d.finishColor, engine::Color4F(0, 0, 1, 0));
  EXPECT_EQ(d.startParticleSize, 16);
  EXPECT_EQ(d.startParticleSizeVariance, 4);
  EXPECT_EQ(d.finishParticleSize, 8);
  EXPECT_EQ(d.emitterType, engine::ParticleDefinition::EmitterMode::Gravity);
  EXPECT_EQ(d.textureFileName, "spark.png");
}

TEST(ParticleDefinition, RefusesWrongTypesAndRanges) {
  // Each entry becomes the sole content of a dictionary, so the other fields are absent and can't
  // cause the refusal. The message starts with the offending key.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<key>speed</key><string>fast</string>", "speed: expected a number"},
      {"<key>maxParticles</key><integer>-1</integer>",
       "maxParticles: expected a particle count from 0 to 100000"},
      {"<key>maxParticles</key><integer>5000000</integer>",
       "maxParticles: expected a particle count from 0 to 100000"},
      {"<key>emitterType</key><integer>7</integer>", "emitterType: out of range"},
      {"<key>textureFileName</key><integer>1</integer>", "textureFileName: expected a string"},
  };
  for (const auto& [entry, why] : cases) {
    engine::PlistValue root;
    std::string error;
    ASSERT_TRUE(parse("<plist><dict>" + entry + "</dict></plist>", root, error)) << error;
    engine::ParticleDefinition d;
    EXPECT_FALSE(engine::readParticleDefinition(root, d, error)) << entry;
    EXPECT_EQ(error, why);
  }
}

}  // namespace
