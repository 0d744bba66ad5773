#pragma once
// A modal message box over the current screen: its buttons end it with a result (0 confirms,
// 1 declines), its text model edits a parameter's temporary value, and the one registered
// factory builds and shows it for every request. The product's window builds the widget tree.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "pari/paramids.h"
#include "uicutil/cuimodeltext.h"
#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uimsg/cmsguicmessageboxclose.h"

namespace UIF {
class CUIFDefaultValueModel;
class CUIFPresentationModel;
class CUIFSimpleTextPresentationModel;
class CUIFValueModel;
class CUIFWidget;
}  // namespace UIF

namespace UICUtil {

class IUIWinMsgBox : public UICI::IUIWinAdapter,
                     public CUIModelText::ITextCB,
                     public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseReceiver {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    static constexpr int32_t kMaxType = 12;
    static constexpr int32_t kThumbnailId = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kFeatureStringValueId = PARI::TQX_FEATURE_STRING_VALUE;

    class IFactory {
    public:
        virtual ~IFactory() = default;
        // Builds the box, stores its address in box (when given) while it is shown, shows it
        // and answers its result once it has ended.
        virtual int32_t requestBox(int32_t type, const char* text, const ParameterPtr& parameter,
                                   IUIWinMsgBox** box) = 0;
    };

    // Ends its box with its result.
    class CConfirmationAction : public UICI::IUIAction {
    public:
        CConfirmationAction(IUIWinMsgBox* box, int32_t result);  // a null box is fatal
        void performWithValue(float value) override;

    private:
        IUIWinMsgBox* box_;
        int32_t result_;
    };

    // Edits the last announced value of a parameter in a box and requests the change when
    // confirmed; then the confirm or the cancel action, when given.
    class CActionChangeParam : public UICI::IUIAction,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        CActionChangeParam(int32_t id, UIF::IUIFActionCB* onConfirm = nullptr, UIF::IUIFActionCB* onCancel = nullptr);
        ~CActionChangeParam() override;
        void performWithValue(float value) override;

    private:
        int32_t id_;
        UIF::IUIFActionCB* onConfirm_;
        UIF::IUIFActionCB* onCancel_;
    };

    // Edits the element the index model selects of a string-vector parameter (a negative or
    // too large index appends) and requests the changed vector when confirmed.
    class CActionChangeStringVectorParam : public UICI::IUIAction,
                                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        CActionChangeStringVectorParam(int32_t id, UIF::CUIFValueModel* index);  // a null model is fatal
        ~CActionChangeStringVectorParam() override;
        void performWithValue(float value) override;

    private:
        int32_t id_;
        UIF::CUIFValueModel* index_;
    };

    // Boxes that may be open at once, one inside the run of the other.
    static constexpr int32_t kMostOpenBoxes = 16;

    // Hands the request to the registered factory. Without one, or with kMostOpenBoxes boxes
    // already open: 1 (declined) and an Error trace.
    static int32_t requestBox(int32_t type, const char* text, const ParameterPtr& parameter,
                              IUIWinMsgBox** box = nullptr);
    // Whether the box of the last request that returned was taken down unanswered: shown, and its
    // run ended from outside (the screen under it went) before the user, a close or closeAll
    // answered it.
    static bool lastEndedUnanswered();
    // Whether a box is shown now (its run is on the UI thread's stack).
    static bool isAnyShown();
    // Not owned until deleteFactory, which deletes the registered one.
    static void setFactory(IFactory* factory);
    static void deleteFactory();
    static IFactory* factory();

    IUIWinMsgBox(int32_t type, const char* text, const ParameterPtr& parameter);
    ~IUIWinMsgBox() override;

    // Queues the dialog's close; the widget tree goes with the dialog.
    void close() override;
    // Builds the widget tree and runs it modally; answers the result.
    virtual int32_t show();
    virtual UIF::CUIFWidget* createRootWidget() = 0;

    // Stores the result; types 5, 6 and 12 confirmed (0) accept the text first. Then closes.
    void confirm(int32_t result);
    // Ends every shown box with the result, the innermost first (the UI is going down).
    static void closeAll(int32_t result);
    UIF::IUIFActionCB* createConfirmationAction(int32_t result);
    static UIF::IUIFActionCB* createChangeParamAction(int32_t id, UIF::IUIFActionCB* onConfirm = nullptr,
                                                      UIF::IUIFActionCB* onCancel = nullptr);
    static UIF::IUIFActionCB* createChangeStringVectorParamAction(int32_t id, UIF::CUIFValueModel* index);

    // BoxId 0 or below ends the box with 1; a positive id is the service's.
    void onMsgUICMessageBoxClose(const UICI::CMsgUICMessageBoxClose& message) override;
    // The accepted value becomes the parameter's temporary value (none clears it).
    void onTextAccepted(const ParameterPtr& parameter) override;

    UIF::CUIFDefaultValueModel* typeModel() const { return typeModel_; }
    CUIModelText* textModel() const { return textModel_; }
    // What the text panel shows: the text model for the thumbnail parameter and for an
    // "htm://" page, else the message.
    UIF::CUIFPresentationModel* textPanelModel();
    // The message, where the text panel shows the thumbnail parameter's picture in its place;
    // else none (the text panel shows the message itself).
    UIF::CUIFPresentationModel* questionModel() const;
    // The words of a box that asks about a stored entry: "<verb> <name>?" ("Delete MyDesign1?"),
    // "<verb>?" without a name.
    static std::string entryQuestion(const char* verb, const std::string& name);

    int32_t result() const { return result_; }
    int32_t type() const { return type_; }
    bool isShown() const { return shown_; }
    const ParameterPtr& parameter() const { return parameter_; }
    UIF::CUIFWidget* rootWidget() const { return root_; }

private:
    int32_t result_ = 1;
    int32_t type_;
    bool shown_ = false;
    bool answered_ = false;
    ParameterPtr parameter_;
    UIF::CUIFWidget* root_ = nullptr;
    CUIModelText* textModel_;
    UIF::CUIFDefaultValueModel* typeModel_;
    UIF::CUIFSimpleTextPresentationModel* messageModel_ = nullptr;
    std::string message_;
};

}  // namespace UICUtil
