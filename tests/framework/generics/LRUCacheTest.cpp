/*
 * Checks a cache of fixed capacity that keeps its entries in order of use, most recent first, and
 * drops the last one when full. Inserting and reading both move an entry to the front, while Peek
 * leaves the order alone. Nodes of dropped entries go to a pool, from which later inserts take
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/generics/LRUCache.h"

namespace holdem {
namespace {

using Keys = std::vector<std::string>;

// Reading A makes B the oldest, so C pushes out B. The 0 for B is the default int, which GetItem
// gives for a missing key; a stored 0 would look the same.
TEST(LRUCacheTest, AFullCacheDropsTheEntryUsedLongestAgo) {
    LRUCache<std::string, int> cache(2);
    cache.Insert("A", 1);
    cache.Insert("B", 2);
    EXPECT_EQ(cache.GetItem("A"), 1);
    cache.Insert("C", 3);
    EXPECT_EQ(cache.Size(), 2);
    EXPECT_EQ(cache.GetItem("B"), 0);
    EXPECT_EQ(cache.GetItem("A"), 1);
    EXPECT_EQ(cache.GetItem("C"), 3);
}

TEST(LRUCacheTest, InsertingAnExistingKeyKeepsTheOldValueAndMakesItMostRecent) {
    LRUCache<std::string, int> cache(2);
    cache.Insert("A", 1);
    cache.Insert("B", 2);
    // The 99 is discarded, but A moves ahead of B. That is why C evicts B below and A still reads
    // 1.
    cache.Insert("A", 99);
    EXPECT_EQ(cache.KeysByRecency(), (Keys{"A", "B"}));
    cache.Insert("C", 3);
    EXPECT_EQ(cache.GetItem("A"), 1);
    EXPECT_EQ(cache.Peek("B"), nullptr);
}

TEST(LRUCacheTest, AMissingKeyGivesTheDefaultAndLeavesTheOrder) {
    LRUCache<std::string, std::shared_ptr<int>> cache(3);
    cache.Insert("A", std::make_shared<int>(1));
    cache.Insert("B", std::make_shared<int>(2));
    EXPECT_EQ(cache.GetItem("Z"), nullptr);
    EXPECT_EQ(cache.KeysByRecency(), (Keys{"B", "A"}));
}

TEST(LRUCacheTest, RemoveLRUOnAnEmptyCacheDoesNothing) {
    LRUCache<int, int> cache(1);
    cache.RemoveLRU();
    EXPECT_EQ(cache.Size(), 0);
    // With nothing to evict, no node may end up in the pool.
    EXPECT_EQ(cache.PoolSize(), 0);
}

TEST(LRUCacheTest, EvictedNodesAreClearedAndReusedSoASteadyStreamMakesNoNewNodes) {
    LRUCache<std::string, std::shared_ptr<int>> cache(2);
    auto held = std::make_shared<int>(7);
    cache.Insert("A", held);
    cache.Insert("B", std::make_shared<int>(2));
    // Peek must not refresh A, or the RemoveLRU below would take B. The pointer is kept only to
    // compare addresses.
    const auto* nodeOfA = cache.Peek("A");
    cache.RemoveLRU();
    // The pool holds an empty node: nothing of A is kept alive by it.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(cache.PoolSize(), 1);

    cache.Insert("C", std::make_shared<int>(3));
    EXPECT_EQ(cache.Peek("C"), nodeOfA);
    EXPECT_EQ(cache.PoolSize(), 0);
    for (int i = 0; i < 1000; ++i) cache.Insert("K" + std::to_string(i), std::make_shared<int>(i));
    // Two nodes serve all 1003 inserts, since each insert into the full cache reuses the node it
    // has just evicted.
    EXPECT_EQ(cache.NodesCreated(), 2);
    EXPECT_EQ(cache.Size(), 2);
    EXPECT_EQ(cache.KeysByRecency(), (Keys{"K999", "K998"}));
}

// A capacity of -3 acts as 1: the second insert evicts the first.
TEST(LRUCacheTest, ANegativeCapacityHoldsOneEntryAtMostAndDoesNotFail) {
    LRUCache<int, int> cache(-3);
    cache.Insert(1, 1);
    cache.Insert(2, 2);
    EXPECT_EQ(cache.Size(), 1);
    EXPECT_EQ(cache.GetItem(2), 2);
}

} // namespace
} // namespace holdem
