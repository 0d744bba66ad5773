// bench-deps: adx spds spdi ucswin32 iopi iopmgr pari msgi framework mmu ossi osswin32 platform
// A host's "ChangeParameter" round trip over loopback TCP: the 68-byte request
// datagram on port 4 (a frame with the record of "Id" 308 and "Value" "700")
// and its 66-byte "Status" answer, through the TCP host channel, the serial
// protocol, the data-exchange service with its frame reader, the command, the
// bus client's change message to the parameter's owner, and the answer frame.
// Its peer in the same run is a raw loopback TCP echo of the same 68 bytes;
// the service's benchmark prints both rates and "change_to_echo", its time per
// round trip over the echo's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "adx/cadxmsgbusclient.h"
#include "adx/cservice.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "pari/cmsgparchangeparameter.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "support/benchthreads.h"
#include "support/loopback.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace {

constexpr std::size_t kAnswerBytes = 7 + 8 + 51;

double gEchoSeconds = 0;  // per round trip

std::string field(const std::string& tag, const std::string& value) {
    return bench::u32(uint32_t(tag.size())) + tag + bench::u32(uint32_t(value.size())) + value;
}
// The request datagram: port 4, flag 0, last 1, length, the frame.
std::string changeRequest() {
    const std::string fields = field("Id", bench::u32(308)) + field("Value", "700");
    const std::string record = bench::u32(15) + "ChangeParameter" + bench::u32(uint32_t(fields.size())) + fields;
    const std::string frame = std::string("\xAA\x77\x23\x55", 4) + bench::u32(uint32_t(record.size())) + record;
    return std::string{4, 0, 1} + bench::u32(uint32_t(frame.size())) + frame;
}

bool roundTrip(int fd, const std::string& request, std::size_t answerBytes) {
    std::string answer(answerBytes, '\0');
    return ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()) &&
           bench::readAll(fd, answer.data(), answer.size());
}

void BM_RawLoopbackEcho(benchmark::State& state) {
    const std::string request = changeRequest();
    uint16_t port = 0;
    const int listener = bench::listenOnLoopback(port);
    const std::size_t n = request.size();
    std::thread echo([listener, n] {
        const int fd = ::accept(listener, nullptr, nullptr);
        bench::sendAtOnce(fd);
        std::string bytes(n, '\0');
        while (bench::readAll(fd, bytes.data(), n) && ::send(fd, bytes.data(), n, MSG_NOSIGNAL) == ssize_t(n)) {
        }
        ::close(fd);
    });
    const int client = bench::connectTo(port);
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(client, request, n)) state.SkipWithError("echo failed");
        ++trips;
    }
    gEchoSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    state.counters["trips_per_s"] = 1.0 / gEchoSeconds;
    ::close(client);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_RawLoopbackEcho)->UseRealTime();

// The owner of parameter 308: takes the change requests.
class Owner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    Owner() { subscribe(308); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter&) override { ++changes; }
    std::atomic<int64_t> changes{0};
};

void BM_ChangeParameterOnPort4(benchmark::State& state) {
    bench::startFramework();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    bench::WorkingThread spd("SPD", 12);
    bench::WorkingThread adx("ADX", 20);
    bench::WorkingThread owner("Owner", 25);
    auto* channel = new UCSWin32::CCommunicationChannelTcpIp(SPDS::CSerialProtokollMGR::kChannelName, 0);
    auto* manager = new SPDS::CSerialProtokollMGR();
    manager->createContexts(channel, spd.thread());
    Owner* parameterOwner = nullptr;
    owner.run([&] { parameterOwner = new Owner(); });
    ADX::CADXMsgBusClient* client = nullptr;
    ADX::CService* service = nullptr;
    adx.run([&] {
        client = new ADX::CADXMsgBusClient(adx.thread());
        client->startBehavior();
        service = new ADX::CService(*client, adx.thread(), manager);
        service->start();
    });
    // The channel listens once its thread has opened it, and the service takes requests once its
    // port is open: until then a request gets no answer. Both are awaited, each within a bound.
    const auto ready = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int host = -1;
    while (host < 0 && std::chrono::steady_clock::now() < ready) {
        host = bench::connectTo(channel->getListeningPort());
        if (host < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string request = changeRequest();
    bool answered = false;
    if (host >= 0) {
        const timeval wait{1, 0};
        ::setsockopt(host, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        while (!answered && std::chrono::steady_clock::now() < ready) answered = roundTrip(host, request, kAnswerBytes);
        // From then on a missing answer fails the run instead of holding it.
        const timeval bound{10, 0};
        ::setsockopt(host, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    if (!answered) state.SkipWithError("the service did not answer");

    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!roundTrip(host, request, kAnswerBytes)) state.SkipWithError("no answer");
        ++trips;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips);
    state.counters["trips_per_s"] = 1.0 / seconds;
    if (gEchoSeconds > 0) state.counters["change_to_echo"] = seconds / gEchoSeconds;
    // The answer leaves before the owner's thread takes the change: give it a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (parameterOwner->changes.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (parameterOwner->changes.load() == 0) state.SkipWithError("changes did not reach the owner");
    std::printf("ChangeParameter round trips: %.0f/s, raw echo: %.0f/s, time ratio %.2f\n", 1.0 / seconds,
                gEchoSeconds > 0 ? 1.0 / gEchoSeconds : 0.0, gEchoSeconds > 0 ? seconds / gEchoSeconds : 0.0);

    adx.run([&] {
        delete service;
        delete client;
    });
    owner.run([&] { delete parameterOwner; });
    SPDS::CSpdContextHolder::getInstance()->detachAll();
    ::close(host);
    delete channel;
    SPDS::CSpdContextHolder::destroyInstance();
    delete manager;
    IOPI::IIOPointMGR::deleteInstance();
}
BENCHMARK(BM_ChangeParameterOnPort4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
