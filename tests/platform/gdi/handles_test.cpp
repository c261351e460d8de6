/*
 * Checks that a HandleTable handle stands for one entry, not for its slot: after removal it finds
 * nothing and removes nothing, even once a newer entry has taken the slot.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/gdi/handle_table.h"

namespace {

using platform::Handle;
using platform::HandleTable;

TEST(HandleTable, AReusedSlotGivesANewHandleAndTheOldOneStaysStale) {
    HandleTable<std::string> table;
    const Handle first = table.Add("first");
    ASSERT_NE(first, 0u);
    table.Remove(first);
    const Handle second = table.Add("second");  // the only free slot: the same one
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(*table.Find(second), "second");
    table.Remove(first);  // stale: removes nothing
    EXPECT_NE(table.Find(second), nullptr);
}

TEST(HandleTable, HandlesStayDistinctAcrossManyReuses) {
    HandleTable<int> table;
    std::set<Handle> seen;
    // Each entry is removed before the next is added, so free slots keep coming back; insert
    // reports false in `second` for a handle seen earlier.
    for (int i = 0; i < 1000; ++i) {
        const Handle handle = table.Add(i);
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " given twice";
        table.Remove(handle);
    }
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(0xFFFFFFFFu), nullptr);
}

}  // namespace
