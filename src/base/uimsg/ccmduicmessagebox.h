#pragma once
// "CCmdUICMessageBox": shows a message box ("BoxType", "Text") and waits for its result;
// succeeds when the result equals "RequestedResult", fails otherwise. Results of other boxes,
// and any result while the command is not running, are ignored.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

class CCmdUICMessageBox : public CMDI::ICmd,
                          public CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
                          public CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    static constexpr const char* kClassName = "CCmdUICMessageBox";
    static void registerCreator();

    CCmdUICMessageBox() = default;
    CCmdUICMessageBox(int32_t boxType, std::string text, int32_t requestedResult)
        : boxType_(boxType), requestedResult_(requestedResult), text_(std::move(text)) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onMsgUICMessageBoxResult(const CMsgUICMessageBoxResult& message) override;

    int32_t awaitedBoxId() const { return boxId_; }

private:
    int32_t boxId_ = 0;
    int32_t boxType_ = 0;
    int32_t requestedResult_ = 0;
    std::string text_;
};

}  // namespace UICI
