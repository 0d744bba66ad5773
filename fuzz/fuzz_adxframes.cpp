// fuzz-deps: adx spdi thm thmi msgi framework ossi osswin32 platform
// Records of the host data exchange on arbitrary bytes: port 4 takes the
// record, the command proxy finds its frame and the factory makes the command
// its name asks for, reading the request fields.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "adx/cadxinputstream.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdbase.h"
#include "adx/ccommandfactory.h"
#include "adx/idatareceivedcb.h"
#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "support/protocolport.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"

namespace {

struct Quiet : ADX::IDataReceivedCB {
    void onDataReceived() override {}
};

// The thread "ADX" of the thread manager, on which the bus client is built
// (its receivers belong to the thread that builds them).
struct Owner : THMI::IThreadOwner {
    const char* getName() const override { return "ADX"; }
    uint32_t getDefaultPriority() const override { return 20; }
};

struct RunEvent : OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

struct Runner : OMReactive {
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
};

// Before any member of the setup: the OS services, the framework, the thread manager.
struct Framework {
    Framework() {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        EXF::initialize(10, 100, true);
        THM::CThreadMgr::createInstance();
        MSGI::IMsgChannel::startDelivery();
    }
};

struct Setup : Framework {
    Setup() {
        THM::CThreadMgr::instance()->registerThreadOwner(&owner);
        runner = std::make_unique<Runner>(owner.getThread());
        platform::EventFlag done;
        runner->send(new RunEvent([&] {
            client = std::make_unique<ADX::CADXMsgBusClient>(owner.getThread());
            done.signal();
        }));
        done.wait(-1);
        input = new ADX::CADXInputStream(&quiet, &protocol);
        stream = MMU::CGenericRcPtr<BTI::ITypedReader>(input);
        factory = std::make_unique<ADX::CCommandFactory>(*client);
    }
    Owner owner;
    std::unique_ptr<Runner> runner;
    testsupport::FakeSerialProtokollMGR protocol;
    Quiet quiet;
    std::unique_ptr<ADX::CADXMsgBusClient> client;
    ADX::CADXInputStream* input = nullptr;
    MMU::CGenericRcPtr<BTI::ITypedReader> stream;
    std::unique_ptr<ADX::CCommandFactory> factory;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    // Half of the inputs get a valid frame start, so that the fields are reached.
    std::string record(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0) {
        const uint32_t length = static_cast<uint32_t>(size - 1);
        record = std::string("\xAA\x77\x23\x55", 4) + std::string(reinterpret_cast<const char*>(&length), 4) +
                 record.substr(1);
    }
    setup.protocol.port(4)->feed(record);
    if (setup.input->readNextMessage()) {
        std::unique_ptr<ADX::CCmdBase> command(
            setup.factory->createCommand(setup.stream, setup.input->getMessageSize()));
        std::string result;
        if (command != nullptr) {
            command->getResult(result);
            command->skipRequest();
        }
    }
    return 0;
}
