/*
 * Checks that Recycler destroys an object as soon as it is returned but keeps its memory for the
 * next one, even when that next constructor throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Recycler.h"

namespace {

using engine::Recycler;

struct Entry {
  // Its use count shows from outside whether the entry has been destroyed.
  std::shared_ptr<int> held;
  std::string name;
};

TEST(Recycler, RecyclingDestroysAtOnceAndTheNextObjectReusesTheMemory) {
  auto shared = std::make_shared<int>(7);
  Recycler<Entry> recycler;
  Entry* first = recycler.make(shared, "first");
  EXPECT_EQ(shared.use_count(), 2);
  recycler.recycle(first);
  EXPECT_EQ(shared.use_count(), 1);  // what the object held is let go now, not later

  Entry* second = recycler.make(nullptr, "second");
  EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(second->held, nullptr);
  EXPECT_EQ(second->name, "second");
  // The one kept block is in use by second, so this object needs memory of its own.
  Entry* third = recycler.make(shared, "third");
  EXPECT_NE(third, second);
  recycler.recycle(second);
  recycler.recycle(third);
  EXPECT_EQ(shared.use_count(), 1);
}

struct Throwing {
  explicit Throwing(bool fail) {
    if (fail) throw std::runtime_error("no");
  }
};

TEST(Recycler, AConstructorThatThrowsKeepsOrFreesItsMemory) {
  Recycler<Throwing> recycler;
  EXPECT_THROW(recycler.make(true), std::runtime_error);  // fresh memory, freed
  Throwing* made = recycler.make(false);
  recycler.recycle(made);
  EXPECT_THROW(recycler.make(true), std::runtime_error);  // kept memory, kept again
  Throwing* again = recycler.make(false);
  // The same address shows that the failed construction in between did not lose the kept block.
  EXPECT_EQ(again, made);
  recycler.recycle(again);
}

}  // namespace
