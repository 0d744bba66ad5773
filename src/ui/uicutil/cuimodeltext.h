#pragma once
// The text behind a keyboard or number field: at most 350 characters edited by keys, told to
// callbacks and to the widgets that show it, formatted from a bound parameter and built back into
// one, with a four-function calculator mode. A text "htm://<page>" turns the panel that shows it
// into that HTML page, scrolled by the knobs.
#include <cstdint>
#include <memory>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "uici/iuithing.h"
#include "uif/cuifsimpletextpresentationmodel.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
class CUIFValueModel;
class CUIFWidget;
}  // namespace UIF

namespace UICUtil {

class CUIModelText : public UICI::IUIThing, public UIF::CUIFSimpleTextPresentationModel {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    class ITextCB {
    public:
        virtual ~ITextCB() = default;
        virtual void onTextChanged(const ParameterPtr& /*parameter*/) {}
        virtual void onTextCleared() {}
        virtual void onTextAccepted(const ParameterPtr& /*parameter*/) {}
        virtual void onValueChanged(float /*value*/) {}
        virtual void onValueAccepted(float /*value*/) {}
    };

    // Operation codes: 0 equals, 1 clear, 2 divide, 3 multiply, 4 subtract, 5 add.
    class CCalculator {
    public:
        explicit CCalculator(CUIModelText* model);  // a null model is fatal
        void operate(float value, int32_t code);

    private:
        float compute() const;

        float accumulator_ = 0;
        float operand_ = 0;
        int32_t pending_ = 0;
        CUIModelText* model_;
    };

    // The key actions (cuimodeltextactions.h); each holds the model by plain pointer.
    class CActionAddText;
    class CActionBackSpace;
    class CActionClear;
    class CActionFinished;
    class CActionCalculatorOperation;

    static constexpr uint32_t MAX_TEXT = 350;

    // Mode 0 enters text; mode 1 is the calculator (text "0", replace on input).
    explicit CUIModelText(int32_t mode = 0);
    ~CUIModelText() override;

    void addText(const char* text);
    void backSpace();
    void clear();
    void finish();
    void setText(const char* text);  // null: empty
    void setParameter(const ParameterPtr& parameter);
    void setReplaceOnInput();
    void calculate(int32_t code);

    // New actions with no reference taken. The key text is not copied: it outlives the action.
    CActionAddText* createAddTextAction(const char* text);
    CActionBackSpace* createBackSpaceAction();
    CActionClear* createClearAction();
    CActionFinished* createFinishedAction();
    CActionCalculatorOperation* createCalculatorOperationAction(int32_t code);

    void addCallback(ITextCB* callback);
    void removeCallback(ITextCB* callback);

    const char* text() const { return text_; }
    bool replaceOnInput() const { return replaceOnInput_; }

    // The value of the text as a parameter of the bound one's id, or empty.
    ParameterPtr createParameterFromText() const;

    // The picture of a bound thumbnail parameter (bytes or a resource name), made once.
    UIF::IUIFBitmapProvider* bitmap() override;

    bool create() override;
    void terminate() override;

    // The first draw of an empty-valued panel with a text "htm://<page>": the panel shows the
    // page, the text empties, the knobs 1 and 2 scroll the page and the fill turns transparent.
    void prepareDraw(UIF::CUIFWidget* widget) override;
    // Scrolls the page by Delta x 200 / TicksPerRotation pixels within 0 to its maximum; a
    // message without ticks per rotation is skipped.
    void onMsg(const MIEI::CMsgMIEEncoderValueChanged& message);

private:
    // The knobs' receiver, made on the drawing (UI) thread when the page mode starts.
    class CEncoderReceiver : public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
    public:
        explicit CEncoderReceiver(CUIModelText* model) : model_(model) {}
        void onMsgMIEEncoderValueChanged(const MIEI::CMsgMIEEncoderValueChanged& message) override {
            model_->onMsg(message);
        }

    private:
        CUIModelText* model_;
    };

    void notifyTextChanged();
    void updateTextFromParameter();
    void copyText(const char* text, size_t limit);

    bool replaceOnInput_ = false;
    ParameterPtr parameter_;
    char text_[MAX_TEXT + 1] = {};
    CCalculator* calculator_ = nullptr;
    UIF::CUIFStreamedBitmapProvider* bitmap_ = nullptr;
    std::vector<ITextCB*> callbacks_;
    UIF::CUIFValueModel* scroll_ = nullptr;
    std::unique_ptr<CEncoderReceiver> encoders_;
};

}  // namespace UICUtil
