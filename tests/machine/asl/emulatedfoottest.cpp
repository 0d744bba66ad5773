// The procedures against the emulated foot of the authored machine on the real
// "uartDqp" point, the network ticked by the test: the initialisation of a
// freshly started foot, its service information, and an update to the test
// firmware with the test update table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "asl/ccommand.h"
#include "asl/cdownload.h"
#include "asl/cdqpversions.h"
#include "asl/cfillbuffer.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetserviceinfo.h"
#include "asl/cgetversion.h"
#include "asl/cinitdqpfoot.h"
#include "asl/cpagewrite.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cupdatetable.h"
#include "footfixture.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pfe/pfetrace.h"
#include "plai/ipersistencemgr.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// The emulated foot's records of the requests, in order.
std::vector<std::string> footRequests(const std::string& text) {
    // The leading ": " ties a name to the place in a trace record where the foot writes its
    // request, so the same word elsewhere in the text is not counted. A request missing from this
    // list would be passed over silently, and the exact sequences compared below would not show
    // it.
    static const char* const kNames[] = {": getApplicationVersion",
                                         ": getBootloaderVersion",
                                         ": getHwVersion",
                                         ": startApplicationmode",
                                         ": getResolutionX",
                                         ": getResolutionY",
                                         ": getChassisNumber",
                                         ": getSerialNumber",
                                         ": getProductionDate",
                                         ": chipErase",
                                         ": setAddress",
                                         ": fillBuffer",
                                         ": pageWrite",
                                         ": readProgrammMemory",
                                         ": getPageSize"};
    std::vector<std::string> requests;
    size_t at = 0;
    // Finds the earliest of the names from the current position on, so the result follows the
    // order of the text and not the order of kNames. For ": setAddress ... : fillBuffer" the first
    // pass yields setAddress and the second fillBuffer.
    while (true) {
        size_t next = std::string::npos;
        const char* found = nullptr;
        for (const char* name : kNames) {
            const size_t hit = text.find(name, at);
            // A name that does not occur gives npos, which is not less than the initial npos, so
            // found stays null when none of the names is left and the loop ends.
            if (hit < next) {
                next = hit;
                found = name;
            }
        }
        if (found == nullptr) return requests;
        // Skips the two characters ": ", so the tests compare the bare request name.
        requests.emplace_back(found + 2);
        // One character past the hit is enough: the search text starts with the colon, so the same
        // hit cannot match again.
        at = next + 1;
    }
}

}  // namespace

// One foot carries its state through the whole test, so the steps depend on their order:
// initialise with nothing newer, read the identity, swap the update table, initialise again up to
// the decision, then download.
TEST_F(FootTest, TheEmulatedFootIsInitialisedReadAndUpdated) {
    workingFolder({"DQPApplication0034.hex"});
    emulatedFoot();
    CDqpVersions* versions = versions_.get();
    // The pointers are borrowed; the fixture owns procedures and commands until its TearDown. The
    // procedures are queued on the first runner by run(), while their own commands go through the
    // second.
    auto* download = procedure<CDownload>([&] { return new CDownload(reader_.get(), writer_.get(), versions, asl_); });
    auto* init = procedure<CInitDqpFoot>([&] { return new CInitDqpFoot(reader_.get(), writer_.get(), asl_); });
    auto* info = procedure<CGetServiceInfo>([&] { return new CGetServiceInfo(reader_.get(), writer_.get(), asl_); });
    auto* mode = command<CGetMode>();
    auto* version = identity<CGetVersion>();
    auto* x = identity<CGetResolutionX>();
    auto* y = identity<CGetResolutionY>();
    auto* start = command<CStartApplication>();
    auto* chassis = identity<CGetChassisNumber>();
    auto* date = identity<CGetProductionDate>();
    auto* serial = identity<CGetSerialNumber>();
    auto* pageSize = command<CGetPageSize>();
    auto* erase = command<CCommand>();
    auto* bootloader = command<CStartBootloaderMode>();
    auto* address = command<CSetAddress>();
    auto* fill = command<CFillBuffer>();
    auto* write = command<CPageWrite>();
    auto* read = command<CReadProgrammMemory>();
    // The version, mode and start commands are shared between procedures, the version command by
    // all three. The test therefore runs one procedure at a time and waits for its report before
    // it queues the next.
    threads_.runOn(asl_, [&] {
        init->setDqpVersions(versions);
        init->setDownload(download);
        init->setGetMode(mode);
        init->setGetResolutionX(x);
        init->setGetResolutionY(y);
        init->setGetVersion(version);
        init->setStartApplication(start);
        info->setGetChassisNumber(chassis);
        info->setGetProductionDate(date);
        info->setGetSerialNumber(serial);
        info->setGetVersion(version);
        download->setGetMode(mode);
        download->setGetVersion(version);
        download->setGetPageSize(pageSize);
        download->setCommand(erase);
        download->setStartBootloaderMode(bootloader);
        download->setSetAddress(address);
        download->setFillBuffer(fill);
        download->setPageWrite(write);
        download->setReadProgrammMemory(read);
        download->setStartApplication(start);
    });
    // footRequests() reads the foot's records out of the captured trace, so the threshold is
    // lowered before the first request is sent.
    PFE::pfeTrace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    // The authored table, loaded through the persistence manager, offers nothing newer:
    // the freshly started foot leaves its boot loader.
    threads_.runOn(asl_, [&] { EXPECT_FALSE(download->loadUpdateTable()); });  // no manager yet
    messageBus();
    testsupport::TextStore store(testsupport::TextStore::kAuthored);
    // The store is registered just for this one load. It is a local object, so the instance is
    // cleared again before the store can go out of scope; the later load calls the store directly.
    PLAI::IPersistenceMGR::setInstance(&store);
    threads_.runOn(asl_, [&] { EXPECT_TRUE(download->loadUpdateTable()); });
    PLAI::IPersistenceMGR::clearInstance();
    EXPECT_EQ(download->getUpdateTable().getVersions().size(), 1u);
    EXPECT_EQ(run({init}, 5), (Lines{"application started"}));
    // The list is compared as a whole, so an added, missing or swapped request fails here. The
    // application is started only after the versions were read, and the resolutions are asked
    // after that start.
    EXPECT_EQ(footRequests(trace.text()),
              (std::vector<std::string>{"getApplicationVersion", "getBootloaderVersion", "getHwVersion",
                                        "getApplicationVersion", "startApplicationmode", "getResolutionX",
                                        "getResolutionX", "getResolutionY", "getResolutionY"}));
    // The identity record holds revisions as four digits without a dot, while a table row writes
    // the same revision as "00.33".
    EXPECT_EQ(versions->getApplicationVersion(), "0033");
    EXPECT_EQ(versions->getBootloaderVersion(), "0027");
    EXPECT_EQ(versions->getHardwareRevision(), "0030");
    trace.clear();
    EXPECT_EQ(run({info}, 10), (Lines{"done"}));
    EXPECT_EQ(footRequests(trace.text()),
              (std::vector<std::string>{"getBootloaderVersion", "getApplicationVersion", "getHwVersion",
                                        "getChassisNumber", "getSerialNumber", "getProductionDate"}));
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "3333335566");
    EXPECT_EQ(published(CDqpVersions::DQP_CHASSISNUMBER), "06333355");
    EXPECT_EQ(published(CDqpVersions::DQP_PRODUCTIONDATE), "06122006");
    // The test table offers 00.34: a download is necessary after the hardware version.
    download->getUpdateTable().clearVersions();
    // The text is filed under the table's class name, the key by which the store finds it. The
    // table belongs to the download procedure and is changed in place, which turns the next
    // initialisation from "application started" into "download".
    store.texts["DqpUpdateTable"] = testsupport::authoredText("../../tests/machine/asl/firmware/DqpUpdateTable1.xml");
    ASSERT_FALSE(store.texts["DqpUpdateTable"].empty());
    ASSERT_TRUE(store.loadObject(download->getUpdateTable()));
    trace.clear();
    // The sequence stops after the hardware version: there is no start of the application, because
    // the decision for a download ends the procedure.
    EXPECT_EQ(run({init}), (Lines{"download"}));
    EXPECT_EQ(footRequests(trace.text()),
              (std::vector<std::string>{"getApplicationVersion", "getBootloaderVersion", "getHwVersion"}));
    trace.clear();
    EXPECT_EQ(run({download}, 300), (Lines{"done"}));
    const std::vector<std::string> requests = footRequests(trace.text());
    const auto count = [&](const char* name) { return std::count(requests.begin(), requests.end(), name); };
    EXPECT_EQ(count("chipErase"), 1);
    // The image has 192 bytes and the foot's page size is 32 words, or 64 bytes, so 192 / 64 gives
    // three pages, with one fill and one write for each.
    EXPECT_EQ(count("fillBuffer"), 3);
    EXPECT_EQ(count("pageWrite"), 3);
    // Six addresses for three pages are two per page.
    EXPECT_EQ(count("setAddress"), 6);
    // A read request brings back one word, so reading back the image of 192 bytes takes 192 / 2 =
    // 96 requests.
    EXPECT_EQ(count("readProgrammMemory"), 96);
    EXPECT_EQ(requests.back(), "startApplicationmode");
    // TearDown resets the threshold of the ASL trace but not this one, so the test puts it back
    // itself.
    PFE::pfeTrace.source().setThreshold(TCSI::TL_WARNING);
}

}  // namespace asl_tests
