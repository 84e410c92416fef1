/*
 * Creates one object, reads back its name and runs a frame.
 */
#include "support/EngineFixture.h"

#include "engine/scene/GameObject.h"

using testing_support::EngineFixture;

TEST_F(EngineFixture, CreatesAnObject) {
  auto* go = engine::GameObject::Create("A");
  EXPECT_EQ(go->name(), "A");
  Step();
}
