// The stitch processor: passes, codes, progress, the low-memory latch, and
// the manager's bus client working off requests from the bus on its threads.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include "esp/cembroiderystitchprocessor.h"
#include "esp/cembroiderystitchprocessormgr.h"
#include "esp/cespmsgbusclient.h"
#include "exmi/iexmmgr.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cebyrecalculateitem.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataabort.h"
#include "msbi/cmsgebyrecalculatestitchdataprogress.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"
#include "uepi/cueptransform.h"
#include "uepi/iuepprogresscb.h"
#include "ver/cversioninfo.h"

namespace esp_tests {

namespace espprocessortest {

using ESP::CEmbroideryStitchProcessor;
using Data = MMU::CRcPtr<MSBI::CEbyStitchData>;
using Rec = std::tuple<int, int, int>;

// The casts to uint8_t wrap negative moves, so -3 is stored as 253; recordsOf() casts back through
// int8_t, and a list whose moves lie in -128..127 survives the round trip.
Data dataOf(const std::vector<Rec>& records) {
    Data data(new MSBI::CEbyStitchData());
    for (auto [dx, dy, code] : records) {
        data->append(static_cast<uint8_t>(dx), static_cast<uint8_t>(dy), static_cast<uint8_t>(code));
    }
    return data;
}

// The moves are read back as signed bytes but the code is not, so codes from 128 to 255 keep their
// value. The data is dereferenced at once and must not be null.
std::vector<Rec> recordsOf(const Data& data) {
    std::vector<Rec> r;
    for (uint32_t i = 0; i < data->getCount(); ++i) {
        r.emplace_back(static_cast<int8_t>(data->getX(i)), static_cast<int8_t>(data->getY(i)), data->getCode(i));
    }
    return r;
}

// The end record with code 3 comes on top of the count: straightLine(40) holds 41 records, which
// matters for the progress interval.
std::vector<Rec> straightLine(int count) {
    std::vector<Rec> r(static_cast<size_t>(count), Rec{30, 0, 0});
    r.emplace_back(0, 0, 3);
    return r;
}

using System = testsupport::NullSystemMGR;

// Counts failed confirmations for the bus manager and the processor manager, which share one
// instance in the fixture; successes are ignored.
class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// An exception manager that reports low memory.
class LowMemory : public EXMI::IExmMGR {
public:
    uint32_t getDefaultPriority() const override { return 5; }
    // The one answer that matters to the low-memory test; the other overrides just satisfy the
    // interface.
    bool isLowMemory() override { return true; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void registerFatalErrorListener(EXMI::IFatalErrorListener*) override {}
    void throwException(EXMI::IException*) override {}
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void unregisterFatalErrorListener() override {}
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
};

// hasData tells a result that came without stitch data from one whose data is empty, since records
// is empty in both cases.
struct Result {
    int32_t id;
    bool hasData;
    std::vector<Rec> records;
};

// The requester's side: logs progress and results.
class Requester : public MSBI::CMsgBusClient {
public:
    explicit Requester(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "TestRequester"; }
    void onMsgEbyRecalculateStitchDataProgress(const MSBI::CMsgEbyRecalculateStitchDataProgress& m) override {
        progress.add({m.getId(), m.getProgress()});
    }
    void onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& m) override {
        const Data& data = m.getStitchData();
        // The null check has to come before recordsOf(), which dereferences the data.
        results.add({m.getId(), !data.isNull(), data.isNull() ? std::vector<Rec>{} : recordsOf(data)});
    }
    // Picks one request's percentages out of the common log in order of arrival, so a test can
    // compare the whole sequence even when several requests have reported.
    std::vector<int32_t> progressOf(int32_t id) const {
        std::vector<int32_t> p;
        for (auto [i, percent] : progress.values()) {
            if (i == id) p.push_back(percent);
        }
        return p;
    }
    msgitest::Log<std::pair<int32_t, int32_t>> progress;
    msgitest::Log<Result> results;
};

class Processor : public ::testing::Test {
protected:
    // The latch is static state of the processor class, so it is cleared before anything runs. The
    // bus must be up before the requester starts, and both message types are enabled before it
    // subscribes, so that no progress or result of a test is missed.
    void SetUp() override {
        CEmbroideryStitchProcessor::resetMemoryLatch();
        MSGI::IMsgChannel::startDelivery();
        busManager_ = testsupport::startMsgBus(threads_, outcome_);
        bus_ = busManager_->getMsgBus();
        requester_ = std::make_unique<Requester>(threads_.thread("UI", 21));
        requester_->enable(MSBI::CMsgEbyRecalculateStitchDataProgress::TYPE, true);
        requester_->enable(MSBI::CMsgEbyRecalculateStitchDataResult::TYPE, true);
        ASSERT_TRUE(requester_->startBehavior());
        requester_->subscribe(1);
    }
    // Takes things down in reverse: the manager first and on its own thread, then the requester,
    // then the bus they both talk through. The drains let queued work finish while its receivers
    // still exist. Tests that never call startManager() leave manager_ null.
    void TearDown() override {
        if (manager_) {
            threads_.runOn(manager_->getThread(), [&] { manager_->doTerminate(); });
            manager_.reset();
        }
        requester_->unsubscribe();
        threads_.drain();
        requester_.reset();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
        // Cleared again, so that a test which set the latch leaves nothing behind for tests that
        // do not use this fixture.
        CEmbroideryStitchProcessor::resetMemoryLatch();
    }

    // The real manager on its thread "ESP", initialised.
    void startManager() {
        manager_ = std::make_unique<ESP::CEmbroideryStitchProcessorMGR>();
        // Comes before the first use of getThread(), because creation and initialisation have to
        // run on the manager's own thread.
        manager_->registerWithThreadManager();
        threads_.runOn(manager_->getThread(), [&] {
            manager_->doCreateSubSystem();
            manager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
        });
        threads_.drain();
    }

    // Runs a processor's work on this thread, lets it publish and returns its
    // progress interval.
    uint32_t runHere(int32_t id, const Data& input, float sx, float sy, float spacing = 1.0f, float length = 0.0f) {
        auto* processor = new CEmbroideryStitchProcessor(id, input, sx, sy, spacing, length);
        // This reference keeps the processor alive after run(), so that its state and interval can
        // still be read; the release() below gives it back.
        processor->addRef();
        processor->run();
        // Holds for every caller, also with null input or low memory: such runs finish normally
        // and differ in the result they publish.
        EXPECT_EQ(processor->getState(), ESPI::IEmbroideryStitchProcessor::eFinished);
        const uint32_t interval = processor->getProgressInterval();
        processor->release();
        // Delivers the published progress and result, so the requester's logs are complete when
        // the caller looks at them.
        threads_.drain();
        return interval;
    }

    // Waits (draining the framework) until the requester has n results; the
    // worker threads are no framework threads.
    void awaitResults(size_t n) {
        // The bound turns a missing result into a test failure instead of a hang.
        for (int i = 0; i < 200000 && requester_->results.size() < n; ++i) {
            threads_.drain();
            std::this_thread::yield();
        }
        threads_.drain();
        // A failed ASSERT leaves this helper but not the calling test, so callers check the number
        // of results again before indexing.
        ASSERT_GE(requester_->results.size(), n);
    }

    void send(MSBI::IMsg* message) {
        bus_->sendMsg(message);
        threads_.drain();
    }

    // Members are destroyed in reverse order, so the threads and the outcome, declared first,
    // outlive the bus manager, requester and manager that use them.
    msgitest::Threads threads_;
    System system_;
    Outcome outcome_;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    MSBI::IMsgBus* bus_ = nullptr;
    std::unique_ptr<Requester> requester_;
    std::unique_ptr<ESP::CEmbroideryStitchProcessorMGR> manager_;
};

TEST(ProcessorPasses, NoPassGoesBeyondAFactorOfThree) {
    using Passes = std::vector<std::pair<float, float>>;
    struct Case {
        float sx, sy;
        Passes want;
    };
    // The factors of the passes multiply up to the requested scale: 10 becomes 3 * 3 * 10/9, and 5
    // becomes 3 * 5/3. The number of passes follows the larger axis; an axis already within the
    // limit is done in the first pass and stays at 1 afterwards. An infinite factor gives a single
    // pass that changes nothing.
    const Case cases[] = {
        {3.0f, 3.0f, {{3.0f, 3.0f}}},
        {2.0f, 0.5f, {{2.0f, 0.5f}}},
        {10.0f, 1.0f, {{3.0f, 1.0f}, {3.0f, 1.0f}, {10.0f / 9.0f, 1.0f}}},
        {5.0f, 2.0f, {{3.0f, 2.0f}, {5.0f / 3.0f, 1.0f}}},
        {INFINITY, 1.0f, {{1.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        const Passes got = CEmbroideryStitchProcessor::passFactors(c.sx, c.sy);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(got.size(), c.want.size()) << c.sx << " " << c.sy;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].first, c.want[i].first);
            EXPECT_FLOAT_EQ(got[i].second, c.want[i].second);
        }
    }
}

// The factor is the reciprocal of the density, so 2 gives 0.5. Zero and values close to it count
// as no density given and yield 1 rather than a huge factor.
TEST(ProcessorPasses, DensityGivesTheSpacingFactor) {
    EXPECT_EQ(ESP::CESPMsgBusClient::spacingFactorOf(0.0f), 1.0f);
    EXPECT_EQ(ESP::CESPMsgBusClient::spacingFactorOf(0.000001f), 1.0f);
    EXPECT_EQ(ESP::CESPMsgBusClient::spacingFactorOf(2.0f), 0.5f);
    EXPECT_EQ(ESP::CESPMsgBusClient::spacingFactorOf(1.0f), 1.0f);
}

TEST_F(Processor, ProgressCountsTenthsOfTheFirstPass) {
    struct Case {
        int records;
        uint32_t interval;
    };
    // The interval is a tenth of the record count, rounded down but at least 1: 1234 gives 123,
    // while 9 and 1 would give 0 and are raised to 1.
    const Case cases[] = {{9, 1}, {1234, 123}, {1, 1}};
    int32_t id = 1;
    for (const Case& c : cases) {
        // One record fewer than wanted, because the end record added next counts too.
        std::vector<Rec> input(static_cast<size_t>(c.records - 1), Rec{5, 0, 0});
        input.emplace_back(0, 0, 3);
        // A factor of 10 runs three passes: progress still counts the first only.
        EXPECT_EQ(runHere(id, dataOf(input), 10.0f, 1.0f), c.interval) << c.records;
        std::vector<int32_t> want = {0};
        // With an interval of 1 each record is worth one step of 10, so a single record reports 0,
        // 10, 100 and nine records go up to 90. Longer input stops at 90 as well, and 100 comes at
        // the end.
        for (int p = 10; p <= 90 && p <= 10 * c.records; p += 10) want.push_back(p);
        want.push_back(100);
        EXPECT_EQ(requester_->progressOf(id), want) << c.records;
        ++id;
    }
    EXPECT_EQ(requester_->results.size(), 3u);  // one result per request, after the last pass
}

// Drives getNextStitch() and putStitch() directly instead of through run(), so the translation of
// codes is seen without any recalculation in between.
TEST_F(Processor, TrimMarkersTurnTheNextJumpIntoCode88) {
    auto* processor = new CEmbroideryStitchProcessor(1, dataOf({{1, 2, 4}, {-3, 4, 1}, {5, 6, 1}, {7, 8, 6}}), 1.0f,
                                                     1.0f, 1.0f, 0.0f);
    processor->addRef();
    struct Read {
        int x, y, code;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> reads;
    // Preset to 9, a code that the expected reads do not contain, so an entry left unwritten would
    // show up.
    int32_t x = 0, y = 0, codes[5] = {9, 9, 9, 9, 9};
    while (processor->getNextStitch(x, y, codes)) reads.push_back({x, y, codes[0]});
    // Code 4 is read as a plain stitch but marks the jump after it, which comes out as 88. The
    // mark is used up by that jump: the second one keeps its 1. Code 6 is read as 0.
    EXPECT_EQ(reads, (std::vector<Read>{{1, 2, 0}, {-3, 4, 88}, {5, 6, 1}, {7, 8, 0}}));
    // On the way out 88 turns back into a jump: the first record of the result has code 1.
    processor->putStitch(1, 1, 88);
    processor->putStitch(2, 2, 0);
    processor->putStitch(0, 0, 3);
    processor->release();
    threads_.drain();
    ASSERT_EQ(requester_->results.size(), 1u);
    EXPECT_EQ(requester_->results.values()[0].records, (std::vector<Rec>{{1, 1, 1}, {2, 2, 0}, {0, 0, 3}}));
}

// Null input still produces exactly one result, so a requester is not left waiting, but no
// progress at all, not even the 0.
TEST_F(Processor, WithoutInputTheResultCarriesNoData) {
    runHere(7, Data(), 2.0f, 2.0f);
    const auto results = requester_->results.values();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, 7);
    EXPECT_FALSE(results[0].hasData);
    EXPECT_TRUE(requester_->progressOf(7).empty());
}

TEST_F(Processor, AfterTheLowMemoryLatchResultsCarryNoData) {
    // Lives on the stack while registered as the global instance, so it has to be deregistered
    // before the test ends.
    LowMemory exm;
    EXMI::IExmMGR::registerInstance(&exm);
    testsupport::TraceCapture capture;
    runHere(1, dataOf(straightLine(1500)), 1.5f, 1.5f);
    runHere(2, dataOf(straightLine(10)), 1.5f, 1.5f);  // the latch stays set
    EXMI::IExmMGR::clearInstance();
    EXPECT_TRUE(CEmbroideryStitchProcessor::isOutOfMemory());
    // One trace for two runs: the second finds the latch already set and does not report the
    // failure again.
    EXPECT_EQ(capture.count("Allocate ESP::StitchCoord failed! Not enough Memory!"), 1);
    const auto results = requester_->results.values();
    ASSERT_EQ(results.size(), 2u);
    for (const Result& r : results) EXPECT_FALSE(r.hasData) << r.id;
    // Progress still runs to 100 without memory, so the missing data is what tells the requester
    // of the failure.
    EXPECT_EQ(requester_->progressOf(2).back(), 100);
}

// Two of the inputs have no end record at all and noise may have one anywhere, yet each result
// must carry data and close with an end record.
TEST_F(Processor, BadStitchDataEndsWithAResult) {
    // 127 is the largest move a signed byte can hold, which makes the coordinates grow as far as
    // this many records allow.
    std::vector<Rec> longMoves(100000, Rec{127, 127, 0});
    std::vector<Rec> zeroMoves(5000, Rec{0, 0, 0});
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(49);
    std::vector<Rec> noise;
    std::vector<Rec> noiseWithoutEnd;  // runs through to the last record
    for (int i = 0; i < 5000; ++i) {
        noise.emplace_back(static_cast<int8_t>(random()), static_cast<int8_t>(random()), random() % 256);
        noiseWithoutEnd.push_back(noise.back());
        // Same noise with code 3 replaced by 0; otherwise reading could stop at the first random
        // end code and leave the rest untested.
        if (std::get<2>(noise.back()) == 3) std::get<2>(noiseWithoutEnd.back()) = 0;
    }
    int32_t id = 1;
    for (const auto* input : {&longMoves, &zeroMoves, &noise, &noiseWithoutEnd}) {
        // A mild enlargement with default spacing and length, then an extreme case: x shrinks
        // while y grows by 8, more than one pass may do, with tighter spacing and a stitch length
        // given.
        for (auto [sx, sy, spacing, length] :
             {std::tuple{1.5f, 1.5f, 1.0f, 0.0f}, std::tuple{0.3f, 8.0f, 0.2f, 2.0f}}) {
            SCOPED_TRACE(::testing::Message() << id);
            runHere(id, dataOf(*input), sx, sy, spacing, length);
            const auto results = requester_->results.values();
            // Results pile up in the fixture's log and ids start at 1, so after run number id
            // there must be exactly id of them.
            ASSERT_EQ(results.size(), static_cast<size_t>(id));
            ASSERT_TRUE(results.back().hasData);
            EXPECT_EQ(results.back().records.back(), (Rec{0, 0, 3}));
            ++id;
        }
    }
}

// One message carries two requests, its own and an added item. They must be answered one after the
// other in that order, although the work is done on worker threads.
TEST_F(Processor, TheManagerAnswersRequestsFromTheBusInOrder) {
    startManager();
    EXPECT_EQ(outcome_.failed, 0);
    auto* message = new MSBI::CMsgEbyRecalculateStitchData(11, dataOf(straightLine(40)), 2.0f, 2.0f, 0.0f, 1.0f);
    message->addItem(new MSBI::CEbyRecalculateItem(12, dataOf(straightLine(20)), 1.5f, 1.0f, 0.0f, 2.0f));
    send(message);
    awaitResults(2);
    const auto results = requester_->results.values();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, 11);
    EXPECT_EQ(results[1].id, 12);
    for (const Result& r : results) {
        ASSERT_TRUE(r.hasData);
        EXPECT_EQ(r.records.back(), (Rec{0, 0, 3}));
    }
    // 41 records give an interval of 4, so the tenth step would fall on record 40; the steps stop
    // at 90 and 100 follows at the end.
    EXPECT_EQ(requester_->progressOf(11), (std::vector<int32_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(requester_->progressOf(12).back(), 100);
    // The first request's progress is over before the second's begins.
    const auto all = requester_->progress.values();
    // all.size() stands for not found yet, so that the first entry of request 12 is kept and later
    // ones do not overwrite it.
    size_t lastOfFirst = 0, firstOfSecond = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].first == 11) lastOfFirst = i;
        if (all[i].first == 12 && firstOfSecond == all.size()) firstOfSecond = i;
    }
    EXPECT_LT(lastOfFirst, firstOfSecond);
    threads_.drain();
    // An id of 0 means that no request is running.
    EXPECT_EQ(manager_->getBusClient()->getCurrentId(), 0);
    EXPECT_TRUE(manager_->getBusClient()->getPendingIds().empty());
}

TEST_F(Processor, AnAbortStopsTheRunningRequestAndStartsTheNext) {
    startManager();
    ESP::CESPMsgBusClient* client = manager_->getBusClient();
    // The abort is handled right after the request on the ESP thread: the
    // first request stops (whether or not its run had begun) and the second runs.
    auto* message = new MSBI::CMsgEbyRecalculateStitchData(21, dataOf(std::vector<Rec>(100000, Rec{3, 1, 0})), 2.0f,
                                                           2.0f, 0.0f, 1.0f);
    message->addItem(new MSBI::CEbyRecalculateItem(22, dataOf(straightLine(20)), 2.0f, 2.0f, 0.0f, 1.0f));
    message->addItem(new MSBI::CEbyRecalculateItem(23, dataOf(straightLine(20)), 2.0f, 2.0f, 0.0f, 1.0f));
    // Sent without draining in between, so the aborts are queued behind the request. The size of
    // request 21 makes it likely to be still at work when its abort arrives.
    bus_->sendMsg(message);
    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataAbort(21));
    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataAbort(23));  // pending: only removed
    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataAbort(99));  // unknown: nothing
    // The number of results is not fixed: 21 may or may not deliver one before its abort. The wait
    // therefore ends as soon as 22 is the latest result, or when there are two.
    for (int i = 0; i < 200000 && requester_->results.size() < 2; ++i) {
        auto results = requester_->results.values();
        if (!results.empty() && results.back().id == 22) break;
        threads_.drain();
        std::this_thread::yield();
    }
    threads_.drain();
    std::vector<int32_t> ids;
    for (const Result& r : requester_->results.values()) ids.push_back(r.id);
    // A result of 21 can only have come before its abort was handled.
    EXPECT_EQ(ids.back(), 22);
    // Request 23 was still pending when its abort came, so it must never have run.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 23), 0);
    EXPECT_EQ(client->getCurrentId(), 0);
    EXPECT_TRUE(client->getPendingIds().empty());
}

class Progress : public UEPI::IUepProgressCB {
public:
    void onProgress(int percent) override { progress.add(percent); }
    void onFinished(bool success) override { finished.add(success); }
    msgitest::Log<int> progress;
    msgitest::Log<bool> finished;
};

// Covers the whole way from a design through the bus to the processor and back into the design's
// stitch list, with the design handled on the UI thread throughout.
TEST_F(Processor, ACombinedDesignScaledByTwoIsRecalculated) {
    startManager();
    OMThread* ui = threads_.thread("EUI", 22);
    std::unique_ptr<UEPExp::CCombinedDesign> owner;
    UEPExp::CDesign* design = nullptr;
    // A straight run of 3 mm stitches starting at (5, 5) mm.
    threads_.runOn(ui, [&] {
        owner = std::make_unique<UEPExp::CCombinedDesign>();
        owner->setRecalculationThread(ui);
        design = new UEPExp::CDesign(ui);
        owner->addDesign(design, 0);
        auto* layer = new UEPExp::CStopLayer(1, 2, 3);
        // Points at the link to fill next, first the layer's head and then the last node's next,
        // so the first node needs no special case.
        UEPExp::CStitchCoord** tail = &layer->firstStitchRef();
        for (int i = 0; i < 30; ++i) {
            UEPExp::CStitchCoord* node = UEPExp::CStitchCoord::create();
            // Coordinates are in tenths of a millimetre: 50 is 5 mm and a step of 30 is 3 mm.
            node->x = 50.0f + 30.0f * static_cast<float>(i);
            node->y = 50.0f;
            node->function = 0;
            node->flags = UEPExp::CStitchCoord::kVisible;
            *tail = node;
            tail = &node->next;
        }
        design->firstStopLayerRef() = layer;
        // The stitches were linked in directly, so an extent cached earlier would not include
        // them.
        design->clearExtentCache();
        UEPI::CUepTransform t;
        t.scale(2.0, 2.0);
        design->transform(t);
    });
    // Read after the scaling but before the recalculation: the recalculated run has to begin where
    // the scaled one did.
    float firstX = 0, firstY = 0;
    threads_.runOn(ui, [&] {
        firstX = design->getFirstStopLayer()->getFirstStitch()->x;
        firstY = design->getFirstStopLayer()->getFirstStitch()->y;
    });
    Progress progress;
    threads_.runOn(ui, [&] { owner->recalculateStitches(&progress); });
    for (int i = 0; i < 200000 && progress.finished.size() == 0; ++i) {
        threads_.drain();
        std::this_thread::yield();
    }
    ASSERT_EQ(progress.finished.values(), (std::vector<bool>{true}));
    threads_.runOn(ui, [&] {
        EXPECT_FALSE(design->needsRecalculation());
        const UEPExp::CStitchCoord* n = design->getFirstStopLayer()->getFirstStitch();
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->x, firstX, 1.0f);
        EXPECT_NEAR(n->y, firstY, 1.0f);
        // The stitches keep about their 3 mm (30 units) instead of doubling.
        int count = 0;
        for (const UEPExp::CStitchCoord* m = n; m->next != nullptr; m = m->next) {
            const float len = std::hypot(m->next->x - m->x, m->next->y - m->y);
            // Skips nodes that lie on the same spot, which are no real stitches and would fail the
            // length check.
            if (len > 0.5f) {
                EXPECT_NEAR(len, 30.0f, 4.0f);
                ++count;
            }
        }
        // 29 gaps of 30 units make 870, doubled 1740, which is about 58 stitches of 30 units;
        // without recalculation there would still be 29.
        EXPECT_GT(count, 50);
        // Destroyed on the thread that created and used the design, before the final drain.
        owner.reset();
    });
    threads_.drain();
}

}  // namespace espprocessortest

}  // namespace esp_tests
