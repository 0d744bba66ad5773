// bench-deps: pfe pfei pari iopmgr iopi cmdi pla msgi thm thmi symi osswin32 ossi mmu framework seri tcsi bti platform
// Stepper ramps and motions:
// - generate of a 4000-step calculated ramp (1000 us down to 300 us) into a
//   callback that records the step times (blocks unrolled), against a plain
//   loop that fills the same 4000 step times into a vector in the same run
//   ("ratio" is generate's time over the loop's);
// - one immediate 4000-step motion of an emulated stepper whose position an
//   analog input reads (one network update per step), against the generate
//   of the same ramp in the same run ("ratio"); "us_per_step" is the motion's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "iopi/cstepperrampstrategycalculatedramp.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/ianaloginput.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iinterruptcb.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/cattribute.h"
#include "pfe/cexpressionfactory.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cstepperoutputpoint.h"
#include "support/benchthreads.h"

namespace {

constexpr int kSteps = 4000;

struct World {
    // The member pfe is constructed before this body runs, so the working thread already exists
    // when the point manager is installed.
    World() : pfe("PFE", 15) { IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR()); }
    bench::WorkingThread pfe;
};

World& world() {
    // Created on the first call, which comes from stepper(), and never deleted, so no destructor
    // stops the working thread at exit. The ramp benchmark runs without it.
    static World* w = new World;
    return *w;
}

// Records the step times, each block's steps as often as it repeats.
class Recording : public IOPI::IStepperRampStrategy::IStepperRampCB {
public:
    // The capacity survives the clear() in generateOnce, so recording up to kSteps times allocates
    // nothing while the clock runs.
    Recording() { times.reserve(kSteps); }
    void beginCommandBlock(int32_t repeat) override { repeat_ = repeat; }
    void endCommandBlock() override { repeat_ = 1; }
    // The repetition is expanded per step time, not per block: a block repeated 2 times with the
    // times 500 and 400 records 500, 500, 400, 400. The number of steps is that of the motion,
    // which the size check in the benchmark relies on.
    void addStepTimeUs(uint16_t us) override { times.insert(times.end(), static_cast<size_t>(repeat_), us); }
    std::vector<uint16_t> times;

private:
    int32_t repeat_ = 1;
};

// Each call builds a new strategy tree, so the stepper's ramp and the one generated directly for
// comparison have equal settings but share no objects.
IOPI::CStepperRampStrategyPtr ramp() {
    auto* root = new IOPI::CStepperRampStrategyRoot();
    auto* table = new IOPI::CStepperRampStrategySetCurrentTable();
    table->setTable(0, IOPI::IStepperRampStrategy::CurrentTable(16, 1));
    auto* use = new IOPI::CStepperRampStrategyUseCurrentTable();
    auto* divisor = new IOPI::CStepperRampStrategyUseStepDivisor();
    divisor->setValue(1);
    auto* calculated = new IOPI::CStepperRampStrategyCalculatedRamp();
    calculated->setStepTimes(1000, 300);
    // The array order is the order of the root's children: the current table is set before it is
    // used, and the calculated ramp comes last.
    for (IOPI::IStepperRampStrategy* s :
         std::initializer_list<IOPI::IStepperRampStrategy*>{table, use, divisor, calculated})
        root->addChild(IOPI::CStepperRampStrategyPtr(s));
    return IOPI::CStepperRampStrategyPtr(root);
}

// Returns the seconds of one generate call. Clearing the old times stays outside the measured
// span.
double generateOnce(const IOPI::CStepperRampStrategyPtr& strategy, Recording& recording) {
    recording.times.clear();
    // Fresh variables for each call, so nothing generate may do to its arguments carries over into
    // the next measurement.
    int32_t steps = kSteps;
    int32_t time = 0;
    const auto t0 = std::chrono::steady_clock::now();
    strategy->generate(steps, time, &recording);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(recording.times.data());
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_GenerateACalculatedRamp(benchmark::State& state) {
    IOPI::CStepperRampStrategyPtr strategy = ramp();
    Recording recording;
    // This untimed run supplies the step times that the plain loop copies, and it keeps first-call
    // costs out of the sums.
    generateOnce(strategy, recording);
    const std::vector<uint16_t> expected = recording.times;
    std::vector<uint16_t> filled;
    // Reserved ahead so that push_back does not reallocate inside the timed loop, matching the
    // reserve in Recording.
    filled.reserve(kSteps);
    double generate = 0, loop = 0;
    for (auto _ : state) {
        generate += generateOnce(strategy, recording);
        const auto t0 = std::chrono::steady_clock::now();
        filled.clear();
        for (int i = 0; i < kSteps; ++i) filled.push_back(expected[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(filled.data());
        loop += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (recording.times.size() != kSteps) state.SkipWithError("the ramp made another number of steps");
    }
    // The sums are in seconds over all iterations: 0.002 s over 100 iterations gives 20 us.
    state.counters["generate_us"] = generate / double(state.iterations()) * 1e6;
    state.counters["loop_us"] = loop / double(state.iterations()) * 1e6;
    // Both sums cover the same iterations, so the count cancels out; a loop time of zero reports 0
    // instead of dividing by it.
    state.counters["ratio"] = loop > 0 ? generate / loop : 0;
}
BENCHMARK(BM_GenerateACalculatedRamp)->Unit(benchmark::kMicrosecond);

class Done : public IOPI::IInterruptCB {
public:
    void onInterrupt() override { ++count; }
    int count = 0;
};

// Builds the stepper and its analog input once; later calls return the same point, so its state
// carries over between runs of the benchmark.
PFE::CStepperOutputPoint* stepper() {
    static PFE::CStepperOutputPoint* made = [] {
        PFE::CStepperOutputPoint* point = nullptr;
        // The expressions are made on the working thread. The lambda captures point by reference
        // and point is used right after, so run has to return only once the lambda is done.
        world().pfe.run([&] {
            auto& factory = PFE::CExpressionFactory::instance();
            auto make = [&](const char* type) { return static_cast<PFE::CExpression*>(factory.create(type)); };
            PFE::CExpression* s = make("StepperOutputPoint");
            const std::pair<const char*, PFE::CAttribute*> attributes[] = {
                {"PointId", new PFE::CAttribute("String", "stBench")},
                {"Description", new PFE::CAttribute("String", "bench stepper")},
                {"RangeMin", new PFE::CAttribute("UnsignedInteger", "0")},
                {"RangeMax", new PFE::CAttribute("UnsignedInteger", "100000")},
                {"SynchStep", new PFE::CAttribute("UnsignedInteger", "0")},
                {"Reduction", new PFE::CAttribute("Float", "50")},
                {"InitialValue", new PFE::CAttribute("Float", "0")},
                {"MinValue", new PFE::CAttribute("Float", "-1000")},
                {"MaxValue", new PFE::CAttribute("Float", "1000")}};
            for (const auto& [name, attribute] : attributes) s->addAttribute(name, attribute);
            PFE::CExpression* input = make("AnalogInputPoint");
            input->addAttribute("PointId", new PFE::CAttribute("String", "aiBench"));
            input->addAttribute("Description", new PFE::CAttribute("String", "bench position"));
            input->addAttribute("RangeMin", new PFE::CAttribute("UnsignedInteger", "0"));
            input->addAttribute("RangeMax", new PFE::CAttribute("UnsignedInteger", "100000"));
            // The input's value is a reference to the stepper by name, which ties the input to the
            // stepper's position. The name must match the one registered in the namespace below.
            PFE::CExpression* reference = make("ExpressionReference");
            reference->addAttribute("ReferencedExpression", new PFE::CAttribute("Reference", "stBench"));
            input->addSubExpression("Value", reference);
            auto* space = new PFE::CExpressionNamespace();  // lives until exit
            space->addExpression("stBench", s);
            space->addExpression("aiBench", input);
            // Resolving comes after both expressions are added, because aiBench refers to stBench
            // by name.
            space->resolve();
            // The unchecked cast holds because s was created as a "StepperOutputPoint"; changing
            // that type string means changing this cast too.
            point = static_cast<PFE::CStepperOutputPoint*>(s);
        });
        point->setRampStrategy(ramp());
        return point;
    }();
    return made;
}

void BM_ImmediateMotionOf4000Steps(benchmark::State& state) {
    PFE::CStepperOutputPoint* point = stepper();
    IOPI::CStepperRampStrategyPtr strategy = ramp();
    Recording recording;
    Done done;
    double motion = 0, generate = 0;
    bool forward = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The clock covers preparing and executing together, so motion_us includes both.
        point->doPrepareMotion(forward ? kSteps : -kSteps, 0);
        if (!point->doExecuteMotion(&done)) state.SkipWithError("the motion failed");
        motion += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        generate += generateOnce(strategy, recording);
        // Alternating the direction keeps the net requested steps of a run at 0 or 4000 however
        // many iterations there are, instead of moving further towards the range limit each time.
        forward = !forward;
    }
    state.counters["motion_us"] = motion / double(state.iterations()) * 1e6;
    state.counters["generate_us"] = generate / double(state.iterations()) * 1e6;
    // The mean motion time divided by the steps: a motion of 2000 us gives 0.5 us per step.
    state.counters["us_per_step"] = motion / double(state.iterations()) * 1e6 / kSteps;
    state.counters["ratio"] = generate > 0 ? motion / generate : 0;
}
BENCHMARK(BM_ImmediateMotionOf4000Steps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
