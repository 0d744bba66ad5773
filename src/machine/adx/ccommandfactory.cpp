#include "adx/ccommandfactory.h"

#include <algorithm>
#include <climits>
#include <string>

#include "adx/adxtrace.h"
#include "adx/ccmdchangeparameter.h"
#include "adx/ccmddeletefile.h"
#include "adx/ccmddeletefolder.h"
#include "adx/ccmdfileexist.h"
#include "adx/ccmdgetdevicelist.h"
#include "adx/ccmdgetdirectory.h"
#include "adx/ccmdgetmachinemode.h"
#include "adx/ccmdhostacknowledge.h"
#include "adx/ccmdloadfile.h"
#include "adx/ccmdloadicon.h"
#include "adx/ccmdloadobject.h"
#include "adx/ccmdparameterrequest.h"
#include "adx/ccmdrenamefile.h"
#include "adx/ccmdstorefile.h"
#include "adx/ccmdstorefolder.h"
#include "adx/ccmdstoreobject.h"

namespace ADX {

namespace {

using Request = MMU::CGenericRcPtr<BTI::ITypedReader>;
using Creator = CCmdBase* (*)(const Request&, uint32_t, CADXMsgBusClient&);

struct CRow {
    const char* name;
    Creator create;  // null: the request is not served in this build
};

// Compared in this order; the first exact match makes the command.
const CRow kTable[] = {
    {"ChangeParameter",
     [](const Request& r, uint32_t f, CADXMsgBusClient& c) -> CCmdBase* { return new CCmdChangeParameter(r, f, c); }},
    {"StoreObject",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdStoreObject(r, f); }},
    {"StoreFile",
     [](const Request& r, uint32_t f, CADXMsgBusClient& c) -> CCmdBase* { return new CCmdStoreFile(r, f, c); }},
    {"StoreFolder",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdStoreFolder(r, f); }},
    {"DeleteFile",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdDeleteFile(r, f); }},
    {"DeleteFolder",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdDeleteFolder(r, f); }},
    {"ParameterRequest",
     [](const Request& r, uint32_t f, CADXMsgBusClient& c) -> CCmdBase* { return new CCmdParameterRequest(r, f, c); }},
    {"Status",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdHostAcknowledge(r, f); }},
    {"GetDeviceList",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdGetDeviceList(r, f); }},
    {"DirectoryRequest",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdGetDirectory(r, f); }},
    {"LoadObject",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdLoadObject(r, f); }},
    {"LoadFile", [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdLoadFile(r, f); }},
    {"RenameFile",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdRenameFile(r, f); }},
    {"LoadIcon", [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdLoadIcon(r, f); }},
    {"FileExist", [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdFileExist(r, f); }},
    {"GetMachineMode",
     [](const Request& r, uint32_t f, CADXMsgBusClient&) -> CCmdBase* { return new CCmdGetMachineMode(r, f); }},
};

bool readUInt32(BTI::ITypedReader& in, uint32_t& value) {
    unsigned char bytes[4];
    if (in.readRaw(bytes, 4) != 4) return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

}  // namespace

CCmdBase* CCommandFactory::createCommand(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t messageSize) {
    if (request.get() == nullptr) return nullptr;
    BTI::ITypedReader& in = *request;
    uint32_t nameLength = 0;
    uint32_t fieldsLength = 0;
    std::string name;
    bool complete = readUInt32(in, nameLength);
    // The name is read only as far as the frame holds it.
    while (complete && name.size() < nameLength) {
        char chunk[256];
        const int32_t want = static_cast<int32_t>(std::min<std::size_t>(sizeof chunk, nameLength - name.size()));
        const int32_t got = in.readRaw(chunk, want);
        if (got > 0) name.append(chunk, static_cast<std::size_t>(got));
        if (got < want) complete = false;
    }
    complete = complete && readUInt32(in, fieldsLength);
    if (!complete) {
        trace(TCSI::TL_ERROR, "Invalid command received: record too short for its name and fields length");
        return nullptr;
    }
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CCommandFactory::createCommand: <" << name << "> - message size = " << messageSize;
        }
    }
    for (const CRow& row : kTable) {
        if (name != row.name) continue;
        if (row.create == nullptr) break;
        CCmdBase* command = row.create(request, fieldsLength, busClient_);
        command->setMessageSize(messageSize);
        return command;
    }
    trace(TCSI::TL_ERROR, "Invalid command received: " + name);
    const int64_t target = int64_t(in.getCurrentPos()) + int64_t(fieldsLength);
    in.setCurrentPos(static_cast<int32_t>(std::min<int64_t>(target, INT32_MAX)));
    return nullptr;
}

}  // namespace ADX
