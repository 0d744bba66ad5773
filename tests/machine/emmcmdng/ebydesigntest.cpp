// The machine-side design on the embroidery manager's thread: its stitch list,
// layer settings and remaining times, the drive-speed planning, and the
// authored configuration it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../base/cmdi/cmditestsupport.h"
#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/cmsgebytriggerthreadtensionstrategy.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/cdrivespeeditem.h"
#include "emmcmd/cspeedstitchlength.h"
#include "emmcmd/iadjustthreadtension.h"
#include "emmcmd/idrivespeedstrategy.h"
#include "emmcmdng/ccalculatethreadtension.h"
#include "emmcmdng/cebydesignng.h"
#include "emmcmdng/cmodulecmdmgrng.h"
#include "exmi/iexception.h"
#include "exmi/iexmmgr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/istreamer.h"
#include "support/nullsystem.h"
#include "support/plainhoop.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"
#include "umsi/iwindowdata.h"

namespace emmcmdng_tests {

using EMMCmd::CDriveSpeedItem;
using EMMCmdNG::CEbyDesignNG;

namespace {

// Records each reported exception as "type/severity text", for example "23/1 No valid embroidery
// design data found.", so that tests can compare whole lines. Apart from getDefaultPriority(), the
// other overrides do nothing or return a fixed answer.
class DnExceptions : public EXMI::IExmMGR {
public:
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
        // Holds a reference while type, severity and text are read; the matching release() must
        // stay behind the last use of the exception.
        exception->addRef();
        std::lock_guard<std::mutex> guard(mutex);
        texts.push_back(std::to_string(exception->getType()) + "/" + std::to_string(exception->getSeverity()) + " " +
                        exception->getText());
        exception->release();
    }
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void unregisterFatalErrorListener() override {}
    // Hands over the recorded lines and leaves the list empty, so each call returns only what came
    // in since the call before. Tests also call it just to discard earlier entries.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(mutex);
        return std::exchange(texts, {});
    }

    // Exceptions can be reported on one of the fixture's threads while the test body calls take(),
    // so both sides lock before touching texts.
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The authored move-enable windows.
class DnWindows : public UMSI::IWindowData {
public:
    // Only the default fabric's window is known. Any other name returns false and leaves start and
    // stop as the caller set them, so a caller must check the result before using them.
    bool getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) override {
        if (name != "EMM_MoveEnabledDefaultFabric") return false;
        start = 96;
        stop = 52;
        return true;
    }
    int16_t getWindowSize(const std::string& name) override {
        // The size for an unknown name is -1, which cannot be mistaken for a real window size.
        return name == "EMM_MoveEnabledDefaultFabric" ? 101 : -1;
    }
};

// A hoop of 1200 x 1200 (centre X 600); positions from 0 to 1300 lie inside.
class DnHoop : public testsupport::PlainHoop {
public:
    bool isPositionInHoop(int32_t, int32_t x, int32_t y) override { return isPositionInAttachedHoop(x, y); }
    // Both limits are inclusive: 1300 is still inside and 1305 is outside, which ItemSpeeds relies
    // on. The other two checks forward here, so all three agree and the hoop type passed to
    // isPositionInHoop() has no influence.
    bool isPositionInAttachedHoop(int32_t x, int32_t y) override { return x >= 0 && x <= 1300 && y >= 0 && y <= 1300; }
    bool isPositionInBaseHoop(int32_t x, int32_t y) override { return isPositionInAttachedHoop(x, y); }
    int32_t getHoopCentreX() override { return 600; }
    int32_t getHoopCentreY() override { return 600; }
    int32_t getHoopCentreX2() override { return 600; }
    int32_t getHoopCentreY2() override { return 600; }
};

// Change requests of some ids as "id=value", as their owners get them.
class DnRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribes in the constructor, so the object has to be created on the thread that is to own
    // the subscriptions; SetUp() does this on "Scripts" and TearDown() destroys it there as well.
    explicit DnRequests(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        std::ostringstream text;
        // Going through asDouble() and a default stream gives one plain notation for all value
        // types: a boolean true becomes "394=1" and a float 4.0 becomes "300=4".
        text << parameter->getId() << "=" << parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
        std::lock_guard<std::mutex> guard(mutex_);
        seen_.push_back(text.str());
    }
    // Empties the record under the lock, so a test sees just the requests since its last call, in
    // order of arrival.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        return std::exchange(seen_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

// Published while it lives, so that the stand-in managers can be published.
using DnSystem = testsupport::NullSystemMGR;

// Counts how a confirmation token was answered. The token keeps a pointer to this object, so it
// must outlive the operation that confirms. The counters have no lock and are read only after the
// threads have drained.
struct DnOutcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// A range of stitch indexes with both ends included, plus the layer type. The type is the value
// that appears as parameter 567 once the layer is entered.
struct DnLayer {
    int32_t first;
    int32_t last;
    int32_t type;
};

// A stitch list from {x, y, code} records and layer ranges.
MMU::CRcPtr<EBYI::CEbyStitches> dnList(const std::vector<std::array<int, 3>>& stitches,
                                       const std::vector<DnLayer>& layers) {
    MMU::CRcPtr<EBYI::CEbyStitches> list(new EBYI::CEbyStitches(static_cast<uint32_t>(stitches.size())));
    for (std::size_t i = 0; i < stitches.size(); ++i) {
        // A stitch outside every range keeps layer 0, and where ranges overlap the later one wins.
        // The list is built without complaint in both cases, which is what lets the tests make
        // invalid lists.
        int32_t layer = 0;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            if (static_cast<int32_t>(i) >= layers[l].first && static_cast<int32_t>(i) <= layers[l].last) {
                layer = static_cast<int32_t>(l);
            }
        }
        // Moves are narrowed to int8_t, so a single stitch can carry -128 to 127 units (0.1 mm
        // each), 12.7 mm at most in the positive direction.
        list->addStitch(EBYI::CEbyStitches::CStitch(static_cast<int8_t>(stitches[i][0]),
                                                    static_cast<int8_t>(stitches[i][1]),
                                                    static_cast<uint8_t>(stitches[i][2]), layer));
    }
    // Ranges are copied as given and not checked against the number of stitches; the case "a layer
    // beyond the list" passes 0 to 5 for two stitches.
    for (const DnLayer& range : layers) {
        EBYI::CEbyStitches::CLayer layer;
        layer.firstStitch = range.first;
        layer.lastStitch = range.last;
        layer.layerType = range.type;
        list->addLayer(layer);
    }
    return list;
}

// n normal stitches of (10, 0) and the end-of-design stitch, one standard layer.
MMU::CRcPtr<EBYI::CEbyStitches> dnRun(int n, int dx = 10, int dy = 0) {
    // The list has n + 1 entries, because the end stitch sits at index n and belongs to the layer
    // 0 to n. dnRun(3) therefore counts 4 stitches.
    std::vector<std::array<int, 3>> stitches(static_cast<std::size_t>(n), {dx, dy, 0});
    stitches.push_back({0, 0, 3});
    return dnList(stitches, {{0, n, 0}});
}

// Runs a real design on the thread "EBY" and drives it with messages sent from "Scripts". The
// helpers drain the threads before they return, so a test can check results directly after each
// call. makeDesign() must come before anything that uses design_.
class EbyDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store and the exception manager have to be in place before a design is made, since
        // reading the configuration loads records from the store.
        PLAI::IPersistenceMGR::setInstance(&store_);
        EXMI::IExmMGR::registerInstance(&exceptions_);
        eby_ = threads_.thread("EBY");
        script_ = threads_.thread("Scripts");
        threads_.runOn(script_, [&] {
            requests_ = std::make_unique<DnRequests>(std::initializer_list<int32_t>{394, 587, 300});
        });
        // Both parameters are published before the design exists, so makeDesign() starts from a
        // known mode and thread type.
        publish(483, new PARI::CVariant(false));  // normal mode: layer factor 1.5, "Kroete"
        publish(574, new PARI::CVariant(0));      // standard thread: "KroeteMitStdFaden"
    }
    void TearDown() override {
        // The design and the request recorder are destroyed on the threads that created them, and
        // before the global instances are cleared, so that their destructors still find those
        // instances.
        threads_.runOn(eby_, [&] { design_.reset(); });
        threads_.runOn(script_, [&] { requests_.reset(); });
        // Done for every test, including those that never called planningScene(), so that no
        // pointer to this fixture's hoop is left for the next test.
        EBYI::IEbyHoop::clearInstanceForTest();
        EXMI::IExmMGR::clearInstance();
        PLAI::IPersistenceMGR::clearInstance();
    }
    // Made and configured from the authored records on "EBY".
    bool makeDesign() {
        bool read = false;
        threads_.runOn(eby_, [&] {
            // On a second call the new design is constructed before the assignment deletes the old
            // one, so two designs exist for a moment.
            design_ = std::make_unique<CEbyDesignNG>(eby_);
            read = design_->doReadConfiguration();
        });
        threads_.drain();
        return read;
    }
    // Runs the function on the design's own thread and then lets all messages it caused be
    // handled. The caller's locals may be captured by reference, because the call returns only
    // after the function has finished.
    void onEby(const std::function<void(CEbyDesignNG&)>& fn) {
        threads_.runOn(eby_, [&] { fn(*design_); });
        threads_.drain();
    }
    // The minimum and maximum are needed only where the range gives the value its meaning, such as
    // 50 within 0 to 100 for parameter 156.
    void publish(int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
        threads_.runOn(script_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
        });
        threads_.drain();
    }
    bool published(int32_t id) { return !PARI::CMsgPARParameterChanged::getCurrentParameter(id).isNull(); }
    // Expects that the parameter has been published already; ask published() first where that is
    // open.
    double value(int32_t id) {
        return PARI::CMsgPARParameterChanged::getCurrentParameter(id)
            ->getValue(PARI::CParameter::TEMP, true)
            ->asDouble();
    }
    // The design works on this very list and not on a copy: the layer times it calculates appear
    // in the caller's pointer, and times the test writes into the list later are used by the
    // design.
    void stitchData(const MMU::CRcPtr<EBYI::CEbyStitches>& list) {
        threads_.runOn(script_, [&] {
            EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender sender;
            sender.send(list);
        });
        threads_.drain();
    }
    void moveHoop(int32_t x, int32_t y, uint32_t index) {
        threads_.runOn(script_, [&] {
            EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender sender;
            sender.send(x, y, index);
        });
        threads_.drain();
    }
    // Sets the position that planning starts from. With 100, 100 a first stitch of (10, 0) ends at
    // 110, 100.
    void hoopStatus(int32_t type, int32_t x, int32_t y) {
        threads_.runOn(script_, [&] {
            EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender sender;
            sender.send(type, 0, x, y, true, true);
        });
        threads_.drain();
    }
    // Planning set-up: the hoop, its last status and the default fabric's window.
    void planningScene(int32_t hoopType = 1, int32_t x = 100, int32_t y = 100) {
        // The hoop is installed before the status message, so a receiver of that status already
        // finds it.
        EBYI::IEbyHoop::setInstance(&hoop_);
        hoopStatus(hoopType, x, y);
        publish(104, new PARI::CVariant(0.0F));
        publish(131, new PARI::CVariant(4.0F));
        publish(557, new PARI::CVariant(0));
    }

public:
    // The fields of a planned item that the tests compare. It is public because the stream
    // operator outside the fixture has to name it, and the defaulted comparison lets whole vectors
    // be checked at once.
    struct Planned {
        int32_t stopReason;
        int32_t stitchIndex;
        int32_t moveX;
        int32_t moveY;
        int32_t positionX;
        int32_t positionY;
        bool operator==(const Planned&) const = default;
    };

protected:
    // Copies the values out, because the item pointers hold only until the design clears or
    // advances its plan. It reads without switching threads, so call it after onEby() has
    // returned.
    std::vector<Planned> planned() {
        std::vector<Planned> result;
        for (const CDriveSpeedItem* item : design_->getDriveSpeedItems()) {
            result.push_back(
                {item->stopReason, item->stitchIndex, item->moveX, item->moveY, item->positionX, item->positionY});
        }
        return result;
    }

    // Declared first and therefore destroyed last, after the threads and the design. Members
    // further down may depend on those above, so the order of declaration matters.
    DnSystem system_;
    cmditest::Threads threads_;
    OMThread* eby_ = nullptr;
    OMThread* script_ = nullptr;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    DnExceptions exceptions_;
    DnHoop hoop_;
    DnWindows windows_;
    std::unique_ptr<DnRequests> requests_;
    std::unique_ptr<CEbyDesignNG> design_;
};

// ---- configuration

TEST_F(EbyDesignTest, AuthoredConfigurationLoadsCompletely) {
    // The capture has to exist before makeDesign(), or the traces of the read would be missed.
    // "provides no" is the wording traced for a value absent from a record.
    testsupport::TraceCapture capture;
    ASSERT_TRUE(makeDesign()) << capture.text();
    EXPECT_FALSE(capture.contains("provides no")) << capture.text();
    EXPECT_FALSE(capture.contains("Error")) << capture.text();
    EXPECT_EQ(design_->maxSpeedUpperLimit, 800);
    EXPECT_EQ(design_->maxSpeedLowerLimitDraftMode, 800);
    EXPECT_EQ(design_->rampSwitchPosX, 1600);
    EXPECT_EQ(design_->getSpeedStitchLength().getPointCount(), 128u);
    EXPECT_EQ(design_->getFastRampStrategy()->getConfig().maxMoveFrequence, 40000);
    EXPECT_EQ(design_->getExtSlowRampStrategy()->getConfig().reserveTime, 4);
    auto* calc = dynamic_cast<EMMCmdNG::CCalculateThreadTension*>(design_->getThreadTensionCalculator());
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->isOfsStrategyEnabled());
    ASSERT_NE(calc->getCurrentStrategy(), nullptr);
    EXPECT_EQ(calc->getCurrentStrategy()->getName(), "KroeteMitStdFaden");
    EXPECT_EQ(calc->getCurrentStrategy()->config().Z_MinAngle, 60);
    onEby([](CEbyDesignNG& d) {
        // The stitch time of the authored table: 1 mm is one turn at the speed limit, 12.7 mm one at 400 rpm.
        EXPECT_DOUBLE_EQ(d.getStitchTimeMs(10, 0), 60.0);
        // 78 x 360 / 187.5 gives 149.76 ms, about 400.6 turns a minute. The negative X shows that
        // direction does not shorten the time.
        EXPECT_DOUBLE_EQ(d.getStitchTimeMs(-127, 30), (75 + 3) * 360 / 187.5);
        EXPECT_TRUE(d.doResolveRelations());
    });
    // Every layer set loads.
    for (const char* name :
         {"EBY_LAYER_SET_CLEAR_SETTINGS", "EBY_LAYER_SET_STANDARD", "EBY_LAYER_SET_VANDREL", "EBY_LAYER_SET_BRUSHEX",
          "EBY_LAYER_SET_CRYSTAL", "EBY_LAYER_SET_LOOPING", "EBY_LAYER_SET_OSTRANE"}) {
        PARI::CParamSetPacker packer(name);
        // Parameter 495 must be in every set, since other tests take its publication as the sign
        // that a layer set was applied.
        EXPECT_TRUE(store_.loadObject(packer)) << name;
        EXPECT_FALSE(packer.getParameterConst(495).isNull()) << name;
    }
}

TEST_F(EbyDesignTest, MissingValuesAndAForeignCalculationAreTraced) {
    // Of the plain values only MaxSpeedUpperLimit is given, and CalculateThreadTension holds an
    // object of another class that loads correctly. The record so separates two cases: absent
    // values and a value of the wrong type.
    store_.texts["EMM_DriveSpeedConfig"] =
        "<root><EMM_DriveSpeedConfig ID=\"1\" VERSION=\"0\"><MaxSpeedUpperLimit>900</MaxSpeedUpperLimit>"
        "<EFSignalUtility "
        "v=\"EMM_EFSignalUtility\"><CorrectionFactor>0.5</CorrectionFactor><OffsetAngle>30</OffsetAngle>"
        "<EfStopAngleReduction>0</EfStopAngleReduction></EFSignalUtility>"
        "<DriveSpeedUtility v=\"EMM_DriveSpeedUtility\"><MaxAcceleration>30000</MaxAcceleration>"
        "<MaxAccelerationPerRotation>150</MaxAccelerationPerRotation><MaxDecceleration>30000</MaxDecceleration>"
        "<MaxDeccelerationPerRotation>150</MaxDeccelerationPerRotation></DriveSpeedUtility>"
        "<AdjustThreadTension v=\"EMM_AdjustThreadTension\"><MaxOfs>9</MaxOfs><ModifyOfsOnStart>1</ModifyOfsOnStart>"
        "<ModificationFactor>1.3</ModificationFactor><ModificationCount>3</ModificationCount></AdjustThreadTension>"
        "<CalculateThreadTension v=\"CPoint\"><X>1</X><Y>2</Y></CalculateThreadTension>"
        "</EMM_DriveSpeedConfig></root>";
    testsupport::TraceCapture capture;
    EXPECT_TRUE(makeDesign()) << capture.text();
    // The wrong class leaves the calculator null but does not fail the read, so users of the
    // calculator have to expect null.
    EXPECT_EQ(design_->getThreadTensionCalculator(), nullptr);
    EXPECT_TRUE(capture.contains("CalculateThreadTension of class CPoint is no thread-tension calculation"))
        << capture.text();
    EXPECT_EQ(design_->maxSpeedUpperLimit, 900);
    // An absent value reads as 0 and is traced; it does not keep a built-in default.
    EXPECT_EQ(design_->maxSpeedLowerLimit, 0);
    EXPECT_EQ(capture.count("EMM_DriveSpeedConfig provides no "), 5) << capture.text();
    EXPECT_TRUE(capture.contains("EMM_DriveSpeedConfig provides no RampSwitchPosXDraftMode: 0")) << capture.text();

    // A missing ramp configuration fails the read.
    store_.texts.clear();
    store_.texts["EMM_FastRampConfig"] = "<root><Nothing/></root>";
    // A ramp record without its expected element makes doReadConfiguration() return false, in
    // contrast to single missing values, which are only traced.
    EXPECT_FALSE(makeDesign());
}

TEST_F(EbyDesignTest, InitializeNeedsTheMachinePosition) {
    ASSERT_TRUE(makeDesign());
    DnOutcome outcome;
    onEby([&](CEbyDesignNG& d) { d.initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome))); });
    // The token is answered exactly once, with a failure. The tie-on stitches exist all the same,
    // so a failed initialization does not mean that the design is empty.
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_NE(design_->getTieOnStitches(), nullptr);
}

// ---- stitch list

TEST_F(EbyDesignTest, OnlyValidListsAreHeld) {
    ASSERT_TRUE(makeDesign());
    struct Case {
        const char* what;
        MMU::CRcPtr<EBYI::CEbyStitches> list;
        uint32_t count;
    };
    // Each rejected list breaks one rule: it must end with code 3, every stitch must lie in a
    // layer, no layer may reach past the last stitch, and it must not be empty. A count of 0 marks
    // rejection.
    const Case cases[] = {
        {"valid", dnRun(3), 4},
        {"no end-of-design stitch", dnList({{1, 1, 0}, {0, 0, 2}}, {{0, 1, 0}}), 0},
        {"a stitch in no layer", dnList({{1, 1, 0}, {1, 1, 0}, {0, 0, 3}}, {{1, 2, 0}}), 0},
        {"a layer beyond the list", dnList({{1, 1, 0}, {0, 0, 3}}, {{0, 5, 0}}), 0},
        {"empty", dnList({}, {}), 0},
    };
    for (const Case& c : cases) {
        // Forgets parameters published by the case before; otherwise published(495) could be true
        // because of an earlier rejected list.
        PARI::CMsgPARParameterChanged::channel().resetForTest();
        exceptions_.take();
        testsupport::TraceCapture capture;
        stitchData(c.list);
        onEby([&](CEbyDesignNG& d) { EXPECT_EQ(d.getStitchCount(), c.count) << c.what; });
        if (c.count == 0) {
            EXPECT_EQ(exceptions_.take(), std::vector<std::string>{"23/1 No valid embroidery design data found."})
                << c.what;
            // The clear-settings set is published.
            EXPECT_TRUE(published(495)) << c.what;
            // Asking for a stitch while no list is held returns 0 and reports one more exception.
            // The earlier take() emptied the record, so the size checked next belongs to this
            // access alone.
            onEby([&](CEbyDesignNG& d) { EXPECT_EQ(d.getStitchX(0), 0); });
            EXPECT_EQ(exceptions_.take().size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(exceptions_.take().empty());
            EXPECT_FALSE(published(495));
            onEby([&](CEbyDesignNG& d) {
                EXPECT_EQ(d.getStitchX(0), 10);
                // With a list held, an index past its end is milder: four stitches allow 0 to 3,
                // and index 4 returns 0 with a trace but no exception.
                EXPECT_EQ(d.getStitchY(4), 0);  // beyond the list
            });
            EXPECT_TRUE(capture.contains("index 4 exceeds stitch-count!!")) << capture.text();
        }
    }
}

TEST_F(EbyDesignTest, LayerSettingsApplyOncePerLayer) {
    ASSERT_TRUE(makeDesign());
    MMU::CRcPtr<EBYI::CEbyStitches> list =
        dnList({{1, 0, 0}, {1, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 3}}, {{0, 2, 0}, {3, 4, 7}});
    // Layer parameters are added before the list is sent. They follow the layer type's own set, so
    // a value given here has the last word.
    list->getLayer(1).parameters.addParameter(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(587, new PARI::CVariant(3))));
    stitchData(list);
    // Stitch 1 lies in layer 0, which has not been applied yet, so this move triggers its
    // settings.
    moveHoop(100, 200, 1);
    EXPECT_EQ(requests_->take(), std::vector<std::string>{"394=1"});
    EXPECT_EQ(value(567), 0);
    EXPECT_EQ(value(495), 0);  // the standard set
    moveHoop(300, 400, 2);     // the same layer: nothing again
    EXPECT_TRUE(requests_->take().empty());
    moveHoop(300, 400, 3);  // crystal: no tie-up stitches, then the layer's own parameters
    EXPECT_EQ(requests_->take(), (std::vector<std::string>{"394=0", "587=3"}));
    EXPECT_EQ(value(567), 7);
    EXPECT_EQ(value(586), 1);  // the crystal set
    ASSERT_NE(design_->getStartPosition(), nullptr);
    // The start record keeps the first move. The two later moves to 300, 400 change neither its
    // index nor its position; only a new stitch list removes it, as the end of the test shows.
    EXPECT_EQ(design_->getStartPosition()->StitchIndex, 1);
    EXPECT_EQ(design_->getStartPosition()->PositionX, 100);
    EXPECT_EQ(design_->getStartPosition()->PositionY, 200);
    stitchData(dnRun(2));
    EXPECT_EQ(design_->getStartPosition(), nullptr);
}

TEST_F(EbyDesignTest, LayerTimesAndTheDraftRatio) {
    ASSERT_TRUE(makeDesign());
    // Standard layer: 3 stitches and a trim of 60 ms each, the trim 10 ms more: 0.25 s + 10 s, x 1.5 = 15.
    // Painting layer: 10 x 3.6 + 25, a trim 500, a jump of 2 mm 67.2 ms: 0.628 s -> 1, no factor.
    MMU::CRcPtr<EBYI::CEbyStitches> list = dnList(
        {{10, 0, 0}, {10, 0, 0}, {-10, 0, 0}, {0, 0, 4}, {0, 0, 2}, {10, 0, 0}, {0, 0, 4}, {20, 0, 1}, {0, 0, 3}},
        {{0, 4, 0}, {5, 8, 5}});
    stitchData(list);
    // remainingTime covers the layer and all layers after it: 15 + 1 gives 16 for the first, while
    // the last one has only its own 1.
    auto times = [&] {
        return std::vector<int32_t>{list->getLayer(0).layerTime, list->getLayer(0).remainingTime,
                                    list->getLayer(1).layerTime, list->getLayer(1).remainingTime};
    };
    EXPECT_EQ(times(), (std::vector<int32_t>{15, 16, 1, 1}));
    // Changing the mode rescales the times in the held list without sending it again, and
    // switching back multiplies by the same 1.25: 12 becomes 15. The painting layer keeps its 1
    // both ways.
    publish(483, new PARI::CVariant(true));  // 15 / 1.25
    EXPECT_EQ(times(), (std::vector<int32_t>{12, 13, 1, 1}));
    publish(483, new PARI::CVariant(false));
    EXPECT_EQ(times(), (std::vector<int32_t>{15, 16, 1, 1}));
    publish(483, new PARI::CVariant(true));
    // Recalculating in draft mode must agree with rescaling: 1.5 / 1.25 is 1.2, so both routes end
    // at 12.
    stitchData(list);  // in draft mode the factor is 1.2: 10.25 x 1.2 = 12.3
    EXPECT_EQ(times(), (std::vector<int32_t>{12, 13, 1, 1}));
}

TEST_F(EbyDesignTest, RemainingMinutes) {
    ASSERT_TRUE(makeDesign());
    MMU::CRcPtr<EBYI::CEbyStitches> list =
        dnList({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 3}}, {{0, 4, 0}, {5, 6, 0}});
    stitchData(list);
    // Overwrites the calculated times with round figures after the design has taken the list. The
    // order matters, since receiving a list calculates them anew. 900 is 600 plus the 300 of the
    // following layer.
    list->getLayer(0).layerTime = 600;
    list->getLayer(0).remainingTime = 900;
    list->getLayer(1).layerTime = 300;
    list->getLayer(1).remainingTime = 300;
    auto minutes = [&] {
        std::pair<int32_t, int32_t> result;
        onEby([&](CEbyDesignNG& d) { result = {d.getLayerRemainingMinutes(), d.getTotalRemainingMinutes()}; });
        return result;
    };
    EXPECT_EQ(minutes(), std::make_pair(8, 13));  // no stitch index: stitch 0; 10 min x 4/5; 15 + 8 - 10
    publish(557, new PARI::CVariant(4));
    // The share left is (last - index) / stitches in the layer. At index 4 of 0 to 4 that is 0 /
    // 5, so only the second layer's 5 minutes remain in total.
    EXPECT_EQ(minutes(), std::make_pair(0, 5));  // the layer's last stitch
    publish(557, new PARI::CVariant(5));
    EXPECT_EQ(minutes(), std::make_pair(3, 3));  // 5 min x 1/2, rounded; 5 + 2.5 - 5
    publish(557, new PARI::CVariant(0));
    hoopStatus(4, 0, 0);                           // a hoop of the extended moves: x 1.55
    // The total is built from minutes that are already rounded: 1395 s is 23, 744 s is 12 and 930
    // s is 16, giving 19. The unrounded figures would give 20.
    EXPECT_EQ(minutes(), std::make_pair(12, 19));  // 930 s x 4/5; 23 + 12 - 16
    hoopStatus(1, 0, 0);
    publish(156, new PARI::CVariant(50), new PARI::CVariant(0), new PARI::CVariant(100));  // half speed: x 1000 / 550
    // 600 s becomes 1091 s, or 18 min, and 4/5 of it is 15 min; 900 s becomes 1636 s, or 27 min.
    // The total is 27 + 15 - 18 = 24.
    EXPECT_EQ(minutes(), std::make_pair(15, 24));
    publish(557, new PARI::CVariant(9));
    // Index 9 lies past the seven stitches, and both times drop to 0 instead of going negative.
    EXPECT_EQ(minutes(), std::make_pair(0, 0));
}

// ---- planning

std::ostream& operator<<(std::ostream& os, const EbyDesignTest::Planned& p) {
    // Lets a failed comparison print readable items. It has to stay in the same namespace as the
    // fixture, so that the test library finds it by argument lookup.
    return os << "{" << p.stopReason << ", " << p.stitchIndex << ", " << p.moveX << ", " << p.moveY << ", "
              << p.positionX << ", " << p.positionY << "}";
}

TEST_F(EbyDesignTest, JumpRunsEndsAndTheReturnToTheStart) {
    ASSERT_TRUE(makeDesign());
    planningScene();
    // Stitch codes turn into stop reasons when planned: 0 becomes 3, a jump (1) becomes 7 and the
    // end (3) becomes 1. The merged move adds 20 + 30 + 10 in X and carries index 3, that of the
    // stitch closing the run.
    stitchData(dnList({{10, 0, 0}, {20, 0, 1}, {30, 0, 1}, {10, 10, 0}, {0, 0, 3}}, {{0, 4, 0}}));
    onEby([](CEbyDesignNG& d) { d.loadDriveSpeedItems(); });
    // The jumps and the stitch after them are one move; after the end the hoop returns to stitch 0
    // at (0, 0) (no start record) and the design is planned again.
    const std::vector<Planned> expected = {
        {3, 0, 10, 0, 110, 100}, {7, 3, 60, 10, 170, 110}, {1, 4, 0, 0, 170, 110}, {7, 0, 0, 0, 0, 0},
        {3, 0, 10, 0, 10, 0},    {7, 3, 60, 10, 70, 10},   {1, 4, 0, 0, 70, 10},   {7, 0, 0, 0, 0, 0},
        {3, 0, 10, 0, 10, 0},    {7, 3, 60, 10, 70, 10},
    };
    EXPECT_EQ(planned(), expected);

    // In a looping layer every jump is a move of its own.
    onEby([](CEbyDesignNG& d) { d.clearDriveSpeedItems(); });
    // Sets the current layer type by hand; the layer in the list is still of type 0, so planning
    // follows the published parameter.
    publish(567, new PARI::CVariant(20));
    onEby([](CEbyDesignNG& d) { d.loadDriveSpeedItems(); });
    const std::vector<Planned> looping = {
        {3, 0, 10, 0, 110, 100}, {7, 1, 20, 0, 130, 100}, {7, 2, 30, 0, 160, 100}, {3, 3, 10, 10, 170, 110}};
    const std::vector<Planned> all = planned();
    // Guards the copy of the first four items below, which would run past the end of a shorter
    // plan.
    ASSERT_GE(all.size(), 4u);
    const std::vector<Planned> head(all.begin(), all.begin() + 4);
    EXPECT_EQ(head, looping);
}

TEST_F(EbyDesignTest, TrimsRightBeforeALayerEndDoNotStop) {
    ASSERT_TRUE(makeDesign());
    planningScene();
    for (int code : {4, 5}) {
        // The same trim occurs twice: at index 1, directly before the layer end, it plans as an
        // ordinary stitch with reason 3; at index 3, with a stitch after it, it keeps its own
        // reason, 8 or 9.
        stitchData(
            dnList({{10, 0, 0}, {5, 0, code}, {0, 0, 2}, {5, 0, code}, {10, 0, 0}, {0, 0, 3}}, {{0, 2, 0}, {3, 5, 0}}));
        onEby([](CEbyDesignNG& d) {
            d.clearDriveSpeedItems();
            d.loadDriveSpeedItems();
        });
        std::vector<int32_t> reasons;
        for (const Planned& p : planned()) reasons.push_back(p.stopReason);
        // Cuts the plan to the five stitches of interest. A shorter plan would be padded with 0
        // and fail the comparison.
        reasons.resize(5);
        EXPECT_EQ(reasons, (std::vector<int32_t>{3, 3, 0, code == 4 ? 8 : 9, 3})) << code;
    }
}

TEST_F(EbyDesignTest, TheReturnItemMakesElevenAndPlanningGoesOnFromTheStart) {
    ASSERT_TRUE(makeDesign());
    planningScene();
    stitchData(dnRun(9));
    moveHoop(50, 60, 2);  // the start record
    onEby([](CEbyDesignNG& d) { d.loadDriveSpeedItems(); });
    std::vector<Planned> items = planned();
    // Planning normally stops at ten items. Here the tenth is the end of the design, and its
    // return move is added together with it, making eleven.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[9], (Planned{1, 9, 0, 0, 190, 100}));
    // The return goes to the recorded start, stitch 2 at 50, 60, and not to the hoop status
    // position where planning began.
    EXPECT_EQ(items[10], (Planned{7, 2, 0, 0, 50, 60}));
    EXPECT_EQ(design_->getNextStitchIndex(), 2);

    onEby([](CEbyDesignNG& d) { d.processDriveSpeedItems(); });  // the estimate is inactive: no harm
    items = planned();
    ASSERT_EQ(items.size(), 11u);
    // Advancing drops the finished first item and plans one at the back, so the count stays at
    // eleven. The new item starts from the recorded position: 50 + 10 = 60.
    EXPECT_EQ(items.front().stitchIndex, 1);
    EXPECT_EQ(items.back(), (Planned{3, 2, 10, 0, 60, 60}));
    EXPECT_EQ(design_->getNextStitchIndex(), 3);

    onEby([](CEbyDesignNG& d) {
        d.clearDriveSpeedItems();
        EXPECT_EQ(d.getFirstDriveSpeedItem(), nullptr);
        d.processDriveSpeedItems();  // nothing planned: nothing to advance
    });
    EXPECT_TRUE(planned().empty());
}

TEST_F(EbyDesignTest, ItemSpeeds) {
    ASSERT_TRUE(makeDesign());
    // Starts 5 units from the edge, so the first stitch of 10 ends at 1305, beyond the 1300 the
    // hoop allows.
    planningScene(1, 1295, 100);
    stitchData(dnRun(2));
    onEby([](CEbyDesignNG& d) { d.loadDriveSpeedItems(); });
    // This pointer belongs to the plan and must not be used after the next clearDriveSpeedItems().
    const CDriveSpeedItem* outside = design_->getDriveSpeedItems().front();
    EXPECT_EQ(outside->stopReason, 5);  // 1305 lies outside the hoop
    EXPECT_EQ(outside->desiredSpeed, 100);
    EXPECT_EQ(outside->driveSpeed, 100);

    // Looping and tacking plan 350 before the acceleration limit (250 after 100).
    hoopStatus(1, 100, 100);
    stitchData(dnList({{10, 0, 7}, {10, 0, 8}, {0, 0, 3}}, {{0, 2, 0}}));
    onEby([](CEbyDesignNG& d) {
        d.clearDriveSpeedItems();
        d.loadDriveSpeedItems();
    });
    EXPECT_EQ(design_->getDriveSpeedItems()[0]->stopReason, 10);
    // desiredSpeed is the limit from the stitch itself, driveSpeed what remains after the
    // neighbouring items are considered. The drive can reach only 250 in the first step, although
    // 350 is wanted.
    EXPECT_EQ(design_->getDriveSpeedItems()[0]->desiredSpeed, 350);
    EXPECT_EQ(design_->getDriveSpeedItems()[0]->driveSpeed, 250);
    EXPECT_EQ(design_->getDriveSpeedItems()[1]->stopReason, 11);
    EXPECT_EQ(design_->getDriveSpeedItems()[1]->desiredSpeed, 350);

    // The slower axis decides: a 10 mm axis on the fast ramp (32 ms) against 1 mm on the slow one (20 ms).
    for (auto [dx, dy] : {std::pair{100, 10}, std::pair{10, 100}}) {
        stitchData(dnRun(1, dx, dy));
        onEby([](CEbyDesignNG& d) {
            d.clearDriveSpeedItems();
            d.loadDriveSpeedItems();
        });
        const CDriveSpeedItem* item = design_->getDriveSpeedItems().front();
        EXPECT_EQ(item->moveTimeMs, 32) << dx;
        EXPECT_EQ(item->stitchLength, 100);               // sqrt(10100) = 100.499
        EXPECT_DOUBLE_EQ(item->baseReleaseAngle, 245.0);  // 10 mm and more
        EXPECT_DOUBLE_EQ(item->leadTimeInput, 1.5);
        EXPECT_FALSE(item->useExtMoveCmd);
        EXPECT_EQ(item->rampSetId, 0);
        EXPECT_GE(item->efRelease, 240.0);    // not before the move-enable window
        EXPECT_EQ(item->desiredSpeed, 1000);  // both axes allow more than the parameter limit
        EXPECT_EQ(item->driveSpeed, 100);     // no faster than the end of the design after it
    }
}

TEST_F(EbyDesignTest, ExtendedMovesFollowTheHoopRampUnlessInTheEnduranceTest) {
    ASSERT_TRUE(makeDesign());
    // Hoop type 4 switches the items to the extended move command, which the checks in the lambda
    // below demand of every item.
    planningScene(4, 1100, 100);
    // Thirty stitches keep the end of the design outside the planned items; otherwise slowing down
    // for the end would hide the limits under test.
    stitchData(dnRun(30));
    // Plans afresh on each call, so a parameter published in between takes effect, and returns the
    // highest drive speed of the plan.
    auto fastest = [&] {
        onEby([](CEbyDesignNG& d) {
            d.clearDriveSpeedItems();
            d.loadDriveSpeedItems();
        });
        int32_t top = 0;
        for (const CDriveSpeedItem* item : design_->getDriveSpeedItems()) {
            EXPECT_TRUE(item->useExtMoveCmd);
            EXPECT_EQ(item->rampSetId, 3);
            top = std::max(top, item->driveSpeed);
        }
        return top;
    };
    // 800 rpm at X 0 down to 600 at X 1200: 606 at X 1160.
    EXPECT_LE(fastest(), 606);
    // Parameter 410 lifts the position-dependent limit from the plan, but getRampSpeed() itself
    // still returns the ramp values, as the checks below show.
    publish(410, new PARI::CVariant(true));
    EXPECT_EQ(fastest(), 774);  // only the acceleration limits: 250, 350, 427, 492, 549, 601, 649, 693, 735, 774
    onEby([](CEbyDesignNG& d) {
        EXPECT_EQ(d.getRampSpeed(0), 800);
        EXPECT_EQ(d.getRampSpeed(1200), 600);
        // The ramp is a straight line that goes on past X 1200: 800 - 200 x 1700 / 1200 = 516.67.
        EXPECT_EQ(d.getRampSpeed(1700), 516);  // 516.7, truncated
    });
    publish(483, new PARI::CVariant(true));
    onEby([](CEbyDesignNG& d) {
        // In draft mode the ramp lies higher: the normal line would give 700 at X 600.
        EXPECT_EQ(d.getRampSpeed(600), 900);
        EXPECT_EQ(d.getParameterSpeedLimit(), 1000);
    });
    hoopStatus(4, 1700, 100);
    onEby([](CEbyDesignNG& d) {
        d.clearDriveSpeedItems();
        d.loadDriveSpeedItems();
        EXPECT_EQ(d.getDriveSpeedItems().front()->rampSetId, 4);  // beyond the ramp switch position
    });
}

TEST_F(EbyDesignTest, StrategyTriggerAppliesTheFirstItemsTensionAndTheLogLine) {
    ASSERT_TRUE(makeDesign());
    planningScene();
    stitchData(dnRun(8));
    DnOutcome outcome;
    onEby([&](CEbyDesignNG& d) {
        // The adjuster is started before planning and before the trigger arrives, all on the
        // design's thread.
        d.getThreadTensionAdjuster()->start(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        d.loadDriveSpeedItems();
    });
    // Discards requests made during start and planning, so that the next check sees only what the
    // trigger causes.
    requests_->take();
    threads_.runOn(script_, [] {
        EBYI::CMsgEBYTriggerThreadTensionStrategy::CMsgEBYTriggerThreadTensionStrategySender sender;
        sender.send();
    });
    threads_.drain();
    EXPECT_EQ(requests_->take(), std::vector<std::string>{"300=4"});
    // The log line: index, move, base release angle, thread usage, the estimated speed (inactive: 100), ...
    std::string line;
    onEby([&](CEbyDesignNG& d) { line = d.formatLogLine(); });
    // rfind() with position 0 tests only the beginning of the line, so the fields after the speed
    // may vary. The 1 mm stitch has a base release angle of 265.0, against 245.0 for the 10 mm
    // moves in ItemSpeeds.
    EXPECT_EQ(line.rfind(" 0 10 0 265.0 0.5 100 ", 0), 0u) << line;
    EXPECT_NE(line.find(" 4.000"), std::string::npos) << line;
}

}  // namespace

}  // namespace emmcmdng_tests
