// bench-deps: pfe pfei iopmgr iopi pla msgi thm thmi symi osswin32 ossi mmu framework seri tcsi bti platform
// The emulated machine's expression network:
// - one tick of the authored machine (data/AppData/EmulatedMachine1.xml) with
//   the main shaft at 1200 rpm: the rotor's update, the machine position's
//   walk, the derivation, the points and the output items' announcements
//   (initialised, no viewer subscribed);
// - one update through a chain of 1000 "Addition" expressions, against the
//   same 1000 additions in a plain loop in the same run ("ratio" is the
//   network's time over the loop's).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "iopi/ianalogoutput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/cattribute.h"
#include "pfe/cderivation.h"
#include "pfe/cexpressionfactory.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "pfe/crotor.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "support/benchthreads.h"

#ifndef TQX_SOURCE_DIR
#define TQX_SOURCE_DIR "."
#endif

namespace {

class Phase : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

class Source : public PFE::CInputExpression {
public:
    Source() { addAttribute("InitialValue", new PFE::CAttribute("Float", "0")); }
    const char* getTypeName() const override { return "BenchSource"; }
};

// The framework with the thread "PFE" on which the networks are built.
struct World {
    World() : pfe("PFE", 15) { IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR()); }
    bench::WorkingThread pfe;
};

World& world() {
    static World* w = new World;
    return *w;
}

std::string authoredMachine() {
    std::ifstream in(std::string(TQX_SOURCE_DIR) + "/data/AppData/EmulatedMachine1.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The authored machine, made once (its points register once) and kept until exit, as in the program.
PFE::CExpressionNamespace* authoredNetwork() {
    static PFE::CExpressionNamespace* space = [] {
        static Phase phase;
        PFE::CExpressionNamespace* made = nullptr;
        world().pfe.run([&] {
            made = new PFE::CExpressionNamespace();
            made->loadText(authoredMachine(), "EmulatedMachine1.xml");
            made->resolve();
            made->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase)));
        });
        IOPI::IAnalogOutput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("aoMainMotor"))->setValue(1200);
        return made;
    }();
    return space;
}

void BM_TickOfTheAuthoredMachine(benchmark::State& state) {
    PFE::CExpressionNamespace* space = authoredNetwork();
    auto* rotor = static_cast<PFE::CRotor*>(space->getExpressions().at("MainShaftRotor"));
    auto* motion = static_cast<PFE::CDerivation*>(space->getExpressions().at("ShaftMotion"));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rotor->tick();
        motion->tick();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At 100 ticks per second: the percentage of one core the ticks take.
    state.counters["core_percent_at_100Hz"] = seconds / double(state.iterations()) * 100.0 * 100.0;
    state.counters["rpm"] = space->getExpressions().at("diSpeed2")->getLastValue();
}
BENCHMARK(BM_TickOfTheAuthoredMachine)->Unit(benchmark::kMicrosecond);

constexpr int kLength = 1000;

// The chain, made once: a settable source under 1000 nested additions of 1.
struct Chain {
    Source* source = nullptr;
    PFE::CExpression* top = nullptr;
};

Chain& chain() {
    static Chain* made = [] {
        auto* c = new Chain();
        Source*& source = c->source;
        PFE::CExpression*& top = c->top;
        world().pfe.run([&] {
            auto& factory = PFE::CExpressionFactory::instance();
            source = new Source();
            PFE::CExpression* below = source;
            for (int i = 0; i < kLength; ++i) {
                auto* add = static_cast<PFE::CExpression*>(factory.create("Addition"));
                auto* one = static_cast<PFE::CExpression*>(factory.create("ConstantExpression"));
                one->addAttribute("Value", new PFE::CAttribute("Float", "1"));
                add->addSubExpression("SummandA", below);
                add->addSubExpression("SummandB", one);
                below = add;
            }
            top = below;
            auto* space = new PFE::CExpressionNamespace();  // lives until exit
            space->addExpression("Chain", top);
            space->resolve();
        });
        return c;
    }();
    return *made;
}

void BM_ChainOf1000Additions(benchmark::State& state) {
    Source* source = chain().source;
    PFE::CExpression* top = chain().top;
    std::vector<double> constants(kLength, 1.0);
    static double input = 0;  // every run of the function changes the source
    double network = 0, loop = 0;
    for (auto _ : state) {
        input += 1.0;
        auto t0 = std::chrono::steady_clock::now();
        source->changeValue(input);
        auto t1 = std::chrono::steady_clock::now();
        double v = input;
        for (int i = 0; i < kLength; ++i) {
            v += constants[static_cast<std::size_t>(i)];
            benchmark::DoNotOptimize(v);
        }
        auto t2 = std::chrono::steady_clock::now();
        network += std::chrono::duration<double>(t1 - t0).count();
        loop += std::chrono::duration<double>(t2 - t1).count();
        if (top->getLastValue() != v) state.SkipWithError("the chain computed another value");
    }
    state.counters["network_us"] = network / double(state.iterations()) * 1e6;
    state.counters["loop_us"] = loop / double(state.iterations()) * 1e6;
    state.counters["ratio"] = loop > 0 ? network / loop : 0;
}
BENCHMARK(BM_ChainOf1000Additions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
