/*
 * Tests the archive that keeps service objects in fixed slots of the EEPROM, and the factory that
 * makes archives by kind number. The archive stores nothing itself but works through the installed
 * IEepromDevice, so reads fail until one is set. The device is installed halfway through the first
 * test and deleted at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archivefixture.h"
#include "fsai/carchiveaccessfactory.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "pla/cflashfilearchive.h"
#include "pla/ceepromdevice.h"
#include "support/servicetable.h"

namespace pla_tests {

using FSAWin32::CEepRomArchiveSimulation;

TEST(EepromArchive, SevenFixedSlotsInTheServiceArea) {
    platest::WorkingFolder folder;
    CEepRomArchiveSimulation a;
    std::vector<int> ids;
    uint16_t obj = 0, cls = 0;
    // The slots are known without a device, so they can be listed before one is installed.
    for (bool ok = a.getFirstObjectId(obj, cls); ok; ok = a.getNextObjectId(obj, cls)) {
        ids.push_back(obj);
        EXPECT_EQ(cls, 1032);
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 201, 203, 602, 701, 801}));
    std::string out;
    EXPECT_FALSE(a.readServiceObject(1032, 201, out));  // no device installed

    FSAI::IEepromDevice::setInstance(PLA::CEepromDevice::onImageFile());
    // Slot 203 holds exactly 232 bytes; one more is refused.
    EXPECT_FALSE(a.writeServiceObject(1032, 203, std::string(233, 'x')));
    EXPECT_TRUE(a.writeServiceObject(1032, 203, std::string(232, 'x')));
    ASSERT_TRUE(a.readServiceObject(1032, 203, out));
    EXPECT_EQ(out, std::string(232, 'x'));
    ASSERT_TRUE(a.readServiceObject(1032, 201, out));
    EXPECT_EQ(out.size(), 56u);
    // The service area starts at 2496 and slot 203 lies 440 bytes into it, so the object fills
    // 2936 to 3167 of the image.
    EXPECT_EQ(folder.read("EEPROM").substr(2496 + 440, 232), std::string(232, 'x'));
    EXPECT_FALSE(a.readServiceObject(1032, 103, out));
    EXPECT_FALSE(a.writeServiceObject(1032, 103, "x"));
    EXPECT_FALSE(a.deleteObject(1032, 103));
    // Class 1 is accepted although the slots are listed under 1032, while the unknown id 103 fails
    // even with the listed class.
    EXPECT_TRUE(a.deleteObject(1, 801));
    FSAI::IEepromDevice::deleteInstance();
}

TEST(EepromArchive, TheCreatorsAreRegisteredBeforeTheProgramRuns) {
    platest::WorkingFolder folder;
    const FSAI::CArchiveAccessFactory& factory = FSAI::CArchiveAccessFactory::getInstance();
    // Kind 0 gives a null pointer, whatever the valid-looking name.
    EXPECT_EQ(factory.create(0, "Eeprom"), nullptr);
    // Kind 2 is the EEPROM archive whatever the name.
    for (const char* name : {"Eeprom", "Other.oba", ""}) {
        std::unique_ptr<FSAI::IArchiveAccess> created(factory.create(2, name));
        EXPECT_NE(dynamic_cast<CEepRomArchiveSimulation*>(created.get()), nullptr) << name;
    }
    // Kind 1 makes a new record archive on every call.
    std::unique_ptr<FSAI::IArchiveAccess> a(factory.create(1, "A.oba"));
    std::unique_ptr<FSAI::IArchiveAccess> b(factory.create(1, "A.oba"));
    ASSERT_NE(dynamic_cast<PLA::CFlashFileArchive*>(a.get()), nullptr);
    ASSERT_NE(dynamic_cast<PLA::CFlashFileArchive*>(b.get()), nullptr);
    EXPECT_NE(a, b);
}

}  // namespace pla_tests
