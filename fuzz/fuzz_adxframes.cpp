// fuzz-deps: adx spdi framework osswin32
// Records of the host data exchange on arbitrary bytes: port 4 takes the
// record, the command proxy finds its frame and the factory makes the command
// its name asks for, reading the request fields.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "adx/cadxinputstream.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdbase.h"
#include "adx/ccommandfactory.h"
#include "adx/idatareceivedcb.h"
#include "framework/exf.h"
#include "osswin32/cosservicemgr.h"
#include "support/protocolport.h"

namespace {

struct Quiet : ADX::IDataReceivedCB {
    void onDataReceived() override {}
};

struct Setup {
    Setup() {
        EXF::initialize(10, 100, true);
        client = std::make_unique<ADX::CADXMsgBusClient>(nullptr);
        input = new ADX::CADXInputStream(&quiet, &protocol);
        stream = MMU::CGenericRcPtr<BTI::ITypedReader>(input);
        factory = std::make_unique<ADX::CCommandFactory>(*client);
    }
    OSSWin32::COSServiceMGR service;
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
