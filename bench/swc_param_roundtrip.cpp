// bench-deps: swc usp uspi pari msgi thm thmi osswin32 ossi mmu framework
// A change request of SEW_SCALE_X from a client thread to the sewing
// controller's operations (the scale in-operation, the pattern processor's
// control link of the pattern in scope, its value notification, the scale
// out-operation) and the change announcement received on a third thread, one
// round trip at a time; against the plain round trip of a parameter owned by
// a packer (request, packer, announcement) in the same run. "ratio" is the
// operations' round trip over the packer's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "platform/eventflag.h"
#include "support/benchthreads.h"
#include "swc/ccontrolinputcb.h"
#include "swc/cswchelper.h"
#include "swc/cswcoperations.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/ccontrollink.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/uspregistration.h"
#include "../tests/machine/swc/nullprocessor.h"
#include "../tests/machine/swc/nullsewingcontroller.h"
#include "support/benchstats.h"

namespace {

constexpr int32_t kScaleX = 215;  // SEW_SCALE_X
constexpr int32_t kPacked = 1;    // SEW_MAX_SPEED, owned by the peer's packer
constexpr int kRoundTrips = 2000;

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The pattern processor with one pattern whose SEW_SCALE_X control link is in
// scope: the operations reach the processor's control links through it.
class ScaleProcessor : public swc_tests::NullProcessor {
public:
    ScaleProcessor() {
        USP::registerCreators();
        USP::CProcessor::setGlobalProcessingFlag(true);
        processor_ = USP::CProcessor::getInstance();
        MMU::CRcPtr<USP::AElement> combination(new USP::CCombination(0.0F, 0.0F));
        auto* pattern = new USP::CPattern(0.0F, 0.0F);
        pattern->addControlInput(
            kScaleX, USP::AElement::COperandPtr(new USP::CControlLink(ParameterPtr(new PARI::CParameter(
                         kScaleX, new PARI::CVariant(1.0F), new PARI::CVariant(0.1F), new PARI::CVariant(10.0F))))));
        combination->addChild(pattern);
        auto* segment = new USP::CSegment(0.0F, 0.0F);
        pattern->addChild(segment);
        for (int32_t i = 0; i < 8; ++i) segment->addChild(new USP::CAction(i % 2 == 0 ? 2.0F : -2.0F, 1.0F, false));
        processor_->setUp(false);
        if (!processor_->setCombination(combination) || !processor_->process(false)) fail("no combination");
        processor_->rewind(-1, -1, -1);
        processor_->getNextSplitCommand(false);  // into the pattern's scope
        ParameterPtr link = getControlInputParameter(kScaleX, -1, -1, -1);
        if (link.isNull() || link->getMinValue() == nullptr || link->getMaxValue() == nullptr)
            fail("SEW_SCALE_X not in scope");
        // The processor gives the link the range the pattern allows; the
        // requests alternate between two values inside it.
        const double lower = link->getMinValue()->asDouble();
        const double upper = link->getMaxValue()->asDouble();
        values[0] = static_cast<float>(lower + (upper - lower) * 0.25);
        values[1] = static_cast<float>(lower + (upper - lower) * 0.75);
    }

    ParameterPtr getControlInputParameter(int32_t id, int32_t pattern, int32_t segment, int32_t action) override {
        if (pattern < 0) return processor_->getControlInputParameter(id);
        return processor_->getControlInputParameter(id, pattern, segment, action);
    }
    ParameterPtr getProcessorControlInput(int32_t id) override { return getControlInputParameter(id, -1, -1, -1); }
    uint16_t getPatternCount() override { return 1; }
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* at, bool notify, bool update,
                             bool force, bool toTemp) override {
        if (at != nullptr && !at->isUnset())
            return processor_->setControlLinkValue(parameter, at->pattern, at->segment, at->action, notify, update,
                                                   force, toTemp);
        return processor_->setControlLinkValue(parameter, notify, update, force, toTemp);
    }
    void registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override {
        processor_->addControlInputObserver(observer);
    }
    void unregisterControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override {
        processor_->removeControlInputObserver(observer);
    }

    float values[2] = {1.0F, 1.0F};

private:
    USP::CProcessor* processor_;
};

// Announces what the operations publish at once, as the controller's queue
// does when the bus is allowed.
class AnnouncingController : public swc_tests::NullSewingController {
public:
    void sendParameterChanged(ParameterPtr parameter) override {
        sender_.send(MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
    }

private:
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender_;
};

class Announced : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override { flag.signal(); }
    platform::EventFlag flag;
};

// One client, one watcher and the owner of the parameter: the sewing
// controller's operations or, for the peer, a packer. Both live to the
// program's end.
struct RoundTrip {
    explicit RoundTrip(const std::string& name)
        : client(name + "CLIENT", 9), owner(name + "OWNER", 9), watch(name + "WATCH", 9) {
        client.run([this] { sender = std::make_unique<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender>(); });
    }
    void watchFor(int32_t id) {
        watch.run([this, id] {
            announced = std::make_unique<Announced>();
            announced->subscribe(id, true);
        });
        announced->flag.wait(200);  // the last announcement, if any
    }
    // Microseconds per round trip of n requests alternating between two values.
    template <class Send>
    double run(int n, Send send) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            const bool first = i % 2 == 0;
            client.run([this, &send, first] { send(*sender, first); });
            if (announced->flag.wait(10000) != platform::EventFlag::kSignalled) fail("no announcement");
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
    }
    bench::WorkingThread client;
    bench::WorkingThread owner;
    bench::WorkingThread watch;
    std::unique_ptr<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender> sender;
    std::unique_ptr<Announced> announced;
};

struct Operations : RoundTrip {
    Operations() : RoundTrip("SWC") {
        owner.run([this] {
            SWC::CSwcHelper::setUsp(&processor);
            controller = std::make_unique<AnnouncingController>();
            operations = std::make_unique<SWC::CSwcOperations>(controller.get());
            inputs.setOperations(operations.get());
            processor.registerControlInputKey(&inputs);
            operations->enableParameterObservation(true);
        });
        watchFor(kScaleX);
    }
    double run(int n) {
        return RoundTrip::run(
            n, [this](auto& sender, bool first) { sender.sendFloat(kScaleX, processor.values[first ? 0 : 1]); });
    }
    ScaleProcessor processor;
    SWC::CControlInputCB inputs;
    std::unique_ptr<AnnouncingController> controller;
    std::unique_ptr<SWC::CSwcOperations> operations;
};

struct Packer : RoundTrip {
    Packer() : RoundTrip("PAR") {
        owner.run([this] {
            PARI::CRwParamSet set;
            set.addParameterObject(new PARI::CParameter(kPacked, new PARI::CVariant(int32_t{1000}),
                                                        new PARI::CVariant(int32_t{60}),
                                                        new PARI::CVariant(int32_t{1200})));
            packer = std::make_unique<PARI::CPublicParamSetPacker>(set);
        });
        watchFor(kPacked);
    }
    double run(int n) {
        return RoundTrip::run(n, [](auto& sender, bool first) { sender.sendLong(kPacked, first ? 600 : 500); });
    }
    std::unique_ptr<PARI::CPublicParamSetPacker> packer;
};

Operations& operations() {
    static Operations* instance = new Operations();
    return *instance;
}

Packer& packer() {
    static Packer* instance = new Packer();
    return *instance;
}

void BM_SwcScaleRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(operations().run(100));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_SwcScaleRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackerRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(packer().run(100));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_PackerRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void reportRatio() {
    const bench::AlternatingRounds rounds = bench::alternate(
        21, [] { return operations().run(kRoundTrips / 10); }, [] { return packer().run(kRoundTrips / 10); });
    const std::vector<double>& ours = rounds.first;
    const std::vector<double>& theirs = rounds.second;
    // Thread hand-offs dominate both and vary with the machine's load: the
    // best rounds show the cost of the work itself.
    const double bestOurs = *std::min_element(ours.begin(), ours.end());
    const double bestTheirs = *std::min_element(theirs.begin(), theirs.end());
    std::printf(
        "SEW_SCALE_X through the operations %.2f us per round trip, the packer's round trip %.2f us "
        "(medians of 21 alternating rounds); ratio %.2f (operations / packer); best rounds %.2f us and %.2f us, "
        "ratio %.2f\n",
        bench::median(ours), bench::median(theirs), bench::medianRatio(ours, theirs), bestOurs, bestTheirs,
        bestOurs / bestTheirs);
}

}  // namespace

int main(int argc, char** argv) {
    bench::startFramework();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportRatio();
    benchmark::Shutdown();
    return 0;
}
