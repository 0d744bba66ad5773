#pragma once
// The processor facade built by its manager on a working thread (its stitch
// manager receives messages there), with a user callback that records its
// calls, and fakes of the exception manager, the object store and a device
// reader.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exmi/iexception.h"
#include "exmi/iexmmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "plai/ipersistencemgr.h"
#include "sddi/cdevicecatalogreader.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/isystemmgr.h"
#include "usp/aelement.h"
#include "usp/cuniversalsewingprocessor.h"
#include "usp/cuniversalsewingprocessormgr.h"
#include "uspi/iuniversalsewingprocessorusercb.h"
#include "ver/cversioninfo.h"

namespace usp_tests {

namespace usptest {

// Records each call by name; sendParameterChanged as "sendParameterChanged <id>=<value>".
class RecordingUser : public USPI::IUniversalSewingProcessorUserCB {
public:
    void onProcessorNotification(int32_t, int32_t, int32_t, int32_t) override { add("onProcessorNotification"); }
    bool applyTieUpStitchTarget() override { return add("applyTieUpStitchTarget"); }
    void disableStart() override { add("disableStart"); }
    void enableStart() override { add("enableStart"); }
    bool forceNotification() override { return add("forceNotification"); }
    MSBI::CSewCombinationStitches* updateSnapShotRanges(bool) override {
        add("updateSnapShotRanges");
        return snapshot;
    }
    bool getDragAndDropRegularSize(int32_t*) override { return add("getDragAndDropRegularSize"); }
    bool getElongationProcessDelayTime(int32_t*) override { return add("getElongationProcessDelayTime"); }
    bool isElementTreeProcessorEnabled() override { return add("isElementTreeProcessorEnabled"); }
    bool hasFabricFeedX() override { return add("hasFabricFeedX"); }
    bool initCombination() override { return add("initCombination") && acceptCombination; }
    void notifyTieUpStitchesChanged() override { add("notifyTieUpStitchesChanged"); }
    bool applyNeedleBarClutchForCommand() override { return add("applyNeedleBarClutchForCommand"); }
    bool applyNeedleBarClutch() override { return add("applyNeedleBarClutch"); }
    void prepareForNewCombination() override { add("prepareForNewCombination"); }
    void enterEditing() override { add("enterEditing"); }
    bool quitEditing() override { return add("quitEditing"); }
    bool refreshSnapShot() override { return add("refreshSnapShot"); }
    bool refreshSnapShotPattern(int32_t) override { return add("refreshSnapShotPattern"); }
    bool refreshSnapShotSegment(int32_t, bool) override { return add("refreshSnapShotSegment"); }
    bool refreshSnapShotCombination() override { return add("refreshSnapShotCombination"); }
    bool rewindToCombinationStart() override { return add("rewindToCombinationStart"); }
    bool rewindToCurrentPattern() override { return add("rewindToCurrentPattern"); }
    bool sendChangeParameterRequest(int32_t id, bool value) override {
        return add("sendChangeParameterRequest " + std::to_string(id) + "=" + (value ? "1" : "0"));
    }
    void sendParameterChanged(MMU::CRcPtr<PARI::CParameter> parameter) override;
    bool modifySnapShot(int32_t, double) override { return add("modifySnapShot"); }
    bool analyseCombination() override { return add("analyseCombination"); }
    bool setRecalculateMaxDifferenceCoords(bool) override { return add("setRecalculateMaxDifferenceCoords"); }

    // The calls whose text begins with the prefix, in order.
    std::vector<std::string> with(const std::string& prefix) const;

    std::vector<std::string> calls;
    bool acceptCombination = true;
    MSBI::CSewCombinationStitches* snapshot = nullptr;  // what updateSnapShotRanges answers

private:
    bool add(const std::string& call) {
        calls.push_back(call);
        return true;
    }
};

// Published while it lives, so that managers can be published.
using PublishedSystem = testsupport::NullSystemMGR;

// Publishes parameters as the parameter subsystem does, for the time it lives.
// Delivery is opened first: before that every message is parked for a delivery
// that never comes, and a parked message keeps its pool block. Whatever was
// published is forgotten on both ends, so no test sees another's values.
// publish runs on a framework thread (a sender is bound to its thread).
class Publisher {
public:
    Publisher();
    ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;
    void publish(int32_t id, PARI::CVariant* value);

private:
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender_;
};

// Keeps every exception's type, severity and text.
class ExceptionLog : public EXMI::IExmMGR {
public:
    struct Entry {
        int32_t type;
        int32_t severity;
        std::string text;
    };
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    bool isLowMemory() override { return false; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void registerFatalErrorListener(EXMI::IFatalErrorListener*) override {}
    void throwException(EXMI::IException* exception) override {
        exception->addRef();
        entries.push_back({exception->getType(), exception->getSeverity(), exception->getText()});
        exception->release();
    }
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void unregisterFatalErrorListener() override {}

    std::vector<Entry> entries;
};

// Stored objects in binary form by class name and object id.
class ObjectStore : public PLAI::IPersistenceMGR {
public:
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    void deleteObject(const std::string&, uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool isClassKnown(const char*) override { return true; }
    bool loadObjectOfClass(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType& object) override;
    void selectObject(const std::string&, uint16_t, SERI::IComplexTypeFactory*, PLAI::IReceiveDataCB*) override {}
    void storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) override;

    std::map<std::pair<std::string, uint16_t>, std::string> stored;
};

// Reads a stored element tree packer from its XML text; false when the text is empty.
class TextReader : public SDDI::CDeviceCatalogReader {
public:
    explicit TextReader(std::string text) : text_(std::move(text)) {}
    void describeAttributes(SERI::ISerContext&) override {}
    bool readObject(SERI::ISerializable& object) override;

private:
    std::string text_;
};

// A combination of patterns of zigzag stitches: pattern i has stitches[i]
// actions of width 2 mm and feed (i + 1) * 0.1 + the action number * 0.01.
MMU::CRcPtr<USP::AElement> zigzagCombination(const std::vector<int32_t>& stitches);
// A ZIP archive of stored (uncompressed) members.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members);
// The XML text of a packer holding the combination under the object id.
std::string storedStitch(const MMU::CRcPtr<USP::AElement>& combination, uint16_t objectId);

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs fn on the processor's thread.
    void on(testsupport::FunctionRef fn) { threads_.runOn(swc_, fn); }
    void drain() { threads_.drain(); }
    // Sets the processor up and activates the combination; the calls so far are forgotten.
    void activate(const MMU::CRcPtr<USP::AElement>& combination);

    PublishedSystem system_;
    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    std::unique_ptr<USP::CUniversalSewingProcessorMGR> manager_;
    USP::CUniversalSewingProcessor* usp_ = nullptr;
    RecordingUser user_;
    ExceptionLog exceptions_;
    ObjectStore store_;
};

}  // namespace usptest

}  // namespace usp_tests
