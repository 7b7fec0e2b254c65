#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/renderer/DrawList.h"
#include "support/EngineTest.h"

namespace {

using engine::AffineTransform;
using engine::TrianglesCommand;
using engine::Vec2;

class ParticleQuadsTest : public testing_support::EngineTest {};

// Particles that stay where they are born, at the emitter's origin, 10 across, orange, turned
// by `rotation` degrees; as many as `count`, all emitted by the first update.
engine::ParticleSystemQuad* still(int count, float rotation) {
  engine::ParticleDefinition d;
  d.maxParticles = count;
  d.particleLifespan = 10;
  d.emissionRate = 1e7f;
  d.startParticleSize = 10;
  d.startColor = d.finishColor = engine::Color4F(1, 0.5f, 0, 1);
  d.rotationStart = d.rotationEnd = rotation;
  auto* system = engine::ParticleSystemQuad::createWithDefinition(d);
  system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
  system->update(0.1f);
  return system;
}

std::vector<const TrianglesCommand*> triangles(const engine::DrawList& list) {
  std::vector<const TrianglesCommand*> out;
  for (const engine::DrawCommand& command : list.commands()) {
    if (const auto* t = std::get_if<TrianglesCommand>(&command)) out.push_back(t);
  }
  return out;
}

// Each particle is a square as wide as its size times the node's scale, centred on it, turned
// by its rotation (clockwise on screen), textured whole and drawn as two triangles.
TEST_F(ParticleQuadsTest, EachParticleIsItsSquareTurnedByItsRotation) {
  struct Case {
    float rotation;
    Vec2 corners[4];  // in the order of the texture's corners (0,1), (1,1), (1,0), (0,0)
  };
  const Case cases[] = {
      {0, {{90, 40}, {110, 40}, {110, 60}, {90, 60}}},
      {90, {{90, 60}, {90, 40}, {110, 40}, {110, 60}}},
  };
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Moved to (100, 50) and drawn twice as large.
  const AffineTransform transform{2, 0, 0, 2, 100, 50};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    engine::DrawList list;
    still(1, c.rotation)->draw(list, transform);
    const auto commands = triangles(list);
    ASSERT_EQ(commands.size(), 1u);
    const auto vertices = list.vertices(*commands[0]);
    const auto indices = list.indices(*commands[0]);
    ASSERT_EQ(vertices.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(vertices[k].position.x, c.corners[k].x, 1e-4f) << k;
      EXPECT_NEAR(vertices[k].position.y, c.corners[k].y, 1e-4f) << k;
      EXPECT_EQ(vertices[k].uv, uvs[k]);
      EXPECT_EQ(vertices[k].color, engine::Color4B(255, 127, 0, 255));
    }
    EXPECT_EQ(std::vector<unsigned short>(indices.begin(), indices.end()),
              (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
  }
}

// Indices are 16 bits: a system of more quads than one command can count goes out in several,
// each counting its indices from its own first vertex.
TEST_F(ParticleQuadsTest, ASystemBeyondSixteenBitIndicesSplitsIntoCommands) {
  engine::DrawList list;
  still(16251, 0)->draw(list, AffineTransform::IDENTITY);
  const auto commands = triangles(list);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0]->vertexCount, 65000u);
  EXPECT_EQ(commands[0]->indexCount, 97500u);
  EXPECT_EQ(list.indices(*commands[0])[97499], 64999);
  EXPECT_EQ(commands[1]->vertexCount, 4u);
  const auto last = list.indices(*commands[1]);
  EXPECT_EQ(std::vector<unsigned short>(last.begin(), last.end()),
            (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
}

}  // namespace
