#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "thm/cconfigurationitem.h"
#include "thm/cconfigurationloader.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace thm_tests {

using THM::CConfigurationItem;
using THM::CConfigurationLoader;

using testsupport::captureTrace;

namespace {

using Map = std::map<std::string, CConfigurationItem*>;

struct Loaded {
    Map map;
    ~Loaded() {
        for (auto& [k, v] : map) delete v;
    }
};

std::string entry(const std::string& key, const std::string& value) {
    return "<e><Key>" + key + "</Key>" + value + "</e>\r\n";
}

std::string item(const std::string& priority, const std::string& queue = "100", const std::string& stack = "0",
                 const char* type = "THM::ConfigurationItem") {
    return std::string("<Value v=\"") + type + "\"><Priority>" + priority +
           "</Priority><Shareable>0</Shareable><StackSize>" + stack + "</StackSize><EventQueueSize>" + queue +
           "</EventQueueSize></Value>";
}

std::string document(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\r\n<root>\r\n<ThreadOwnerConfiguration ID=\"1\" VERSION=\"0\">\r\n"
           "<SubsystemConfiguration>\r\n" +
           entries + "</SubsystemConfiguration>\r\n</ThreadOwnerConfiguration>\r\n</root>\r\n";
}

}  // namespace

TEST(CConfigurationItemTest, PriorityNumbersMapToWin32Levels) {
    const std::pair<uint32_t, int32_t> cases[] = {{0, 2},   {10, 2},  {11, 1},  {20, 1},  {21, 0},   {26, 0},
                                                  {27, -1}, {28, -1}, {29, -2}, {30, -2}, {31, -15}, {0xFFFFFFFF, -15}};
    for (const auto& [priority, level] : cases) {
        EXPECT_EQ(CConfigurationItem::toWin32Priority(priority), level) << priority;
    }
}

TEST(CConfigurationLoaderTest, ReadsEntriesWithCaseSensitiveKeysFirstOneWinning) {
    Loaded loaded;
    const std::string text =
        document(entry("SWC", item("13")) + entry("swc", item("30")) + entry("MSB", item("12", "500", "65536")) +
                 entry("MSB", item("1")) + "<e><KEY>IDL</KEY>" + item("31") + "</e>");
    ASSERT_TRUE(CConfigurationLoader::parse(text, loaded.map));
    ASSERT_EQ(loaded.map.size(), 4u);
    EXPECT_EQ(loaded.map["SWC"]->getPriority(), 13u);
    EXPECT_EQ(loaded.map["swc"]->getPriority(), 30u);
    EXPECT_EQ(loaded.map["MSB"]->getPriority(), 12u);
    EXPECT_EQ(loaded.map["MSB"]->getEventQueueSize(), 500u);
    EXPECT_EQ(loaded.map["MSB"]->getStackSize(), 65536u);
    EXPECT_EQ(loaded.map["IDL"]->getWin32Priority(), -15);
    EXPECT_TRUE(loaded.map["SWC"]->isConfigured());
    EXPECT_FALSE(loaded.map["SWC"]->isShareable());
}

TEST(CConfigurationLoaderTest, BadEntriesAreSkippedAndLaterOnesStillRead) {
    Loaded loaded;
    const std::string missingQueue =
        "<Value v=\"THM::ConfigurationItem\"><Priority>3</Priority><Shareable>0</Shareable>"
        "<StackSize>0</StackSize></Value>";
    const std::string wordBool =
        "<Value v=\"THM::ConfigurationItem\"><Priority>3</Priority><Shareable>false</Shareable>"
        "<StackSize>0</StackSize><EventQueueSize>100</EventQueueSize></Value>";
    // The entry without a Key comes right before a good one: it must not take that one's Key.
    const std::string text =
        document(entry("NOQ", missingQueue) + entry("TXT", item("high")) + entry("BOOL", wordBool) +
                 entry("ZERO", item("5", "0")) + entry("CLS", item("5", "100", "0", "THM::Other")) +
                 entry("NUL", "<Value>NULL</Value>") + entry("NULV", "<Value v=\"NULL\"/>") + entry("", item("4")) +
                 "<e><Value v=\"THM::ConfigurationItem\"/></e>" + "<e>" + item("7") + "</e>" + entry("OK", item("22")) +
                 entry("NOQ", item("9")));
    const std::string trace = captureTrace([&] { ASSERT_TRUE(CConfigurationLoader::parse(text, loaded.map)); });
    EXPECT_NE(trace.find("ThreadOwnerData.xml: entry 1 'NOQ' skipped"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ThreadOwnerData.xml: entry 4 'ZERO' skipped: EventQueueSize 0"), std::string::npos);
    EXPECT_NE(trace.find("ThreadOwnerData.xml: unknown class THM::Other"), std::string::npos);
    EXPECT_NE(trace.find("ThreadOwnerData.xml: entry 8 skipped: empty Key"), std::string::npos);
    ASSERT_EQ(loaded.map.size(), 2u);
    EXPECT_EQ(loaded.map["OK"]->getPriority(), 22u);
    // A skipped entry does not hold its key: a later good entry of that key is used.
    EXPECT_EQ(loaded.map["NOQ"]->getPriority(), 9u);
}

TEST(CConfigurationLoaderTest, NumbersAreReadAsTheFormatReadsThem) {
    Loaded loaded;
    const std::string text = document(entry("NEG", item("-1")) + entry("BIG", item("99999999999")) +
                                      entry("HEX", item("0x1F", "0x10")) + entry("SP", item(" 12 ")));
    const std::string trace = captureTrace([&] { ASSERT_TRUE(CConfigurationLoader::parse(text, loaded.map)); });
    ASSERT_EQ(loaded.map.size(), 4u);
    // "-1" and "99999999999" read as 4294967295, which the loader then clamps.
    EXPECT_NE(trace.find("entry 1 'NEG': Priority 4294967295 is beyond the limit; 31 taken"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("entry 2 'BIG': Priority 4294967295 is beyond the limit; 31 taken"), std::string::npos)
        << trace;
    EXPECT_EQ(loaded.map["NEG"]->getPriority(), 31u);
    EXPECT_EQ(loaded.map["BIG"]->getPriority(), 31u);
    EXPECT_EQ(loaded.map["NEG"]->getWin32Priority(), -15);
    EXPECT_EQ(loaded.map["HEX"]->getPriority(), 31u);
    EXPECT_EQ(loaded.map["HEX"]->getEventQueueSize(), 16u);
    EXPECT_EQ(loaded.map["SP"]->getPriority(), 12u);
}

TEST(CConfigurationLoaderTest, SettingsBeyondThePlatformsLimitsAreClampedWithALine) {
    Loaded loaded;
    const std::string text =
        document(entry("MAX", item("4294967295", "4294967295", "4294967295")) +
                 entry("EDGE", item("31", "65535", "67108864")) + entry("OVER", item("32", "65536", "67108865")));
    const std::string trace = captureTrace([&] { ASSERT_TRUE(CConfigurationLoader::parse(text, loaded.map)); });
    ASSERT_EQ(loaded.map.size(), 3u);
    for (const char* key : {"MAX", "EDGE", "OVER"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loaded.map[key]->getPriority(), 31u);
        EXPECT_EQ(loaded.map[key]->getEventQueueSize(), 65535u);
        EXPECT_EQ(loaded.map[key]->getStackSize(), 67108864u);
    }
    EXPECT_NE(trace.find("entry 1 'MAX': StackSize 4294967295 is beyond the limit; 67108864 taken"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("entry 1 'MAX': EventQueueSize 4294967295 is beyond the limit; 65535 taken"),
              std::string::npos);
    EXPECT_NE(trace.find("entry 3 'OVER': Priority 32 is beyond the limit; 31 taken"), std::string::npos);
    EXPECT_EQ(trace.find("'EDGE'"), std::string::npos) << "values at the limits are taken as they are";
}

TEST(CConfigurationLoaderTest, MissingOrMalformedFileLoadsNothing) {
    Loaded loaded;
    EXPECT_FALSE(CConfigurationLoader::load("/nonexistent/ThreadOwnerData.xml", loaded.map));
    EXPECT_TRUE(loaded.map.empty());
    EXPECT_FALSE(CConfigurationLoader::parse("<root><ThreadOwnerConfiguration></root>", loaded.map));
    EXPECT_FALSE(CConfigurationLoader::parse("", loaded.map));
    EXPECT_FALSE(CConfigurationLoader::parse(document(entry("A", item("1"))) + "<x/>", loaded.map));
    EXPECT_TRUE(loaded.map.empty());
    // Well-formed without the loader object: loaded, but empty.
    EXPECT_TRUE(CConfigurationLoader::parse("<root><Other/></root>", loaded.map));
    EXPECT_TRUE(loaded.map.empty());
    // Nesting beyond what the reader follows is refused rather than followed.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    EXPECT_FALSE(CConfigurationLoader::parse(deep, loaded.map));
    EXPECT_TRUE(loaded.map.empty());
}

TEST(CConfigurationLoaderTest, TheShippedFileConfiguresEveryOwner) {
    std::ifstream file(std::string(TQX_APPDATA_DIR) + "/ThreadOwnerData.xml", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    size_t entries = 0;
    for (size_t at = text.str().find("<e>"); at != std::string::npos; at = text.str().find("<e>", at + 1)) ++entries;
    Loaded loaded;
    ASSERT_TRUE(CConfigurationLoader::parse(text.str(), loaded.map));
    EXPECT_EQ(loaded.map.size(), entries);
    ASSERT_EQ(loaded.map.count("PLA"), 1u);
    EXPECT_EQ(loaded.map["PLA"]->getStackSize(), 9192u);
    EXPECT_EQ(loaded.map["MAC"]->getPriority(), 25u);
    EXPECT_EQ(loaded.map["PDO"]->getEventQueueSize(), 100u);
}

}  // namespace thm_tests
