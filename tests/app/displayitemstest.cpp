/*
 * Checks how APP::isDisplayItemsEnabled reads its registry value and replaces one that is missing
 * or too long. The tests share one store and one value, so each first sets the state it needs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/registrystore.h"

namespace {

constexpr const char* kKey = "Software\\Corvane\\Tqx\\PFGWin32";
constexpr const char* kValue = "DisplayItems";

platform::RegistryStore& registry() { return platform::RegistryStore::instance(); }

uint32_t storedDword() {
    // Preset to a nonzero value, so a query that leaves it untouched cannot pass for a stored
    // zero.
    uint32_t value = 0xFFFFFFFF;
    EXPECT_TRUE(registry().queryDword(kKey, kValue, value));
    return value;
}

}  // namespace

TEST(DisplayItemsTest, MissingValueIsCreatedAsZeroAndMeansHidden) {
    registry().deleteValue(kKey, kValue);
    EXPECT_FALSE(APP::isDisplayItemsEnabled());
    EXPECT_EQ(storedDword(), 0u);
    // A second start behaves the same.
    EXPECT_FALSE(APP::isDisplayItemsEnabled());
    EXPECT_EQ(storedDword(), 0u);
}

TEST(DisplayItemsTest, ValuesOfFourBytesOrLessAreRead) {
    ASSERT_TRUE(registry().setDword(kKey, kValue, 1));
    EXPECT_TRUE(APP::isDisplayItemsEnabled());
    // The first byte is zero, so the expected true depends on the second: in little-endian order
    // the two give 256.
    const uint8_t twoBytes[] = {0, 1};
    ASSERT_TRUE(registry().setValue(kKey, kValue, platform::RegistryStore::kBinary, twoBytes, 2));
    EXPECT_TRUE(APP::isDisplayItemsEnabled());
    ASSERT_TRUE(registry().setDword(kKey, kValue, 0));
    EXPECT_FALSE(APP::isDisplayItemsEnabled());
}

TEST(DisplayItemsTest, LongerValueIsReplacedByDwordZero) {
    const std::string text = "shown, please";
    // With its terminating null the text takes 14 bytes, over the four-byte limit.
    ASSERT_TRUE(registry().setValue(kKey, kValue, platform::RegistryStore::kString, text.c_str(), text.size() + 1));
    EXPECT_FALSE(APP::isDisplayItemsEnabled());
    uint32_t type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(registry().queryValue(kKey, kValue, type, data));
    EXPECT_EQ(type, static_cast<uint32_t>(platform::RegistryStore::kDword));
    EXPECT_EQ(data, (std::vector<uint8_t>{0, 0, 0, 0}));
}
