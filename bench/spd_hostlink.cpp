// bench-deps: spds spdi ucswin32 iopi iopmgr framework mmu ossi osswin32 platform
// The host link: a ping round trip (the record [4] on control port 0 and its
// answer, 11 bytes each way) through the TCP host channel and both contexts
// over loopback TCP, against a raw loopback TCP echo of the same 11 bytes; and
// cutting a 1 MiB record into datagrams and joining it again
// (CSpdDatagramm::next, CProtokollPort::appendFragment) against memcpy of
// 1 MiB. Each peer runs first; the protocol's benchmark reports its time per
// round trip over the echo's ("ping_to_echo", goal at most 2) and its
// throughput over memcpy's ("cut_join_to_memcpy", goal at least 0.25; also
// against a memcpy into a new 1 MiB buffer each time, "..._new_buffer").
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "framework/exf.h"
#include "framework/omthread.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/manualtick.h"
#include "spdi/iprotokollcb.h"
#include "spds/cprotokollport.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "spds/cspddatagramm.h"
#include "support/loopback.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace {

constexpr std::size_t kPingBytes = 11;
const char kPing[kPingBytes] = {0, 0, 1, 4, 0, 0, 0, 4, 0, 0, 0};

double gEchoSeconds = 0;  // per round trip
double gMemcpyRate = 0;   // bytes per second

bool roundTrip(int fd) {
    char answer[kPingBytes];
    return ::send(fd, kPing, kPingBytes, MSG_NOSIGNAL) == ssize_t(kPingBytes) && bench::readAll(fd, answer, kPingBytes);
}

void BM_RawLoopbackEcho(benchmark::State& state) {
    uint16_t port = 0;
    const int listener = bench::listenOnLoopback(port);
    std::thread echo([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        bench::sendAtOnce(fd);
        char bytes[kPingBytes];
        while (bench::readAll(fd, bytes, kPingBytes) &&
               ::send(fd, bytes, kPingBytes, MSG_NOSIGNAL) == ssize_t(kPingBytes)) {
        }
        ::close(fd);
    });
    const int client = bench::connectTo(port);
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(client)) state.SkipWithError("echo failed");
        ++trips;
    }
    gEchoSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    ::close(client);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_RawLoopbackEcho)->UseRealTime();

void BM_PingThroughTheProtocol(benchmark::State& state) {
    platform::ManualTick tick;
    tick.install();
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    EXF::initialize(10, 100, true);
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    auto* spd = new OMThread("SPD");
    spd->start(true);
    auto* channel = new UCSWin32::CCommunicationChannelTcpIp(SPDS::CSerialProtokollMGR::kChannelName, 0);
    auto* manager = new SPDS::CSerialProtokollMGR();
    manager->createContexts(channel, spd);
    int client = -1;
    while (client < 0) client = bench::connectTo(channel->getListeningPort());
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(client)) state.SkipWithError("ping failed");
        ++trips;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    if (gEchoSeconds > 0) state.counters["ping_to_echo"] = seconds / gEchoSeconds;
    SPDS::CSpdContextHolder::getInstance()->detachAll();
    ::close(client);
    delete channel;
    SPDS::CSpdContextHolder::destroyInstance();
    delete manager;
    spd->destroyThread();
    IOPI::IIOPointMGR::deleteInstance();
    EXF::end();
    OSSI::IOSServiceMGR::deleteInstance();
    tick.uninstall();
}
BENCHMARK(BM_PingThroughTheProtocol)->UseRealTime();

constexpr std::size_t kRecordBytes = 1 << 20;

void BM_MemcpyOneMiB(benchmark::State& state) {
    std::string from(kRecordBytes, 'm');
    std::string to(kRecordBytes, '\0');
    const auto start = std::chrono::steady_clock::now();
    int64_t copies = 0;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kRecordBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++copies;
    }
    gMemcpyRate =
        double(copies * kRecordBytes) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed(copies * int64_t(kRecordBytes));
}
BENCHMARK(BM_MemcpyOneMiB);

// The same copy into a new buffer each time, as a joined record needs one
// (its first touch costs page faults, which the reused buffer above does not pay).
double gFreshMemcpyRate = 0;
void BM_MemcpyOneMiBIntoNewBuffer(benchmark::State& state) {
    std::string from(kRecordBytes, 'm');
    const auto start = std::chrono::steady_clock::now();
    int64_t copies = 0;
    for (auto _ : state) {
        std::unique_ptr<char[]> to(new char[kRecordBytes]);
        std::memcpy(to.get(), from.data(), kRecordBytes);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
        ++copies;
    }
    gFreshMemcpyRate =
        double(copies * kRecordBytes) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed(copies * int64_t(kRecordBytes));
}
BENCHMARK(BM_MemcpyOneMiBIntoNewBuffer);

// Takes each record as it completes, as an owner does.
struct Taker : SPDI::IProtokollCB {
    void onConnectionFailed() override {}
    void onReceived() override { benchmark::DoNotOptimize(port->getReader().get()); }
    void onSent() override {}
    SPDS::CProtokollPort* port = nullptr;
};

void BM_CutAndJoinOneMiB(benchmark::State& state) {
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    const std::string record(kRecordBytes, 'r');
    Taker taker;
    SPDS::CProtokollPort port(2, &taker, nullptr);
    taker.port = &port;
    SPDS::CSpdDatagramm* d = SPDS::CSpdDatagramm::create(2, record.data(), record.size(), &taker);
    const auto start = std::chrono::steady_clock::now();
    int64_t records = 0;
    for (auto _ : state) {
        for (bool more = d->first(0); more; more = d->next(0)) {
            const std::string& g = d->getDatagram();
            port.appendFragment(g[2] != 0, g.data() + 7, static_cast<int32_t>(g.size() - 7));
        }
        ++records;
    }
    const double rate = double(records * kRecordBytes) /
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (gMemcpyRate > 0) state.counters["cut_join_to_memcpy"] = rate / gMemcpyRate;
    if (gFreshMemcpyRate > 0) state.counters["cut_join_to_memcpy_new_buffer"] = rate / gFreshMemcpyRate;
    delete d;
    state.SetBytesProcessed(records * int64_t(kRecordBytes));
    OSSI::IOSServiceMGR::deleteInstance();
}
BENCHMARK(BM_CutAndJoinOneMiB);

}  // namespace

BENCHMARK_MAIN();
