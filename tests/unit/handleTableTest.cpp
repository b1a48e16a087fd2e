/*
 * Tests HandleTable and ControlHandles. Handles count up from 1 and are not reused after an erase,
 * and a lookup by a stale handle or by 0 returns null. Records keep their addresses while the
 * table grows, iteration follows handle order, and take hands a record out only once.
 * ControlHandles starts at 0x10000 and steps by 4.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/handleTable.h"

namespace bs {
namespace {

TEST(HandleTable, HandlesStartAtOneAndAreNeverGivenOutAgain) {
    HandleTable<int32_t, std::string> table;
    EXPECT_EQ(table.nextId(), 1);
    const int32_t first = table.add("first");
    const int32_t second = table.add("second");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(table.erase(first));
    EXPECT_FALSE(table.erase(first));
    // A handle kept after its record went finds nothing, even once another record is added.
    const int32_t third = table.add("third");
    EXPECT_EQ(third, 3);
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_EQ(table.find(0), nullptr);
    ASSERT_NE(table.find(second), nullptr);
    EXPECT_EQ(*table.find(second), "second");
}

TEST(HandleTable, RecordsStayPutAndIterateInHandleOrder) {
    HandleTable<int32_t, std::string> table;
    // The pointer is taken before 100 more adds and must still equal find(1), so growing the table
    // never moves a record.
    const std::string* kept = table.find(table.add("kept"));
    for (int i = 0; i < 100; ++i) table.add(std::to_string(i));
    EXPECT_EQ(table.find(1), kept);
    table.eraseIf([](const std::string& record) { return record != "kept" && record != "7"; });
    std::vector<int32_t> handles;
    for (const auto& [id, record] : table) handles.push_back(id);
    // "kept" has handle 1 and the loop's strings take handles 2 to 101, so "7" is handle 9;
    // eraseIf removed every record for which the predicate was true.
    EXPECT_EQ(handles, (std::vector<int32_t>{1, 9}));
    // A record taken out is handed over whole and leaves nothing behind.
    EXPECT_EQ(table.take(9), std::optional<std::string>("7"));
    EXPECT_EQ(table.take(9), std::nullopt);
    EXPECT_EQ(table.size(), 1u);
}

TEST(ControlHandles, LookLikeChildWindowHandles) {
    ControlHandles handles;
    // Consecutive handles are 4 apart, so the third would be 0x10008.
    EXPECT_EQ(handles.next(), 0x10000);
    EXPECT_EQ(handles.next(), 0x10004);
}

}  // namespace
}  // namespace bs
