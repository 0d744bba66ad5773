// bench-deps: pari thm thmi osswin32 ossi mmu framework msgi seri tcsi bti platform testsupport GTest::gtest
// A change request from a client thread through the owner's packer to the
// change announcement on a third thread, one round trip at a time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

// The message tests' framework support: working threads from the thread manager.
#include "../tests/base/msgi/msgitestsupport.cpp"

#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "platform/eventflag.h"

using namespace PARI;

namespace {

constexpr int32_t kId = 1;  // SEW_MAX_SPEED

class Announced : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    void onMsgPARParameterChanged(CMsgPARParameterChanged*) override { flag.signal(); }
    platform::EventFlag flag;
};

std::vector<std::string> noPoolCheck() { return {}; }

void BM_ChangeRoundTrip(benchmark::State& state) {
    testsupport::FrameworkHarness::setPoolCheck(&noPoolCheck);
    MSGI::IMsgChannel::startDelivery();
    auto threads = std::make_unique<msgitest::Threads>();
    OMThread* owner = threads->thread("Owner");
    OMThread* client = threads->thread("Client");
    OMThread* watch = threads->thread("Watch");
    std::unique_ptr<CPublicParamSetPacker> packer;
    std::unique_ptr<Announced> announced;
    std::unique_ptr<CMsgPARChangeParameter::CMsgPARChangeParameterSender> sender;
    threads->runOn(owner, [&] {
        CRwParamSet set;
        set.addParameterObject(
            new CParameter(kId, new CVariant(int32_t{0}), new CVariant(int32_t{0}), new CVariant(int32_t{1000000})));
        packer = std::make_unique<CPublicParamSetPacker>(set);
    });
    threads->runOn(watch, [&] {
        announced = std::make_unique<Announced>();
        announced->subscribe(kId, true);
    });
    threads->runOn(client, [&] { sender = std::make_unique<CMsgPARChangeParameter::CMsgPARChangeParameterSender>(); });
    threads->drain();
    announced->flag.wait(0);

    int32_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 1000000;
        const int32_t v = value;
        threads->post(client, [&sender, v] { sender->sendLong(kId, v); });
        if (announced->flag.wait(10000) != platform::EventFlag::kSignalled) {
            state.SkipWithError("no announcement");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());

    threads->runOn(client, [&] { sender.reset(); });
    threads->runOn(watch, [&] { announced.reset(); });
    threads->runOn(owner, [&] { packer.reset(); });
    threads.reset();
}
BENCHMARK(BM_ChangeRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
