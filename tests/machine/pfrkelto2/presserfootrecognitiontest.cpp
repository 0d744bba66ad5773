// Presser-foot recognition: the optical code reading and the special feet of
// the id detection on fake sensor points, and the foot loader's family sets,
// foot sets, possible names and start check with an in-memory set store.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ccv/cccvmgr.h"
#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pfrkelto2/cid2presserfootfamily.h"
#include "pfrkelto2/cpfrecognitionmgr.h"
#include "pfrkelto2/cpfrlocalfactory.h"
#include "pfrkelto2/cpresserfootiddetection.h"
#include "pfrkelto2/cpresserfootloader.h"
#include "pfrkelto2/csensor2id.h"
#include "pfrkelto2/pfrkelto2trace.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumsimmediatelybeforestartfailed.h"
#include "umsi/cmsgumsimmediatelybeforestartok.h"

namespace pfrkelto2_tests {

using namespace PFRKelto2;
using Detection = CPresserFootIdDetection;

namespace {

// Each row pairs a sensor code with the id published for it as parameter 355, so {57, 7} means
// that code 57 gives "355=7". Rows keep their order in the text, and an empty list still yields a
// valid but empty Sensor2Id element.
std::string detectionConfig(int32_t timeoutMs, const std::vector<std::pair<int32_t, int32_t>>& rows) {
    std::string text = "<root><PFRKelto2_CPresserFootIdDetection ID=\"1\" VERSION=\"0\"><TimeoutMs>" +
                       std::to_string(timeoutMs) + "</TimeoutMs><Sensor2Id>";
    for (const auto& [sensor, id] : rows) {
        text += "<Element v=\"CSensor2Id\"><Sensor>" + std::to_string(sensor) + "</Sensor><Id>" + std::to_string(id) +
                "</Id></Element>";
    }
    return text + "</Sensor2Id></PFRKelto2_CPresserFootIdDetection></root>";
}

// Parameter sets by name, made from id and value pairs, and other objects from
// their texts; the store records the loads.
class SetStore : public PARI::IParamSetStore {
public:
    using Maker = PARI::CVariant* (*)();
    // The class name is logged before the lookup, so loads that fail are recorded too. An XML text
    // wins over a parameter set of the same name, and a name found in neither map returns false,
    // which is how the tests play a foot whose set does not exist.
    bool loadObject(SERI::IComplexType& object) override {
        loads.push_back(object.getClassName());
        auto text = texts.find(object.getClassName());
        if (text != texts.end()) return testsupport::loadText(text->second, object);
        auto it = sets.find(object.getClassName());
        if (it == sets.end()) return false;
        // The cast is to a reference, so a name put into sets for an object that is not a packer
        // throws std::bad_cast instead of returning false.
        auto& packer = dynamic_cast<PARI::CParamSetPacker&>(object);
        for (const auto& [id, value] : it->second) {
            PARI::IParameterSet& set = packer.getParameterSet();
            // Each load makes new parameters and copies of the values, so the entries in sets stay
            // unchanged and the same set can be loaded again.
            set.addParameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(*value)));
        }
        return true;
    }
    // Only the name is kept. A later load still returns what the test put in, not what was stored
    // here.
    bool storeObject(SERI::IComplexType& object) override {
        stores.push_back(object.getClassName());
        return true;
    }
    // Calls with the same name extend one set in call order. The value is copied, so callers may
    // pass temporaries.
    void add(const std::string& name, int32_t id, const PARI::CVariant& value) {
        sets[name].emplace_back(id, std::make_shared<PARI::CVariant>(value));
    }
    std::map<std::string, std::vector<std::pair<int32_t, std::shared_ptr<PARI::CVariant>>>> sets;
    // Other stored objects as XML texts by class name.
    std::map<std::string, std::string> texts;
    std::vector<std::string> loads;
    std::vector<std::string> stores;
};

// The select outputs; the sensor answers the digit of the levels they hold.
class SelectOutput : public IOPI::IDigitalOutput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t value) override {
        level = value;
        return true;
    }
    // Starts at 7, which lies outside the range 0 to 1, so a test that finds 0 here knows that the
    // detection wrote it.
    uint32_t level = 7;
};

class FootSensor : public IOPI::IDigitalInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 3; }
    uint32_t getRangeMin() override { return 0; }
    // The two select levels form the index of the digit: cd 1 and led 0 give 1 * 2 + 0 = 2, so
    // digits[2] is returned. A plain value of 0 or more takes precedence over the digits.
    bool getValue(uint32_t& value) override {
        // A select that is not connected counts as level 0, so without both selects the index
        // stays 0.
        const uint32_t cd = cdSelect != nullptr ? cdSelect->level : 0;
        const uint32_t led = ledSelect != nullptr ? ledSelect->level : 0;
        readAt.push_back({cd, led});
        value = plain >= 0 ? static_cast<uint32_t>(plain) : digits[(cd & 1) * 2 + (led & 1)];
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return true; }

    uint32_t digits[4] = {0, 0, 0, 0};  // under 00, 01, 10, 11 (cd, led)
    int32_t plain = -1;                 // a fixed value instead, when not negative
    SelectOutput* cdSelect = nullptr;
    SelectOutput* ledSelect = nullptr;
    // One entry per read with the levels at that moment. It proves the order of the select levels,
    // and its size tells whether the sensor was read at all.
    std::vector<std::pair<uint32_t, uint32_t>> readAt;
};

// Counts the failed confirmations of a phase. A confirmation that succeeds leaves no trace, so the
// tests check that failed is still 0.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// What the package publishes and asks for.
class Published : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                  public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Only the ids subscribed here reach the log. The tests also send 54, 217, 248, 350 and 372,
    // which therefore never appear in the expected lists, while a 355 or a request for 369 sent by
    // the test itself does.
    Published() {
        for (int32_t id : {TQX_OPTIC, TQX_RECOGNIZED, TQX_NAMES, TQX_SPEED_MAX, TQX_WIDTH_MAX})
            CMsgPARParameterChangedReceiver::subscribe(id);
        // Both base classes offer subscribe, so the call must name its base or it would be
        // ambiguous.
        CMsgPARChangeParameterReceiver::subscribe(TQX_CURRENT_NAME);
        CMsgPARChangeParameterReceiver::subscribe(TQX_RECOGNIZED);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
        seen.add(describe(message.getParameter().get()));
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        seen.add("request " + describe(message.getParameter().get()));
    }
    // Turns a parameter into "id=text": a list is joined by commas, as in
    // "368=3A,Zigzag,BlindHem", and an empty list gives "368=". A missing or null value shows as
    // "-", which keeps a cleared foot name apart from an empty one.
    static std::string describe(const PARI::CParameter* p) {
        const PARI::CVariant* value = p->getValue(PARI::CParameter::TEMP, true);
        std::string text;
        if (value == nullptr || value->isNull()) {
            text = "-";
        } else if (value->isStringVector()) {
            for (const std::string& s : value->getStringVector()) text += (text.empty() ? "" : ",") + s;
        } else {
            if (value->isString()) {
                text = value->asString();
            } else {
                value->toString(text);
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
        }
        return std::to_string(p->getId()) + "=" + text;
    }
    // Returns the entries added after the log had the given size. The start is limited to the
    // current size, so too large a value gives an empty list instead of an invalid range.
    std::vector<std::string> since(size_t from) const {
        std::vector<std::string> all = seen.values();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    enum : int32_t {
        TQX_CURRENT_NAME = 50,
        TQX_OPTIC = 355,
        TQX_NAMES = 368,
        TQX_RECOGNIZED = 369,
        TQX_WIDTH_MAX = 351,
        TQX_SPEED_MAX = 352,
    };
    msgitest::Log<std::string> seen;
};

// The objects under test live on the pfr_ thread, while host_ plays the rest of the machine: it
// sends the messages and receives what is published. Time moves only when a test advances it, so
// the timer steps are repeatable.
class RecognitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        PARI::IParamSetStore::setInstance(&store_);
        // The default set is reached through static calls and so is not tied to one loader. It is
        // dropped at both ends of a test, so that the next test reads the defaults from its own
        // store.
        CId2PresserFootFamily::forgetDefaultSet();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The sensor follows the same output objects that are registered as I/O points, so a level
        // set by the detection changes the next reading. registerPoints(false) cuts this link
        // again.
        sensor_.cdSelect = &cd_;
        sensor_.ledSelect = &led_;
        pfr_ = threads_.thread("PFRKelto2", 11);
        host_ = threads_.thread("MGC", 25);
        threads_.runOn(host_, [&] { published_ = std::make_unique<Published>(); });
    }
    // The order matters: the detection and the loader go first, on their own thread, while the
    // point manager and the store they work with still exist. Messages still under way are drained
    // before those two are taken away.
    void TearDown() override {
        threads_.runOn(pfr_, [&] {
            detection_.reset();
            loader_.reset();
        });
        threads_.runOn(host_, [&] { published_.reset(); });
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
        // store_ is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        PARI::IParamSetStore::setInstance(nullptr);
        CId2PresserFootFamily::forgetDefaultSet();
    }
    // Runs the code on the package's thread and then drains, so that messages it caused are
    // handled before the test checks anything.
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(pfr_, fn);
        threads_.drain();
    }
    // Must run before resolveRelations, which returns false when the sensor is not registered.
    void registerPoints(bool selects) {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("diLmsAbSignal", &sensor_);
        if (selects) {
            points->registerIOPoint("doLmsCdSignalSelect", &cd_);
            points->registerIOPoint("doLmsLed2Select", &led_);
        } else {
            sensor_.cdSelect = sensor_.ledSelect = nullptr;
        }
    }
    // A detection configured with the table, initialised and started.
    void startDetection(const std::vector<std::pair<int32_t, int32_t>>& rows, bool selects = true) {
        registerPoints(selects);
        persistence_.texts["PFRKelto2_CPresserFootIdDetection"] = detectionConfig(100, rows);
        // The results are carried out of the lambda and checked on the test's thread. An ASSERT
        // that fails below leaves this helper only, not the test that called it.
        bool resolved = false, read = false;
        on([&] {
            detection_ = std::make_unique<Detection>();
            resolved = detection_->resolveRelations();
            read = detection_->readConfiguration(&persistence_);
            detection_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
        });
        ASSERT_TRUE(resolved);
        ASSERT_TRUE(read);
        ASSERT_EQ(phase_.failed, 0);
    }
    // One tick is 10 ms and brings one reading, so tick(4) completes a code: Init, Get00, Get01,
    // Get10, Get11. The queues are drained after each step, so a reading is finished before the
    // time moves on.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            threads_.advance(10);
            threads_.drain();
        }
    }
    // Sends a changed parameter from host_, as another part of the machine would. The message gets
    // its own copy of the value.
    void publish(int32_t id, const PARI::CVariant& value) {
        threads_.runOn(host_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
        threads_.drain();
    }
    // A null value sends a parameter without a value, which is different from one that holds false
    // or an empty text.
    void request(int32_t id, const PARI::CVariant* value) {
        threads_.runOn(host_, [&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
                static_cast<uint16_t>(id), value != nullptr ? new PARI::CVariant(*value) : nullptr)));
        });
        threads_.drain();
    }
    // The tests use 1 for a running drive and 0 for a stopped one.
    void driveState(int32_t state) {
        threads_.runOn(host_, [&] {
            UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender sender;
            sender.send(state);
        });
        threads_.drain();
    }
    Detection::EState state() const { return detection_->getState(); }

    // Declared first and therefore destroyed last, after the objects below that are used on its
    // threads.
    msgitest::Threads threads_;
    OMThread* pfr_ = nullptr;
    OMThread* host_ = nullptr;
    Outcome phase_;
    testsupport::TextStore persistence_;
    SetStore store_;
    SelectOutput cd_, led_;
    FootSensor sensor_;
    std::unique_ptr<Published> published_;
    std::unique_ptr<Detection> detection_;
    std::unique_ptr<CPresserFootLoader> loader_;
};

}  // namespace

TEST_F(RecognitionTest, FourReadingsUnderTheFourSelectLevelsMakeOneCode) {
    startDetection({{57, 7}, {200, 9}});
    EXPECT_EQ(state(), Detection::Init);
    EXPECT_EQ(cd_.level, 0u);
    EXPECT_EQ(led_.level, 0u);
    // The readings are digits to base 4 with the weights 1, 4, 16 and 64 in the order 00, 01, 10,
    // 11. Here 1 * 1 + 2 * 4 + 3 * 16 + 0 * 64 = 57, the code of the first row.
    sensor_.digits[0] = 1;  // 00
    sensor_.digits[1] = 2;  // 01
    sensor_.digits[2] = 3;  // 10
    sensor_.digits[3] = 0;  // 11
    testsupport::TraceCapture capture;
    tick(4);
    EXPECT_EQ(state(), Detection::Get11);
    using Levels = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(sensor_.readAt, (Levels{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(detection_->getFootCode(), 1 + 8 + 48);
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"355=7"}));
    // After the fourth reading both outputs are back at 0, ready for the next round.
    EXPECT_EQ(cd_.level, 0u);
    EXPECT_EQ(led_.level, 0u);
    // The same code again publishes nothing; another code once, on its last reading.
    tick(4);
    EXPECT_EQ(published_->seen.size(), 1u);
    sensor_.digits[3] = 3;  // 57 + 192 = 249: no row, nothing published
    tick(4);
    // The code is kept even though no row matches it; a missing row only suppresses the
    // publishing.
    EXPECT_EQ(detection_->getFootCode(), 249);
    EXPECT_EQ(published_->seen.size(), 1u);
    // All digits are cleared first, because the old 1 and 3 under 00 and 10 would add 1 + 48 to
    // the new code.
    std::fill(std::begin(sensor_.digits), std::end(sensor_.digits), 0u);
    sensor_.digits[1] = 2;
    sensor_.digits[3] = 3;  // 8 + 192 = 200
    // Three of four readings are not yet a code, so nothing may be published before the next tick.
    tick(3);
    EXPECT_EQ(published_->seen.size(), 1u);
    tick(1);
    EXPECT_EQ(published_->seen.values().back(), "355=9");
}

TEST_F(RecognitionTest, WithoutSelectOutputsTheCodeIsOneReading) {
    startDetection({{3, 30}}, false);
    sensor_.plain = 3;
    tick(4);
    // The sensor answers 3 to every read. Put together as four digits that would be 3 + 12 + 48 +
    // 192 = 255, so a code of 3 shows that the reading is taken as it is.
    EXPECT_EQ(detection_->getFootCode(), 3);
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"355=30"}));
}

TEST_F(RecognitionTest, LoweringTheFootStopsTheReadingAndRaisingRestartsIt) {
    // Code 5 is made of the digits 1 and 1 under 00 and 01: 1 + 4 = 5.
    startDetection({{5, 1}});
    // Stops in the middle of a code, with two of the four readings taken.
    tick(2);
    EXPECT_EQ(state(), Detection::Get01);
    publish(54, PARI::CVariant(false));
    EXPECT_EQ(state(), Detection::DriveStopped);
    EXPECT_EQ(cd_.level, 0u);
    EXPECT_EQ(led_.level, 0u);
    const size_t reads = sensor_.readAt.size();
    // Five ticks are more than a whole round, so an unchanged count means that the reading has
    // stopped and is not just between two steps.
    tick(5);
    EXPECT_EQ(sensor_.readAt.size(), reads);
    // Lowered with the drive running, special feet are not taken (nor remembered).
    driveState(1);
    EXPECT_EQ(state(), Detection::DriveRunning);
    publish(372, PARI::CVariant(true));
    publish(248, PARI::CVariant(true));
    driveState(0);
    EXPECT_EQ(state(), Detection::DriveStopped);
    // Raising the foot leads to Init and not to DQP or StartLMS, which shows that the parameters
    // sent while the drive was running left no state behind.
    publish(54, PARI::CVariant(true));
    EXPECT_EQ(state(), Detection::Init);
    sensor_.digits[0] = 1;
    sensor_.digits[1] = 1;
    // The two readings taken before the foot was lowered do not count. If they did, a code would
    // be complete within these three ticks.
    tick(3);
    // The regulator foot's parameter still asks to reset the recognised flag.
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"request 369=0"}));
    tick(1);
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"request 369=0", "355=1"}));
}

TEST_F(RecognitionTest, TheStitchRegulatorFootIsRecognisedByItsParameter) {
    startDetection({{257, 4}, {0, 2}});
    tick(1);
    publish(248, PARI::CVariant(true));
    EXPECT_EQ(state(), Detection::DQP);
    EXPECT_EQ(detection_->getFootCode(), 257);
    // The foot's id is published first, then the request to reset the recognised flag.
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"355=4", "request 369=0"}));
    // The sensor would deliver code 0, which has a row and would publish "355=2". The unchanged
    // log shows that this state does not read the optic.
    tick(8);
    EXPECT_EQ(published_->seen.size(), 2u);
    publish(248, PARI::CVariant(false));
    EXPECT_EQ(state(), Detection::Init);
    // Removed while the foot is down: back to the lowered foot.
    publish(248, PARI::CVariant(true));
    publish(54, PARI::CVariant(false));
    // The special foot stays recognised when the foot is lowered; only its removal then leads to
    // DriveStopped.
    EXPECT_EQ(state(), Detection::DQP);
    publish(248, PARI::CVariant(false));
    EXPECT_EQ(state(), Detection::DriveStopped);
}

TEST_F(RecognitionTest, TheLengthMeasuringFootShowsByAChangeOfTheSensor) {
    startDetection({{256, 12}, {2, 20}});
    sensor_.plain = 1;
    // The recommendation before the requirement is dropped.
    publish(217, PARI::CVariant("3A"));
    publish(372, PARI::CVariant(true));
    EXPECT_EQ(state(), Detection::StartLMS);
    // Only a "3A" that comes after 372 was set starts the polling. The one sent before it left the
    // state at StartLMS.
    publish(217, PARI::CVariant("1"));
    publish(217, PARI::CVariant("3A"));
    EXPECT_EQ(state(), Detection::Polling);
    tick(2);  // the first tick takes the reference only
    EXPECT_EQ(state(), Detection::Polling);
    // The reference was 1, so a reading of 2 is the change that identifies the foot. Its code 256
    // has the id 12.
    sensor_.plain = 2;
    tick(1);
    EXPECT_EQ(state(), Detection::IsLMS);
    EXPECT_EQ(published_->seen.values(), (std::vector<std::string>{"355=12"}));
    // A change request for the recognised flag leaves it and publishes the plain value's id.
    const PARI::CVariant no(false);
    request(369, &no);
    EXPECT_EQ(state(), Detection::Polling);
    // Only the last entry is compared, because the log also holds the request that the test has
    // just sent.
    EXPECT_EQ(published_->seen.values().back(), "355=20");
    // The plain reading is the code itself. As four digits a steady 2 would give 2 + 8 + 32 + 128
    // = 170, which has no row.
    EXPECT_EQ(detection_->getFootCode(), 2);
    publish(372, PARI::CVariant(false));
    EXPECT_EQ(state(), Detection::Init);
}

TEST_F(RecognitionTest, ResolveFailsWithoutTheSensorAndTheReadPeriodStays) {
    bool resolved = true;
    on([&] {
        detection_ = std::make_unique<Detection>();
        resolved = detection_->resolveRelations();
    });
    EXPECT_FALSE(resolved);
    // The unresolved detection is destroyed on its own thread before a second one is made there.
    on([&] { detection_.reset(); });
    registerPoints(true);
    persistence_.texts["PFRKelto2_CPresserFootIdDetection"] = detectionConfig(50, {{0, 1}});
    on([&] {
        detection_ = std::make_unique<Detection>();
        resolved = detection_->resolveRelations();
        detection_->readConfiguration(&persistence_);
        detection_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
    });
    EXPECT_TRUE(resolved);
    EXPECT_EQ(detection_->getTimeoutMs(), 50);
    // With a configured timeout of 50 ms the first reading still comes after 10 ms: at 5 ms the
    // state is Init, at 10 ms it is Get00. The timeout therefore does not set the read period.
    threads_.advance(5);
    threads_.drain();
    EXPECT_EQ(state(), Detection::Init);
    threads_.advance(5);
    threads_.drain();
    EXPECT_EQ(state(), Detection::Get00);
}

TEST(RecognitionFactoryTest, MakesTheTwoRowClassesAndNothingElse) {
    // The caller owns what the factory creates, hence the unique_ptr. An unknown class name gives
    // a null pointer.
    std::unique_ptr<SERI::IComplexType> sensor(CPFRLocalFactory::instance().create("CSensor2Id"));
    EXPECT_NE(dynamic_cast<CSensor2Id*>(sensor.get()), nullptr);
    std::unique_ptr<SERI::IComplexType> family(CPFRLocalFactory::instance().create("CId2PresserFootFamily"));
    EXPECT_NE(dynamic_cast<CId2PresserFootFamily*>(family.get()), nullptr);
    EXPECT_EQ(CPFRLocalFactory::instance().create("CSomethingElse"), nullptr);
}

TEST(RecognitionManagerTest, NameAndPriority) {
    CPFRecognitionMGR manager;
    EXPECT_STREQ(manager.getName(), "PFRKelto2");
    // The fixture makes its pfr_ thread with this same name and priority.
    EXPECT_EQ(manager.getDefaultPriority(), 11u);
}

namespace {

// Builds a loader configuration from the three flags and the condition name. The optic ids are
// fixed: 1 is zigzag, 2 is darning, 3 is the family with the broken list, and any other id, such
// as 9, has no row.
std::string loaderConfig(bool loadOnOptic, bool remember, bool saveFoot, const std::string& condition) {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    std::string text = "<root><PFRKelto2_CPresserFootLoader ID=\"1\" VERSION=\"0\"><LoadOnOpticRecognized>" +
                       flag(loadOnOptic) + "</LoadOnOpticRecognized><RememberLastSelectedFoot>" + flag(remember) +
                       "</RememberLastSelectedFoot><SaveFoot>" + flag(saveFoot) + "</SaveFoot><WrongFamilyCondition>" +
                       condition + "</WrongFamilyCondition><Id2Family>";
    for (const auto& [id, family] : std::vector<std::pair<int, std::string>>{
             {1, "TQX_PFT_FAMILY_ZIGZAG"}, {2, "TQX_PFT_FAMILY_DARNING"}, {3, "TQX_PFT_FAMILY_BROKEN"}}) {
        text += "<Element v=\"CId2PresserFootFamily\"><Id>" + std::to_string(id) + "</Id><Family>" + family +
                "</Family></Element>";
    }
    return text + "</Id2Family></PFRKelto2_CPresserFootLoader></root>";
}

// Start answers and condition item changes share one log, so their relative order can be checked,
// as in "denied; item 67 violated".
class StartAnswers : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
                     public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver,
                     public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    void onMsgUMSImmediatelyBeforeStartOk(const UMSI::CMsgUMSImmediatelyBeforeStartOk&) override { seen.add("ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(const UMSI::CMsgUMSImmediatelyBeforeStartFailed&) override {
        seen.add("denied");
    }
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& m) override {
        seen.add("item " + std::to_string(m.getConditionItem()) + (m.getFulFilled() ? " fulfilled" : " violated"));
    }
    msgitest::Log<std::string> seen;
};

class LoaderTest : public RecognitionTest {
protected:
    // The sets are incomplete on purpose, so the tests can see where a value comes from. The
    // zigzag family has no 352 and the foot 3A no 351; both then come from the default set as 0.
    void SetUp() override {
        RecognitionTest::SetUp();
        store_.add("TQX_PFT_0_DEFAULT", 351, PARI::CVariant(0.0f));
        store_.add("TQX_PFT_0_DEFAULT", 352, PARI::CVariant(int32_t{0}));
        store_.add("TQX_PFT_FAMILY_ZIGZAG", 351, PARI::CVariant(9.0f));
        store_.add("TQX_PFT_FAMILY_ZIGZAG", 368, PARI::CVariant(std::vector<std::string>{"Zigzag", "BlindHem"}));
        store_.add("TQX_PFT_FAMILY_DARNING", 368, PARI::CVariant(std::vector<std::string>{"3A"}));
        // A number where a list of names is expected, for the test of the broken list.
        store_.add("TQX_PFT_FAMILY_BROKEN", 368, PARI::CVariant(int32_t{5}));
        store_.add("TQX_PFT_Zigzag", 351, PARI::CVariant(9.0f));
        store_.add("TQX_PFT_Zigzag", 352, PARI::CVariant(int32_t{1200}));
        store_.add("TQX_PFT_3A", 352, PARI::CVariant(int32_t{800}));
        store_.add("TQX_PFT_3A", 353, PARI::CVariant(true));
        store_.add("PFR", 50, PARI::CVariant(""));
    }
    // The receivers are removed on host_, where they were made, before the base class takes down
    // the rest.
    void TearDown() override {
        threads_.runOn(host_, [&] { answers_.reset(); });
        threads_.drain();
        RecognitionTest::TearDown();
    }
    void startLoader(bool loadOnOptic, bool remember, bool saveFoot, const std::string& condition = "") {
        startLoader(loaderConfig(loadOnOptic, remember, saveFoot, condition));
    }
    // Takes a complete configuration text, so the shipped one can be used as well. It does not
    // call start(), which the tests of the start check do themselves when they need it.
    void startLoader(const std::string& configuration) {
        persistence_.texts["PFRKelto2_CPresserFootLoader"] = configuration;
        bool resolved = false, read = false;
        on([&] {
            loader_ = std::make_unique<CPresserFootLoader>();
            resolved = loader_->resolveRelations();
            read = loader_->readConfiguration(&persistence_);
            loader_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
        });
        ASSERT_TRUE(resolved);
        ASSERT_TRUE(read);
        threads_.runOn(host_, [&] { answers_ = std::make_unique<StartAnswers>(); });
    }
    // Asks once for permission to start and returns just the answers to this question, joined by
    // "; ". No answer at all gives an empty text.
    std::string askStart() {
        const size_t before = answers_->seen.size();
        threads_.runOn(host_, [&] {
            UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender sender;
            sender.send();
        });
        threads_.drain();
        std::string text;
        const std::vector<std::string> all = answers_->seen.values();
        for (size_t i = before; i < all.size(); ++i) text += (text.empty() ? "" : "; ") + all[i];
        return text;
    }
    std::unique_ptr<StartAnswers> answers_;
};

}  // namespace

TEST_F(LoaderTest, TheStoredFootIsLoadedFirstAndCompletedByTheDefaults) {
    startLoader(false, false, true);
    publish(50, PARI::CVariant("3A"));
    const size_t from = published_->seen.size();
    testsupport::TraceCapture capture;
    // The expected message needs the info level, so the threshold is changed for this one publish
    // and reset right after it.
    PFRKelto2::trace.source().setThreshold(TCSI::TL_INFO);
    publish(355, PARI::CVariant(int32_t{2}));
    PFRKelto2::trace.source().resetThreshold();
    // The first entry is the test's own message. 351 comes from the defaults because the foot 3A
    // has none, 352=800 is the foot's own value, and the names begin with the recognised darning
    // family, followed by the other feet.
    EXPECT_EQ(published_->since(from),
              (std::vector<std::string>{"355=2", "351=0.000000e+000", "352=800", "369=1", "368=3A,Zigzag,BlindHem"}));
    EXPECT_TRUE(capture.contains("Parameter TQX_PRESSER_FOOT_THREADING_ALLOWED not in Default Parameterset"))
        << capture.text();
    EXPECT_TRUE(loader_->isFootLoaded());
    // With a foot of its own loaded, a new optic id only publishes the names again.
    const size_t second = published_->seen.size();
    // The order of the names follows the new family: zigzag's two feet now come before 3A, while
    // 351, 352 and 369 are not sent again.
    publish(355, PARI::CVariant(int32_t{1}));
    EXPECT_EQ(published_->since(second), (std::vector<std::string>{"355=1", "368=Zigzag,BlindHem,3A"}));
}

TEST_F(LoaderTest, WithoutSavedFootTheFamilyDefaultsArePublished) {
    startLoader(false, false, false);
    publish(50, PARI::CVariant("3A"));
    const size_t from = published_->seen.size();
    publish(355, PARI::CVariant(int32_t{1}));
    // 351 is the family's own value and 352 comes from the defaults. The names go out twice: first
    // as they stand in the family's set, then as the full list with the feet of the other families
    // added.
    EXPECT_EQ(published_->since(from),
              (std::vector<std::string>{"355=1", "351=9.000000e+000", "352=0", "368=Zigzag,BlindHem", "369=0",
                                        "368=Zigzag,BlindHem,3A"}));
    EXPECT_FALSE(loader_->isFootLoaded());
    // Choosing a foot publishes its set and asks for it as the current foot.
    const size_t chosen = published_->seen.size();
    const PARI::CVariant zigzag("Zigzag");
    // The request for 350 does not show in the log, because Published is not subscribed to it.
    request(350, &zigzag);
    // The group applies the request and announces the name; with no foot name in use
    // published yet, the loader selects the announced foot.
    EXPECT_EQ(published_->since(chosen),
              (std::vector<std::string>{"351=9.000000e+000", "352=1200", "369=1", "request 50=Zigzag",
                                        "368=Zigzag,BlindHem,3A", "351=9.000000e+000", "352=1200", "369=1"}));
    EXPECT_TRUE(loader_->isFootLoaded());
    // A foot whose set does not exist changes nothing published.
    const size_t missing = published_->seen.size();
    const PARI::CVariant unknown("Walking");
    // The store has no set for this name, so the load fails. The published values stay, but the
    // foot chosen before no longer counts as loaded.
    request(350, &unknown);
    EXPECT_EQ(published_->seen.size(), missing);
    EXPECT_FALSE(loader_->isFootLoaded());
    // Resetting the recognised flag returns to the family and clears the current foot.
    const PARI::CVariant no(false);
    request(369, &no);
    // The first entry is the test's own request. The family's values follow as after the
    // recognition, and "request 50=-" carries no value, which clears the current foot.
    EXPECT_EQ(published_->since(missing),
              (std::vector<std::string>{"request 369=0", "351=9.000000e+000", "352=0", "368=Zigzag,BlindHem", "369=0",
                                        "request 50=-", "368=Zigzag,BlindHem,3A"}));
}

TEST_F(LoaderTest, OnlyTheRecognisedFamilyListsItsFeetAndABrokenListCountsAsNone) {
    // With the first flag set, the list ends with the feet of the recognised family alone:
    // "368=3A" instead of "368=3A,Zigzag,BlindHem".
    startLoader(true, false, false);
    const size_t from = published_->seen.size();
    publish(355, PARI::CVariant(int32_t{2}));
    EXPECT_EQ(published_->since(from).back(), "368=3A");
    testsupport::TraceCapture capture;
    publish(355, PARI::CVariant(int32_t{3}));
    EXPECT_EQ(published_->seen.values().back(), "368=");
    EXPECT_TRUE(capture.contains("TQX_PRESSER_FOOT_POSSIBLE_NAMES of TQX_PFT_FAMILY_BROKEN is not a list of texts"))
        << capture.text();
    // An id without a row: nothing is loaded, no family lists names.
    publish(355, PARI::CVariant(int32_t{9}));
    EXPECT_EQ(loader_->getCurrentFamily(), nullptr);
    EXPECT_EQ(published_->seen.values().back(), "368=");
}

TEST_F(LoaderTest, TheStartIsDeniedOnlyForAFootOutsideTheFamilyWhileTheItemIsObserved) {
    startLoader(false, false, false, "AttachSewPresserFoot");
    const int32_t item = loader_->getConditionItem();
    ASSERT_NE(item, 0);
    publish(355, PARI::CVariant(int32_t{1}));
    // 3A belongs to the darning family, while optic id 1 stands for zigzag, so this foot does not
    // fit.
    publish(350, PARI::CVariant("3A"));
    EXPECT_EQ(askStart(), "ok");  // not started yet
    on([&] { loader_->start(); });
    EXPECT_EQ(askStart(), "ok");  // the item is not observed
    // The observation is set through a static call and outlives the loader, so the test switches
    // it off again at its end.
    CCVI::CMsgCCVConditionItemStateChanged::observeItem(item, true);
    // The start is refused first, and the change of the item is reported after that.
    const std::string violated = "denied; item " + std::to_string(item) + " violated";
    EXPECT_EQ(askStart(), violated);
    publish(372, PARI::CVariant(true));
    EXPECT_EQ(askStart(), "ok");  // the length measurement needs the foot
    publish(372, PARI::CVariant(false));
    EXPECT_EQ(askStart(), "denied");  // the item's state is unchanged, so not sent again
    publish(350, PARI::CVariant("BlindHem"));
    // The start is allowed again, and no "fulfilled" message comes with the answer.
    EXPECT_EQ(askStart(), "ok");
    CCVI::CMsgCCVConditionItemStateChanged::observeItem(item, false);
}

// The shipped configuration: the loader's condition item is one of the sewing
// start set, so while the sewing controller has that set checked a foot outside
// the recognised family is refused.
TEST_F(LoaderTest, WhileTheShippedSewingSetIsCheckedAFootOutsideTheFamilyIsRefused) {
    const std::string sets = testsupport::authoredText("CCV_ConditionSets1.xml");
    const std::string loader = testsupport::authoredText("PFRKelto2_CPresserFootLoader1.xml");
    ASSERT_FALSE(sets.empty());
    ASSERT_FALSE(loader.empty());
    // Kept as a text, so SetStore reads it into the asking object as XML and does not treat it as
    // a parameter set.
    store_.texts["CCV_ConditionSets"] = sets;
    OMThread* ccv = threads_.thread("CCV", 20);
    std::unique_ptr<CCV::CCCVMGR> checks;
    bool read = false;
    // The condition manager is made, configured and later destroyed on its own thread, and its
    // subsystem is created before the configuration is read.
    threads_.runOn(ccv, [&] {
        checks = std::make_unique<CCV::CCCVMGR>();
        checks->doCreateSubSystem();
        read = checks->doReadConfiguration();
    });
    threads_.drain();
    ASSERT_TRUE(read);
    // The shipped loader reads the zigzag foot's own set at its optic id.
    store_.add("TQX_PFT_Zigzag", 368, PARI::CVariant(std::vector<std::string>{"Zigzag", "BlindHem"}));
    startLoader(loader);
    const int32_t item = loader_->getConditionItem();
    EXPECT_EQ(item, 67);  // "SelectedPresserfootFitsToOptic"
    on([&] { loader_->start(); });
    publish(355, PARI::CVariant(int32_t{1}));  // the zigzag foot
    publish(350, PARI::CVariant("3A"));        // a darning foot
    EXPECT_EQ(askStart(), "ok");               // no set observes the item

    // Starts the check of the set as the sewing controller would. The foot and the optic id stay
    // as they were, so the changed answer below is due to the observation alone.
    threads_.runOn(host_, [] {
        CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender().send("SWC_SewingMode",
                                                                                                false);
    });
    threads_.drain();
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isItemObserved(item));
    EXPECT_EQ(askStart(), "denied; item 67 violated");
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(item));
    publish(350, PARI::CVariant("BlindHem"));  // of the family
    EXPECT_EQ(askStart(), "ok");

    // Ignoring the set ends the observation of its items, so no observed item is left for the
    // tests that follow.
    threads_.runOn(host_,
                   [] { CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender().send("SWC_SewingMode"); });
    threads_.drain();
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isItemObserved(item));
    // The manager must go here, on its own thread. Left to the end of the test body, it would be
    // destroyed on the test's thread.
    threads_.runOn(ccv, [&] { checks.reset(); });
    threads_.drain();
}

}  // namespace pfrkelto2_tests
