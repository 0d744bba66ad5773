#pragma once
// The exceptions the system reports on the bus, listed for the exceptions
// window: a value model whose i-th value (from 1) is the i-th report. Reports of
// conditions and of the main drive are shown elsewhere; a low-memory report
// frees the bitmaps and asks for its help page instead.
#include <cstdint>
#include <vector>

#include "framework/ommemorymanager.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICUtil {

class CUIModelExceptions : public UICI::IUIReactiveAndMsgHandler,
                           public UIF::CUIFValueModel,
                           public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    static constexpr int32_t kTextLength = 99;
    static constexpr int32_t kLowMemory = 31;
    static constexpr const char* kLowMemoryPage = "htm://w4742.htm";

    class CException : public UIF::CUIFSimpleTextPresentationModel {
    public:
        // The text is cut to its first 99 characters.
        CException(int32_t type, int32_t severity, const std::string& text);
        int32_t type() const { return type_; }
        int32_t severity() const { return severity_; }
        const std::string& text() const { return text_; }

    private:
        std::string text_;
        int32_t type_;
        int32_t severity_;
    };

    // Empties the list.
    class CActionConfirmOK : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionConfirmOK(CUIModelExceptions* model);
        void performWithValue(float value) override;

    private:
        CUIModelExceptions* model_;
    };

    // The framework's allocation, not the small objects'.
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    explicit CUIModelExceptions(OMThread* thread);
    ~CUIModelExceptions() override;

    const char* getName() override { return "CUIModelExceptions"; }

    bool create() override;
    void terminate() override;

    float minimum() override { return 1; }
    float maximum() override { return static_cast<float>(exceptions_.size()); }
    UIF::CUIFPresentationModel* modelForValue(float value) override;

    void onMsgException(const MSBI::CMsgException& message) override;

    // Lists the report unless it is shown elsewhere (what the bus message does).
    void report(int32_t type, int32_t severity, const std::string& text);
    void confirm();
    UICI::IUIAction* confirmAction() const { return confirm_; }
    size_t count() const { return exceptions_.size(); }
    CException* at(size_t index) const { return exceptions_[index]; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;
    void destroyIfUnreferenced() override;

private:
    std::vector<CException*> exceptions_;
    CActionConfirmOK* confirm_ = nullptr;
    bool ending_ = false;
};

}  // namespace UICUtil
