// fuzz-deps: adx sdd sddwin32 fsawin32 spdi thm thmi msgi framework ossi osswin32 platform
// Records of the host data exchange on arbitrary bytes: port 4 takes the
// record, the command proxy finds its frame and the factory makes the command
// its name asks for, reading the request fields. The command then runs
// against the card devices of a temporary working folder, as the service runs
// it, and is deleted as soon as it reports its end (or gives up waiting).
// The working folder becomes the current folder: the command line's paths are
// made absolute first (workingfolder.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "adx/cadxinputstream.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdbase.h"
#include "adx/ccommandfactory.h"
#include "adx/iadxdonecallback.h"
#include "adx/idatareceivedcb.h"
#include "framework/exf.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "sdd/cdevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "support/protocolport.h"
#include "thm/cthreadmgr.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

struct Quiet : ADX::IDataReceivedCB {
    void onDataReceived() override {}
};

struct Done : ADX::IAdxDoneCallback {
    void onCommandDone(bool, uint32_t) override { flag.signal(); }
    platform::EventFlag flag;
};

// The three cards in the working folder. Taken names with nodes after them:
// the entry AAA.BIN, the object OBJ whose first folder holds an entry, and the
// folder FLOWERS on the embroidery card.
struct Cards : fuzzsupport::WorkingFolder {
    Cards() : WorkingFolder("adxframes") {
        namespace fs = std::filesystem;
        const fs::path app = this->app();
        for (const char* folder : {"PC_CARD/Backup", "PC_CARD/OBJ/A", "EBY_PC_CARD/FLOWERS"})
            fs::create_directories(app / folder);
        std::ofstream(app / "PC_CARD/AAA.BIN") << "kept";
        std::ofstream(app / "PC_CARD/OBJ/A/ITEM.TXT") << "i";
        for (int i = 0; i < 300; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d", i);
            std::ofstream(app / ("PC_CARD/B" + std::string(name) + ".BIN"));
            std::ofstream(app / ("EBY_PC_CARD/G" + std::string(name) + ".EXP"));
            fs::create_directories(app / ("PC_CARD/OBJ/Z" + std::string(name)));
        }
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
    Setup() : worker("ADX", 20) {
        worker.onThread([&] { client = std::make_unique<ADX::CADXMsgBusClient>(worker.owner.getThread()); });
        input = new ADX::CADXInputStream(&quiet, &protocol);
        stream = MMU::CGenericRcPtr<BTI::ITypedReader>(input);
        factory = std::make_unique<ADX::CCommandFactory>(*client);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder.path + "/prog"));
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        SDDWin32::createWin32Devices();
    }
    Cards folder;
    // The thread on which the bus client is built (its receivers belong to the thread that builds them).
    fuzzsupport::WorkerThread worker;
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
        Done done;  // outlives the command, which may report after the wait
        ADX::CCmdBase::Ptr command(setup.factory->createCommand(setup.stream, setup.input->getMessageSize()));
        std::string result;
        if (command != nullptr) {
            command->setDoneCallback(&done);
            // As the service: a command that is not asynchronous, or refuses, has ended.
            if (command->execute() && command->isAsync()) done.flag.wait(2000);
            command->getResult(result);
            command->skipRequest();
        }
    }
    return 0;
}
