// The stored white list of mode changes: read and kept, never restricting.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mac/cmodechangerestrictor.h"
#include "support/textstore.h"

namespace mac_tests {

using MAC::CModeChangeRestrictor;

namespace {

// Wraps the given map in the root and list elements the reader expects and loads the result into
// the restrictor, which may already hold an earlier list.
bool read(CModeChangeRestrictor& restrictor, const std::string& whiteMap) {
    const std::string text =
        "<root><ModeChangeWhiteList ID=\"1\" VERSION=\"1\">" + whiteMap + "</ModeChangeWhiteList></root>";
    return testsupport::loadText(text, restrictor);
}

// Builds one map item. The class name is a parameter so that a test can also name a class the
// restrictor does not know.
std::string entry(int key, const std::string& className, const std::vector<int>& toModes) {
    std::string text = "<e><Key>" + std::to_string(key) + "</Key><Value v=\"" + className + "\"><ToModes>";
    for (int mode : toModes) text += "<e>" + std::to_string(mode) + "</e>";
    return text + "</ToModes></Value></e>";
}

// Gives an empty list both for a missing key and for an entry without modes. Where the difference
// matters, the tests also ask the map for the key's count.
std::vector<uint16_t> toModes(const CModeChangeRestrictor& restrictor, uint16_t key) {
    auto it = restrictor.getWhiteMap().find(key);
    return it == restrictor.getWhiteMap().end() ? std::vector<uint16_t>{} : it->second->getToModes();
}

}  // namespace

TEST(CModeChangeRestrictorTest, ReadsTheEntriesAndKeepsTheFirstOfEqualKeys) {
    CModeChangeRestrictor restrictor;
    // Three items with the keys 0, 2, 0 give a map of two. The later {6} neither replaces {2, 3}
    // nor is merged into it.
    ASSERT_TRUE(read(restrictor, "<WhiteMap>" + entry(0, "CWhiteListEntry", {2, 3}) +
                                     entry(2, "CWhiteListEntry", {}) +  // an empty entry is kept
                                     entry(0, "CWhiteListEntry", {6}) + "</WhiteMap>"));
    ASSERT_EQ(restrictor.getWhiteMap().size(), 2u);
    EXPECT_EQ(toModes(restrictor, 0), (std::vector<uint16_t>{2, 3}));
    ASSERT_EQ(restrictor.getWhiteMap().count(2), 1u);
    EXPECT_TRUE(toModes(restrictor, 2).empty());

    // A second read starts from an empty map.
    ASSERT_TRUE(read(restrictor, "<WhiteMap>" + entry(5, "CWhiteListEntry", {0}) + "</WhiteMap>"));
    ASSERT_EQ(restrictor.getWhiteMap().size(), 1u);
    EXPECT_EQ(toModes(restrictor, 5), (std::vector<uint16_t>{0}));

    // An empty map reads as empty.
    ASSERT_TRUE(read(restrictor, "<WhiteMap></WhiteMap>"));
    EXPECT_TRUE(restrictor.getWhiteMap().empty());
}

TEST(CModeChangeRestrictorTest, SkipsAnItemOfAnotherClass) {
    CModeChangeRestrictor restrictor;
    // The unknown class stands between two good items, so the test also shows that reading goes on
    // behind it and still reports success.
    EXPECT_TRUE(read(restrictor, "<WhiteMap>" + entry(1, "CWhiteListEntry", {0}) + entry(3, "SomethingElse", {4}) +
                                     entry(4, "CWhiteListEntry", {1, 2}) + "</WhiteMap>"));
    ASSERT_EQ(restrictor.getWhiteMap().size(), 2u);
    EXPECT_EQ(toModes(restrictor, 1), (std::vector<uint16_t>{0}));
    EXPECT_EQ(restrictor.getWhiteMap().count(3), 0u);
    EXPECT_EQ(toModes(restrictor, 4), (std::vector<uint16_t>{1, 2}));
    // For the same class name create() gives null, so there is no object that key 3 could hold.
    EXPECT_EQ(restrictor.create("SomethingElse"), nullptr);
}

TEST(CModeChangeRestrictorTest, EveryChangeIsAllowedWhateverTheListHolds) {
    CModeChangeRestrictor restrictor;
    // Tries all 100 pairs of 0 to 9 before any list has been read, so an empty map does not block
    // either.
    for (int from = 0; from <= 9; ++from) {
        for (int to = 0; to <= 9; ++to) EXPECT_TRUE(restrictor.isChangeAllowed(from, to));
    }
    ASSERT_TRUE(read(restrictor, "<WhiteMap>" + entry(0, "CWhiteListEntry", {1}) + "</WhiteMap>"));
    EXPECT_TRUE(restrictor.isChangeAllowed(0, 2));  // not listed, still allowed
    EXPECT_TRUE(restrictor.isChangeAllowed(7, 0));  // no entry at all
}

TEST(CModeChangeRestrictorTest, TheShippedListHasAnEntryPerRunMode) {
    std::ifstream file(std::string(TQX_APPDATA_DIR) + "/ModeChangeWhiteList1.xml");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    const std::size_t begin = content.find("<WhiteMap>");
    const std::size_t end = content.find("</WhiteMap>");
    // Both positions must be valid before the cut below: substr throws when its start lies beyond
    // the text.
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    CModeChangeRestrictor restrictor;
    // 11 is the length of the closing tag, so the cut includes it. Only the map is taken out
    // because read() supplies its own surrounding elements.
    ASSERT_TRUE(read(restrictor, content.substr(begin, end + 11 - begin)));
    EXPECT_EQ(restrictor.getWhiteMap().size(), 9u);
    // Counts the modes listed for run mode 0 only; the sizes of the other eight entries are not
    // checked.
    EXPECT_EQ(toModes(restrictor, 0).size(), 8u);
}

}  // namespace mac_tests
