#include <gtest/gtest.h>

#include <cstring>

#include "app/subsystemmanagers.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "support/fakedigitalinput.h"
#include "support/servicetable.h"

namespace {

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
    const APP::CSubSystemEntry* pdo = findEntry("PDO");
    ASSERT_NE(pdo, nullptr);
    ASSERT_NE(pdo->available, nullptr);
    EXPECT_FALSE(pdo->available());  // no IO-point manager
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    EXPECT_FALSE(pdo->available());
    testsupport::FakeDigitalInput input;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("diPowerDownDetection", &input);
    EXPECT_TRUE(pdo->available());
    IOPI::IIOPointMGR::deleteInstance();

    // Placed after the persistence manager, as in the full table.
    const APP::CSubSystemEntry* persistence = findEntry("PLA");
    ASSERT_NE(persistence, nullptr);
    EXPECT_LT(persistence, pdo);
}

TEST(SubSystemEntriesTest, SerialProtocolIsPlacedBetweenMessageBusAndMachineController) {
    const APP::CSubSystemEntry* spd = findEntry("SPD");
    ASSERT_NE(spd, nullptr);
    EXPECT_EQ(spd->available, nullptr);
    EXPECT_LT(findEntry("MSB"), spd);
    EXPECT_LT(spd, findEntry("MAC"));
}

TEST(SubSystemEntriesTest, TraceControlStandsRightBeforeTheSerialProtocol) {
    const APP::CSubSystemEntry* tcs = findEntry("TCS");
    ASSERT_NE(tcs, nullptr);
    EXPECT_EQ(tcs->available, nullptr);
    EXPECT_EQ(tcs + 1, findEntry("SPD"));
    EXPECT_LT(findEntry("MSB"), tcs);
}

TEST(SubSystemEntriesTest, AddOnLinkScriptInterpreterExceptionsControllerAndRecorderComeFirstInTheirOrder) {
    // The add-on device link is the first of the table, the script interpreter follows.
    std::size_t count = 0;
    const APP::CSubSystemEntry* entries = APP::getSubSystemEntries(count);
    ASSERT_GE(count, 6u);
    const char* const first[] = {"KWL", "CSI", "EXM", "MGC", "MRP", "MSB"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_STREQ(first[i], entries[i].ownerName) << i;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(nullptr, entries[i].available) << i;
}

TEST(SubSystemEntriesTest, MainDriveStandsBetweenPersistenceAndThePowerDownObserver) {
    const APP::CSubSystemEntry* ums = findEntry("UMS");
    ASSERT_NE(ums, nullptr);
    EXPECT_EQ(ums->available, nullptr);
    EXPECT_LT(findEntry("PLA"), ums);
    EXPECT_LT(ums, findEntry("PDO"));
}

TEST(SubSystemEntriesTest, DataExchangeStandsRightAfterTheSerialProtocol) {
    const APP::CSubSystemEntry* adx = findEntry("ADX");
    ASSERT_NE(adx, nullptr);
    EXPECT_EQ(adx->available, nullptr);
    EXPECT_EQ(findEntry("SPD") + 1, adx);
}

TEST(SubSystemEntriesTest, SpeedSensorAndKeyInputControlStandAtTheirPlaces) {
    const APP::CSubSystemEntry* mss = findEntry("MSS");
    const APP::CSubSystemEntry* kic = findEntry("KIC");
    ASSERT_NE(mss, nullptr);
    ASSERT_NE(kic, nullptr);
    EXPECT_LT(findEntry("UMS"), mss);
    EXPECT_LT(mss, findEntry("PDO"));
    EXPECT_LT(findEntry("USS"), kic);
}

TEST(SubSystemEntriesTest, PresserFootRecognitionFollowsTheKeyInputControl) {
    const APP::CSubSystemEntry* pfr = findEntry("PFRKelto2");
    ASSERT_NE(pfr, nullptr);
    EXPECT_EQ(pfr->available, nullptr);
    EXPECT_LT(findEntry("KIC"), pfr);
}

TEST(SubSystemEntriesTest, EncodersStandBetweenTheKeyInputControlAndThePresserFootRecognition) {
    const APP::CSubSystemEntry* mie = findEntry("MIE");
    ASSERT_NE(mie, nullptr);
    EXPECT_EQ(mie->available, nullptr);
    EXPECT_EQ(findEntry("KIC") + 1, mie);
    EXPECT_EQ(mie + 1, findEntry("PFRKelto2"));
}

TEST(SubSystemEntriesTest, SewingControllerStandsRightAfterTheMachineController) {
    const APP::CSubSystemEntry* swc = findEntry("SWC");
    ASSERT_NE(swc, nullptr);
    EXPECT_EQ(swc->available, nullptr);
    EXPECT_EQ(swc - 1, findEntry("MAC"));
    EXPECT_EQ(swc + 1, findEntry("PLA"));
}

TEST(SubSystemEntriesTest, PresserFootPressureStandsBetweenTheLowerThreadObserverAndTheThreadTension) {
    const APP::CSubSystemEntry* pfp = findEntry("PFP");
    ASSERT_NE(pfp, nullptr);
    EXPECT_EQ(pfp->available, nullptr);
    EXPECT_EQ(findEntry("LTO") + 1, pfp);
    EXPECT_EQ(pfp + 1, findEntry("TTA"));
}

// The table is generated from the places the packages state: in their order,
// each manager at the place of the start-up order.
TEST(SubSystemEntriesTest, EveryManagerStandsAtItsPlaceOfTheStartUpOrder) {
    std::size_t count = 0;
    const APP::CSubSystemEntry* entries = APP::getSubSystemEntries(count);
    ASSERT_GT(count, 0u);
    for (std::size_t i = 1; i < count; ++i) EXPECT_LT(entries[i - 1].place, entries[i].place) << i;
    const struct {
        const char* owner;
        int32_t place;
    } kPlaces[] = {
        {"KWL", 1},  {"CSI", 2},  {"EXM", 3},  {"MGC", 4},  {"MRP", 5},  {"MSB", 6},        {"PAC", 7},
        {"PFE", 8},  {"TCS", 9},  {"SPD", 10}, {"ADX", 11}, {"CCV", 12}, {"EBY", 13},       {"ESP", 14},
        {"MAC", 15}, {"SWC", 16}, {"PLA", 17}, {"ASL", 18}, {"EMM", 19}, {"UMS", 20},       {"LMS", 21},
        {"LTO", 22}, {"PFP", 23}, {"TTA", 24}, {"FFX", 25}, {"FFY", 26}, {"MSS", 27},       {"NPX", 28},
        {"PDO", 29}, {"USS", 30}, {"NBC", 31}, {"KIC", 32}, {"MIE", 33}, {"PFRKelto2", 34}, {"CUICSimNG1MGR", 35},
        {"UUI", 37}};
    for (const auto& expected : kPlaces) {
        const APP::CSubSystemEntry* entry = findEntry(expected.owner);
        ASSERT_NE(entry, nullptr) << expected.owner;
        EXPECT_EQ(entry->place, expected.place) << expected.owner;
    }
    // The simulation frame's manager before the UI host, which comes last.
    EXPECT_LT(findEntry("CUICSimNG1MGR"), findEntry("UUI"));
    EXPECT_STREQ(entries[count - 1].ownerName, "UUI");
}
