#pragma once
// Takes the communication channel "Name" into use (initialises it) and
// succeeds, also when there is none; "Text" and "TimeoutMs" are only read.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class ICommunicationChannel;

class CCmdIOPTestCommunicationChannel : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPTestCommunicationChannel";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override { succeed(); }

private:
    std::string name_;
    std::string text_;
    int32_t timeoutMs_ = 0;
    ICommunicationChannel* channel_ = nullptr;
};

}  // namespace IOPI
