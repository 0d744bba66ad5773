// The key-code map the program ships: the sewing advice (function 38) has exactly one key, as a
// replayed virtual function needs, fired on press and shared with no other function.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeycodemapentry.h"

namespace vfm_tests {

TEST(ShippedKeyCodeMapTest, TheAdviceHasAKeyOfItsOwnOnPress) {
    std::ifstream file(std::string(TQX_APPDATA_DIR) + "/KeyCodeMap1.xml", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    VFM::CKeyCodeMap::destroyInstance();
    VFM::CKeyCodeMap* map = VFM::CKeyCodeMap::getInstance();
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    ASSERT_TRUE(streamer.isGood());

    const VFM::CKeyCodeMapEntry* advice = map->findEntry(38);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->getKeyCodes(), (std::vector<uint16_t>{521}));
    EXPECT_TRUE(advice->isActivationOnPressed());
    // No other function shares the key.
    std::map<uint16_t, std::vector<int32_t>> functionsOfKey;
    for (const VFM::CKeyCodeMapEntry* entry : map->getEntries())
        for (uint16_t key : entry->getKeyCodes()) functionsOfKey[key].push_back(entry->getVirtualFunctionCode());
    EXPECT_EQ(functionsOfKey[521], (std::vector<int32_t>{38}));
    VFM::CKeyCodeMap::destroyInstance();
}

}  // namespace vfm_tests
