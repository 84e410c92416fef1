// The registry behind "every renderer" and "every touch area": creation order survives any
// mix of arrivals and departures, and a departure in the middle of a walk is a null, not a
// shifted list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/InstanceRegistry.h"

namespace {

struct Item {
  int serial;
};

TEST(InstanceRegistryTest, KeepsCreationOrderThroughDeparturesAndMarksThoseMidWalk) {
  engine::InstanceRegistry<Item> registry;
  std::vector<Item> items(8);
  for (int i = 0; i < 8; ++i) {
    items[i].serial = i + 1;
    registry.Add(&items[i], items[i].serial);
  }
  auto serials = [&] {
    std::vector<int> out;
    for (Item* item : registry.All()) out.push_back(item ? item->serial : 0);
    return out;
  };
  for (int gone : {1, 4, 8}) registry.Remove(&items[gone - 1], gone);
  EXPECT_EQ(serials(), (std::vector<int>{2, 3, 5, 6, 7}));

  std::vector<int> walked;
  for (Item* item : registry.All()) {
    if (!item) {
      walked.push_back(0);
      continue;
    }
    walked.push_back(item->serial);
    if (item->serial == 3) registry.Remove(&items[5], 6);  // goes before the walk reaches it
  }
  EXPECT_EQ(walked, (std::vector<int>{2, 3, 5, 0, 7}));
  Item late{9};
  registry.Add(&late, 9);
  EXPECT_EQ(serials(), (std::vector<int>{2, 3, 5, 7, 9}));
  registry.Remove(&late, 9);
  registry.Remove(&late, 9);  // twice is harmless
  EXPECT_EQ(serials(), (std::vector<int>{2, 3, 5, 7}));
}

}  // namespace
