#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archivefixture.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "pla/ceepromdevice.h"
#include "support/servicetable.h"

namespace pla_tests {

using FSAWin32::CEepRomArchiveSimulation;

TEST(EepromArchive, SevenFixedSlotsInTheServiceArea) {
    platest::WorkingFolder folder;
    CEepRomArchiveSimulation a;
    std::vector<int> ids;
    uint16_t obj = 0, cls = 0;
    for (bool ok = a.getFirstObjectId(obj, cls); ok; ok = a.getNextObjectId(obj, cls)) {
        ids.push_back(obj);
        EXPECT_EQ(cls, 1032);
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 201, 203, 602, 701, 801}));
    std::string out;
    EXPECT_FALSE(a.readServiceObject(1032, 201, out));  // no device installed

    FSAI::IEepromDevice::setInstance(PLA::CEepromDevice::onImageFile());
    EXPECT_FALSE(a.writeServiceObject(1032, 203, std::string(233, 'x')));
    EXPECT_TRUE(a.writeServiceObject(1032, 203, std::string(232, 'x')));
    ASSERT_TRUE(a.readServiceObject(1032, 203, out));
    EXPECT_EQ(out, std::string(232, 'x'));
    ASSERT_TRUE(a.readServiceObject(1032, 201, out));
    EXPECT_EQ(out.size(), 56u);
    EXPECT_EQ(folder.read("EEPROM").substr(2496 + 440, 232), std::string(232, 'x'));
    EXPECT_FALSE(a.readServiceObject(1032, 103, out));
    EXPECT_FALSE(a.writeServiceObject(1032, 103, "x"));
    EXPECT_FALSE(a.deleteObject(1032, 103));
    EXPECT_TRUE(a.deleteObject(1, 801));
    FSAI::IEepromDevice::deleteInstance();

    CEepRomArchiveSimulation::registerCreator();
    std::unique_ptr<FSAI::IArchiveAccess> created(FSAI::IArchiveAccess::create(2, "Eeprom"));
    EXPECT_NE(dynamic_cast<CEepRomArchiveSimulation*>(created.get()), nullptr);
}

}  // namespace pla_tests
