// bench-deps: csi cmdi spds spdi ucswin32 iopi iopmgr framework mmu ossi osswin32 platform
// A remote script's round trip over loopback TCP: the request of an empty
// script on port 2 and its 181-byte answer, through the TCP host channel, the
// serial protocol and the script interpreter (its executer, session and root
// composite made and deleted each time). Its peers in the same run are a raw
// loopback TCP echo that answers the same request with as many bytes as the
// script's answer, and the protocol's own ping (the record [4] on control port
// 0 and its answer); the script's benchmark reports its time per round trip
// over the echo's ("script_to_echo") and over the ping's ("script_to_ping").
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "cmdi/cmdiregistration.h"
#include "csi/ccommandscriptinterpreter.h"
#include "framework/exf.h"
#include "framework/omthread.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/manualtick.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "support/loopback.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace {

constexpr std::size_t kHeader = 7;
constexpr std::size_t kAnswer = 181;

double gPingSeconds = 0;  // per round trip
double gEchoSeconds = 0;

// One record in one datagram: port, flag 0, last 1, little-endian length, bytes.
std::string datagram(uint8_t port, const std::string& payload) {
    std::string bytes{static_cast<char>(port), 0, 1};
    const auto n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    return bytes + payload;
}

bool roundTrip(int fd, const std::string& request, std::size_t answerBytes) {
    std::string answer(kHeader + answerBytes, '\0');
    return ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()) &&
           bench::readAll(fd, answer.data(), answer.size());
}

// The request of an empty script on port 2.
std::string scriptRequest() {
    const std::string script = "<OBJECT><CCmdComposite><Commands></Commands></CCmdComposite></OBJECT>";
    char length[16];
    std::snprintf(length, sizeof length, "%10u", static_cast<unsigned>(script.size()));
    return datagram(2, "<CSI_Command>" + std::string(length) + script + "</CSI_Command>");
}

void BM_RawLoopbackEcho(benchmark::State& state) {
    uint16_t port = 0;
    const int listener = bench::listenOnLoopback(port);
    const std::string request = scriptRequest();
    std::thread echo([listener, n = request.size()] {
        const int fd = ::accept(listener, nullptr, nullptr);
        bench::sendAtOnce(fd);
        std::string bytes(n, '\0');
        const std::string answer(kHeader + kAnswer, 'a');
        while (bench::readAll(fd, bytes.data(), n) &&
               ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) == ssize_t(answer.size())) {
        }
        ::close(fd);
    });
    const int client = bench::connectTo(port);
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(client, request, kAnswer)) state.SkipWithError("echo failed");
        ++trips;
    }
    gEchoSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    ::close(client);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_RawLoopbackEcho)->UseRealTime();

// The framework, the TCP channel on a free port and the serial protocol's
// contexts on a thread of their own.
struct HostLink {
    platform::ManualTick tick;
    OMThread* spdThread = nullptr;
    UCSWin32::CCommunicationChannelTcpIp* channel = nullptr;
    SPDS::CSerialProtokollMGR* manager = nullptr;
    int client = -1;

    HostLink() {
        tick.install();
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        EXF::initialize(10, 100, true);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        spdThread = new OMThread("SPD");
        spdThread->start(true);
        channel = new UCSWin32::CCommunicationChannelTcpIp(SPDS::CSerialProtokollMGR::kChannelName, 0);
        manager = new SPDS::CSerialProtokollMGR();
        manager->createContexts(channel, spdThread);
    }
    void connect() {
        while (client < 0) client = bench::connectTo(channel->getListeningPort());
    }
    // Ends the protocol's side first: a send it completes after the last answer
    // was read still calls back its port's owner, which must be alive then.
    void stop() {
        if (manager == nullptr) return;
        SPDS::CSpdContextHolder::getInstance()->detachAll();
        ::close(client);
        delete channel;
        SPDS::CSpdContextHolder::destroyInstance();
        delete manager;
        manager = nullptr;
        spdThread->destroyThread();
    }
    ~HostLink() {
        stop();
        IOPI::IIOPointMGR::deleteInstance();
        EXF::end();
        OSSI::IOSServiceMGR::deleteInstance();
        tick.uninstall();
    }
};

void BM_PingThroughTheProtocol(benchmark::State& state) {
    HostLink link;
    link.connect();
    const std::string ping = datagram(0, std::string{4, 0, 0, 0});
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(link.client, ping, 4)) state.SkipWithError("ping failed");
        ++trips;
    }
    gPingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
}
BENCHMARK(BM_PingThroughTheProtocol)->UseRealTime();

void BM_EmptyScriptOnPort2(benchmark::State& state) {
    HostLink link;
    CMDI::registerCreators();
    auto* csiThread = new OMThread("CSI");
    csiThread->start(true);
    auto* interpreter = new CSI::CCommandScriptInterpreter(csiThread);
    if (!interpreter->openPorts(link.manager) || !interpreter->start()) {
        state.SkipWithError("interpreter did not start");
        return;
    }
    link.connect();
    const std::string request = scriptRequest();
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(link.client, request, kAnswer)) state.SkipWithError("no answer");
        ++trips;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    state.counters["us_per_trip"] = seconds * 1e6;
    if (gEchoSeconds > 0) state.counters["script_to_echo"] = seconds / gEchoSeconds;
    if (gPingSeconds > 0) state.counters["script_to_ping"] = seconds / gPingSeconds;
    interpreter->prepareTerminate();
    interpreter->closePorts();
    link.stop();
    csiThread->destroyThread();
    delete interpreter;
}
BENCHMARK(BM_EmptyScriptOnPort2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
