#pragma once
// Sends the held message (its bound fields set from variables before each
// execution); fails when no receiver took it, and without sending it when its
// receiver would refuse it.
#include <memory>

#include "cmdi/cmessagecmd.h"
#include "msgi/imsgsender.h"

namespace CMDI {

class CCmdMsg : public CMessageCmd {
public:
    static constexpr const char* kClassName = "CCmdMsg";
    static void registerCreator();

    // A plain sender on the channel of the held message's class.
    class CSender : public MSGI::IMsgSender {
    public:
        using IMsgSender::IMsgSender;
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override { describeMessage(context); }
    void attachChildren() override;
    void execute() override;

private:
    std::unique_ptr<CSender> sender_;
};

}  // namespace CMDI
