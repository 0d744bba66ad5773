#pragma once
// "CCmdUICInput": checks a text input against "Text" (case-sensitive): the latest input that
// arrived before it ran, or with "WaitForInput" the first input after its start.
#include <string>

#include "cmdi/icmd.h"
#include "uimsg/cmsguicinput.h"

namespace UICI {

class CCmdUICInput : public CMDI::ICmd, public CMsgUICInput::CMsgUICInputReceiver {
public:
    static constexpr const char* kClassName = "CCmdUICInput";
    static void registerCreator();

    CCmdUICInput() = default;
    explicit CCmdUICInput(std::string text) : text_(std::move(text)) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onMsgUICInput(const CMsgUICInput& message) override;

    const std::string& lastInput() const { return lastInput_; }

private:
    std::string lastInput_;
    std::string text_;
    bool waitForInput_ = false;
};

}  // namespace UICI
