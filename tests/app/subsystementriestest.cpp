#include <gtest/gtest.h>

#include <cstring>

#include "app/subsystemmanagers.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace {

class Input : public IOPI::IDigitalInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& value) override {
        value = 0;
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return true; }
};

const APP::CSubSystemEntry* findEntry(const char* owner) {
    std::size_t count = 0;
    const APP::CSubSystemEntry* entries = APP::getSubSystemEntries(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(entries[i].ownerName, owner) == 0) return &entries[i];
    }
    return nullptr;
}

}  // namespace

TEST(SubSystemEntriesTest, PowerDownObserverRunsOnlyWithItsDetectionInput) {
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    const APP::CSubSystemEntry* pdo = findEntry("PDO");
    ASSERT_NE(pdo, nullptr);
    ASSERT_NE(pdo->available, nullptr);
    EXPECT_FALSE(pdo->available());  // no IO-point manager
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    EXPECT_FALSE(pdo->available());
    Input input;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("diPowerDownDetection", &input);
    EXPECT_TRUE(pdo->available());
    IOPI::IIOPointMGR::deleteInstance();
    OSSI::IOSServiceMGR::deleteInstance();

    // Placed after the persistence manager, as in the full table.
    const APP::CSubSystemEntry* persistence = findEntry("PLA");
    ASSERT_NE(persistence, nullptr);
    EXPECT_LT(persistence, pdo);
}
