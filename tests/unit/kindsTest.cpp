// The kinds' descriptors: each is the one place its kind's numbers and setting names are written,
// so a row added there must not shadow another.
#include <gtest/gtest.h>

#include <set>

#include "runtime/controlKinds.h"
#include "runtime/windowKind.h"

namespace bs {
namespace {

TEST(Kinds, NumbersAndSettingNamesAreUniqueWithinEachKind) {
    std::vector<const KindDescriptor*> kinds(controlKinds().begin(), controlKinds().end());
    kinds.push_back(&WindowKind::descriptor());
    std::set<std::string_view> kindNames;
    for (const KindDescriptor* kind : kinds) {
        EXPECT_TRUE(kindNames.insert(kind->name).second) << kind->name;
        EXPECT_EQ(kind->create != nullptr, kind != &WindowKind::descriptor()) << kind->name;
        std::set<int32_t> numbers;
        std::set<std::string_view> names;
        for (const PropertyTable* table = &kind->properties; table; table = table->base()) {
            for (const PropertyEntry& entry : table->ownEntries()) {
                EXPECT_TRUE(names.insert(entry.name).second) << kind->name << " " << entry.name;
                if (entry.number == kSettingOnly) continue;
                EXPECT_GE(entry.number, 0) << kind->name << " " << entry.name;
                EXPECT_TRUE(numbers.insert(entry.number).second) << kind->name << " " << entry.name;
            }
        }
        // The common properties 0 to 7 are there for every kind.
        for (int32_t common = 0; common < 8; ++common) {
            EXPECT_TRUE(numbers.count(common)) << kind->name << " " << common;
        }
        std::set<int32_t> events;
        for (const EventSpec& event : kind->events) {
            EXPECT_TRUE(events.insert(event.number).second) << kind->name << " " << event.number;
            EXPECT_GE(event.argumentCount, 0);
            EXPECT_LE(event.argumentCount, 2);
        }
    }
    EXPECT_EQ(findControlKind(WindowKind::kName), nullptr);
}

}  // namespace
}  // namespace bs
