#pragma once
// Base of the commands that hold one typed message read from the script: the
// message is made on the heap by its class name (an unknown class makes the
// script fail to load) and carries one reference of the command's own, so
// that delivering it never frees it.
#include <string>

#include "cmdi/icmd.h"
#include "msgi/imessage.h"

namespace CMDI {

class CMessageCmd : public ICmd {
public:
    ~CMessageCmd() override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;

protected:
    // The "Message" attribute.
    void describeMessage(SERI::ISerContext& context);
    MSGI::IMessage* getMessage() const { return static_cast<MSGI::IMessage*>(message_); }
    // The message's fields as bytes of the binary object form.
    static std::string toBytes(MSGI::IMessage* message);

private:
    SERI::IComplexType* message_ = nullptr;
};

}  // namespace CMDI
