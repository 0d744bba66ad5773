#include "cmdi/cmessagecmd.h"

#include "msgi/imsgfactory.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "seri/cstreamingerror.h"
#include "seri/iinputstreamer.h"

namespace CMDI {

CMessageCmd::~CMessageCmd() {
    if (MSGI::IMessage* message = getMessage()) message->release();
}

SERI::IInputStreamer& CMessageCmd::read(SERI::IInputStreamer& streamer) {
    MSGI::IMessage* before = getMessage();
    ICmd::read(streamer);
    MSGI::IMessage* after = getMessage();
    if (after != before) {
        if (before != nullptr) before->release();
        if (after != nullptr) after->addRef();
    }
    // A message without what it cannot do without makes the script fail to load.
    const char* missing = after != nullptr ? after->getMissingAttribute() : nullptr;
    if (missing != nullptr && streamer.getState() == SERI::IStreamer::eGood) {
        const std::string what = std::string(after->getClassName()) + " without \"" + missing + "\"";
        SERI::CStreamingError::reportBadFormat(static_cast<int32_t>(streamer.getPosition()), what.c_str());
        streamer.setState(SERI::IStreamer::eBadFormat);
    }
    return streamer;
}

void CMessageCmd::describeMessage(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "Message", message_, &MSGI::IMsgFactoryNotPooled::instance());
}

std::string CMessageCmd::toBytes(MSGI::IMessage* message) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        message->write(out);
        writer.flush();
    }
    return bytes;
}

}  // namespace CMDI
