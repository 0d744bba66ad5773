// The authored presser-foot data: the emulated feet's optical codes read by the
// id detection with its stored table, and the stored foot sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pfrkelto2/cid2presserfootfamily.h"
#include "pfrkelto2/cpresserfootiddetection.h"
#include "pfrkelto2/cpresserfootloader.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace pfrkelto2_tests {

using namespace PFRKelto2;

namespace {

// Takes the outcome of initialisation and keeps count of failures alone; the test requires that
// count to be 0.
struct NoFailure : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// Logs the parameters that the detection and the loader publish, in order of arrival, as
// "id=value". The tests rely on that order when they look at the last entry.
class Values : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    Values() {
        for (int32_t id : {350, 351, 352, 355, 359, 368, 369}) subscribe(id);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
        const PARI::CVariant* value = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        std::string text;
        // A parameter without a value is logged as "id=" with nothing after it. toString() ends
        // numbers with a blank and puts strings in quotes, so expected texts must match that form
        // exactly, such as "355=2 ".
        if (value != nullptr) value->toString(text);
        seen.add(std::to_string(message.getParameter()->getId()) + "=" + text);
    }
    msgitest::Log<std::string> seen;
};

class PresserFootData : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        PARI::IParamSetStore::setInstance(&objects_);
        // The default set is kept by the class and not by a loader object, so it is dropped here
        // and again in TearDown; no test then works with a set loaded from another test's store.
        CId2PresserFootFamily::forgetDefaultSet();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        pfr_ = threads_.thread("PFRKelto2", 11);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_, std::vector<std::string>{"AttachedPresserFootType_In"});
        // The receiver is made on pfr_, the thread that also runs the detection and the loader,
        // and TearDown releases all three there.
        threads_.runOn(pfr_, [&] { values_ = std::make_unique<Values>(); });
    }
    void TearDown() override {
        // The detection, the loader and the receiver go before the machine and the point manager,
        // so nothing on pfr_ still refers to a point when these disappear.
        threads_.runOn(pfr_, [&] {
            detection_.reset();
            loader_.reset();
            values_.reset();
        });
        threads_.drain();
        machine_.reset();
        IOPI::IIOPointMGR::deleteInstance();
        PARI::IParamSetStore::setInstance(nullptr);
        CId2PresserFootFamily::forgetDefaultSet();
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* pfr_ = nullptr;
    testsupport::TextStore objects_{testsupport::TextStore::kAuthored};
    NoFailure phase_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<Values> values_;
    std::unique_ptr<CPresserFootIdDetection> detection_;
    std::unique_ptr<CPresserFootLoader> loader_;
};

}  // namespace

TEST_F(PresserFootData, EveryEmulatedFootIsReadAsItsOwnOpticId) {
    bool resolved = false, read = false;
    threads_.runOn(pfr_, [&] {
        detection_ = std::make_unique<CPresserFootIdDetection>();
        // Relations are resolved first, then the stored table is read, and initialisation comes
        // last; the results are asserted only after draining, when a failure report has had time
        // to arrive.
        resolved = detection_->resolveRelations();
        read = detection_->readConfiguration(&objects_);
        detection_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
    });
    threads_.drain();
    ASSERT_TRUE(resolved);
    ASSERT_TRUE(read);
    ASSERT_EQ(phase_.failed, 0);
    struct Case {
        int foot;
        int32_t code;
        std::string opticId;
    };
    // The optic id is the foot's number plus one, so foot 1 with code 57 gives "355=2 ". Foot 0
    // comes last, so its id 1 has to result from a change and cannot be a value left from the
    // start.
    for (const Case& c :
         {Case{1, 57, "355=2 "}, Case{2, 78, "355=3 "}, Case{3, 147, "355=4 "}, Case{0, 228, "355=1 "}}) {
        machine_->setItem("AttachedPresserFootType_In", c.foot);
        machine_->step(80, {});  // two complete readings
        EXPECT_EQ(detection_->getFootCode(), c.code) << c.foot;
        // back() on an empty vector is undefined, so the test stops here if nothing was published.
        ASSERT_FALSE(values_->seen.values().empty());
        EXPECT_EQ(values_->seen.values().back(), c.opticId) << c.foot;
    }
}

TEST_F(PresserFootData, TheStoredFootSetsCompleteToSewableValuesAndNameTheirFoot) {
    bool read = false;
    threads_.runOn(pfr_, [&] {
        // This test builds no detection; the optic ids are sent as parameters by the test itself,
        // so the loader is checked on its own.
        loader_ = std::make_unique<CPresserFootLoader>();
        loader_->resolveRelations();
        read = loader_->readConfiguration(&objects_);
    });
    threads_.drain();
    ASSERT_TRUE(read);
    // Every parameter of a foot set has a default, except the foot's name and the feet listed
    // with it: a default name would name a foot that is not on the machine.
    PARI::CParamSetPacker defaults("TQX_PFT_0_DEFAULT");
    ASSERT_TRUE(objects_.loadObject(defaults));
    EXPECT_FALSE(defaults.getParameterSet().contains(350));
    // The order carries meaning: the loop at the end sends index + 1 as the optic id, so Zigzag
    // belongs to 1 and Regulator to 5. The names also form the stored objects' names, such as
    // "TQX_PFT_Zigzag".
    const std::vector<std::pair<std::string, std::vector<std::string>>> feet = {{"Zigzag", {"Zigzag", "BlindHem"}},
                                                                                {"BlindHem", {"Zigzag", "BlindHem"}},
                                                                                {"Darning", {"Darning", "3A"}},
                                                                                {"3A", {"Darning", "3A"}},
                                                                                {"Regulator", {"Regulator"}}};
    for (const auto& [foot, listed] : feet) {
        PARI::CParamSetPacker set("TQX_PFT_" + foot);
        ASSERT_TRUE(objects_.loadObject(set)) << foot;
        const PARI::IParameterSet& parameters = set.getParameterSet();
        PARI::IParameterSet::CIterator it;
        // The loop header has no step expression because getNext() both returns the parameter and
        // moves the iterator on.
        for (parameters.begin(it); parameters.isValid(it);) {
            const int32_t id = parameters.getNext(it)->getId();
            // The two exempted parameters, the foot's name and its list, are the ones each set
            // must bring itself; both are checked below.
            if (id != 350 && id != 368) {
                EXPECT_TRUE(defaults.getParameterSet().contains(id)) << foot << " " << id;
            }
        }
        const PARI::CVariant* name = set.getParameterConst(350)->getValue(PARI::CParameter::TEMP, true);
        ASSERT_TRUE(name != nullptr && name->isString()) << foot;
        EXPECT_EQ(name->asString(), foot);
        const PARI::CVariant* names = set.getParameterConst(368)->getValue(PARI::CParameter::TEMP, true);
        ASSERT_TRUE(names != nullptr && names->isStringVector()) << foot;
        EXPECT_EQ(names->getStringVector(), listed) << foot;
    }
    // The group's stored foot is loaded at the standard foot's optic id: zigzag at full speed.
    const auto send = [&](PARI::CParameter* parameter) {
        threads_.runOn(pfr_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
        threads_.drain();
    };
    // The group's foot has to be known before the optic id arrives, since id 1 is the case in
    // which the stored foot is loaded.
    send(new PARI::CParameter(50, new PARI::CVariant("Zigzag")));
    send(new PARI::CParameter(355, new PARI::CVariant(int32_t{1})));
    EXPECT_TRUE(loader_->isFootLoaded());
    const std::vector<std::string> seen = values_->seen.values();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "351=9.000000e+000 "), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "352=1200 "), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "369=1 "), seen.end());
    // The list of feet is the last of the watched parameters to be published for a load. Its
    // entries are quoted and joined without a separator.
    EXPECT_EQ(seen.back(), "368=\"Zigzag\"\"BlindHem\"");
    // Each foot the optic reads is named, with the feet a person may choose instead.
    for (size_t i = 0; i < feet.size(); ++i) {
        const auto& [foot, listed] = feet[i];
        send(new PARI::CParameter(355, new PARI::CVariant(static_cast<int32_t>(i + 1))));
        std::string name, names;
        // The log is not emptied between feet, so the search runs through all of it and keeps the
        // last match. rfind() with position 0 tests the start of the text alone, so "350=" cannot
        // match inside a value.
        for (const std::string& value : values_->seen.values()) {
            if (value.rfind("350=", 0) == 0) name = value;
            if (value.rfind("368=", 0) == 0) names = value;
        }
        EXPECT_EQ(name, "350=\"" + foot + "\"");
        std::string expected = "368=";
        for (const std::string& other : listed) expected += "\"" + other + "\"";
        EXPECT_EQ(names, expected) << foot;
    }
}

}  // namespace pfrkelto2_tests
