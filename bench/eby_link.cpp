// bench-deps: emm ebyi pfe pfei iopmgr iopi pla msgi thm thmi symi osswin32 ossi mmu framework seri tcsi bti platform
// Round trips of the module status query 'S' (3 answer bytes):
// - through the real path: CMsgEBYSendData from a sender thread, the "EMM"
//   link, the emulated NG module point of the authored machine, and
//   CMsgEBYReceiveData back on the sender's thread (each reply sends the next
//   request, 100 in a batch);
// - directly on the same point in the same run: stop, read 3 bytes, write 'S'.
// "link_per_s" and "direct_per_s" are round trips per second, "ratio" the
// link's time per round trip over the direct one's. One planned stitch needs
// at most two exchanges.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "emm/cmodulecmdexecutor.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/cexpressionnamespace.h"
#include "support/benchthreads.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

#ifndef TQX_SOURCE_DIR
#define TQX_SOURCE_DIR "."
#endif

namespace {

constexpr int kBatch = 100;
const std::string kStatus("s\x06G", 3);

class Phase : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override { failed = true; }
    bool failed = false;
};

// Sends 'S' and, on each reply, the next one until the batch is done.
class Requester : public EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataReceiver {
public:
    void start(int count) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            left_ = count;
            bad_ = false;
        }
        sender_.send("S", 3);
    }
    void onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) override {
        std::lock_guard<std::mutex> guard(mutex_);
        if (message.getDataReceived() != kStatus) bad_ = true;
        if (--left_ > 0) {
            sender_.send("S", 3);
            return;
        }
        done_.notify_all();
    }
    // False when an answer was wrong.
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return left_ <= 0; });
        return !bad_;
    }

private:
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender sender_;
    std::mutex mutex_;
    std::condition_variable done_;
    int left_ = 0;
    bool bad_ = false;
};

std::string authoredMachine() {
    std::ifstream in(std::string(TQX_SOURCE_DIR) + "/data/AppData/EmulatedMachine1.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The authored machine's network with its module point, the link on "EMM" and
// a requester on "CMD"; made once and kept until exit.
struct World {
    World() : pfe("PFE", 15), emm("EMM", 20), cmd("CMD", 25) {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        static Phase phase;
        pfe.run([&] {
            auto* space = new PFE::CExpressionNamespace();
            space->loadText(authoredMachine(), "EmulatedMachine1.xml");
            space->resolve();
            space->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase)));
        });
        point = IOPI::IUartDevice::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("uartEmbroidery"));
        emm.run([&] {
            link = new EMM::CModuleCmdExecutor(emm.thread());
            link->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase)));
        });
        cmd.run([&] { requester = new Requester(); });
        ready = point != nullptr && !phase.failed;
    }
    bench::WorkingThread pfe;
    bench::WorkingThread emm;
    bench::WorkingThread cmd;
    IOPI::IUartDevice* point = nullptr;
    EMM::CModuleCmdExecutor* link = nullptr;
    Requester* requester = nullptr;
    bool ready = false;
};

World& world() {
    static World* w = new World;
    return *w;
}

void BM_StatusRoundTrip(benchmark::State& state) {
    bench::startFramework();
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no module point");
        return;
    }
    double link = 0, direct = 0;
    char answer[3];
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.cmd.run([&] { w.requester->start(kBatch); });
        const bool linkGood = w.requester->wait();
        auto t1 = std::chrono::steady_clock::now();
        bool directGood = true;
        // Without the link's callback (its next request installs it again).
        w.point->setCB(nullptr);
        for (int i = 0; i < kBatch; ++i) {
            w.point->stop();
            w.point->getStreamReader()->read(answer, 3);
            w.point->getStreamWriter()->write("S", 1);
            directGood = directGood && std::string(answer, 3) == kStatus;
        }
        auto t2 = std::chrono::steady_clock::now();
        if (!linkGood || !directGood) state.SkipWithError("a wrong status answer");
        link += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    const double trips = double(state.iterations()) * kBatch;
    state.counters["link_per_s"] = link > 0 ? trips / link : 0;
    state.counters["direct_per_s"] = direct > 0 ? trips / direct : 0;
    state.counters["ratio"] = direct > 0 ? link / direct : 0;
}
BENCHMARK(BM_StatusRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
