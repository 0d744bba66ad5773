#pragma once
// One knob of the machine: its turns go to the item on top of a stack that the shown windows
// push and pop. The ticks of a turn are summed until the knob has rested for 50 ms and then
// applied as one increment of ticks x units per rotation / ticks per rotation.
//
//   started
//     working
//       idle          -- evUICUtilMIEValueChanged / sum --> valueChanged
//       valueChanged  -- evUICUtilMIEValueChanged / sum --> valueChanged (timeout again)
//                     -- 50 ms / applyTurn --> idle
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "uici/imiemapaction.h"
#include "uici/iuiaction.h"
#include "uici/iuireactive.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICI {
class CUIParamAdapter;
}

namespace UICUtil {

class CUIManualIncrementEncoder : public UICI::IUIReactive,
                                  public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    // One entry of the stack: performs its action (retained) with the increment; the null item
    // has none and swallows the turns.
    class CActionItem {
    public:
        CActionItem(UICI::IUIAction* action, float unitsPerRotation);
        virtual ~CActionItem();
        CActionItem(const CActionItem&) = delete;
        CActionItem& operator=(const CActionItem&) = delete;

        virtual void increment(float amount);
        float unitsPerRotation() const { return unitsPerRotation_; }

    protected:
        // The units of one rotation for a model's range: the range per sweep of the degrees,
        // else 32 steps, else 32; negative with the direction.
        void updateUnitsPerRotation(float minimum, float maximum);

        float unitsPerRotation_;
        UICI::IUIAction* action_;
        float degrees_ = 360;
        int32_t direction_ = 1;
        float remainder_ = 0;
        float step_ = 0;

        // Degrees and step as magnitudes; a negative one reverses the direction.
        void setSweep(float degrees, float step);
        // s = value + x + remainder rounded to the step (halves away from zero); the remainder
        // keeps s minus the result.
        float round(float value, float x);
    };

    // Turns a value model within its range.
    class CActionIncrementValue : public CActionItem, public UIF::CUIFModelCB {
    public:
        CActionIncrementValue(UIF::CUIFValueModel* model, float degrees, float step);  // no model: fatal
        ~CActionIncrementValue() override;
        void increment(float amount) override;
        void modelChanged() override;
        float remainder() const { return remainder_; }

    private:
        UIF::CUIFValueModel* model_;
    };

    // Turns a parameter through its adapter; consecutive turns build on the value set last
    // until the adapter announces a change.
    class CActionIncrementParam : public CActionItem, public UIF::CUIFModelCB {
    public:
        CActionIncrementParam(UICI::CUIParamAdapter* adapter, float degrees, float step);  // no adapter: fatal
        ~CActionIncrementParam() override;
        void increment(float amount) override;
        void modelChanged() override;
        float remainder() const { return remainder_; }

    private:
        float currentValue() const;
        void applyValue(float value);

        std::optional<float> lastValue_;
        UICI::CUIParamAdapter* adapter_;
    };

    // Knows the knobs by their codes and makes the actions that push and pop their items.
    class CMIEMapAction : public UICI::IUIThing, public UICI::IMIEMapAction {
        using Knobs = std::vector<CUIManualIncrementEncoder*>;

    public:
        // Looks its knob up at every performance; nothing when it is not registered. It shares
        // the map's knob list, so a widget's action that outlives the map finds none.
        class CAction : public UICI::IUIAction {
        public:
            CAction(int32_t encoderCode, CMIEMapAction* map);  // no map: fatal
            void performWithValue(float value) override;

        protected:
            virtual void execute(CUIManualIncrementEncoder& encoder) = 0;

        private:
            int32_t encoderCode_;
            std::shared_ptr<const Knobs> knobs_;
        };
        class CActionPushAction : public CAction {
        public:
            CActionPushAction(int32_t encoderCode, CMIEMapAction* map, UICI::IUIAction* action, float unitsPerRotation);
            ~CActionPushAction() override;

        protected:
            void execute(CUIManualIncrementEncoder& encoder) override;

        private:
            float unitsPerRotation_;
            UICI::IUIAction* action_;
        };
        class CActionPushNULLAction : public CAction {
        public:
            using CAction::CAction;

        protected:
            void execute(CUIManualIncrementEncoder& encoder) override { encoder.pushNullAction(); }
        };
        class CActionPopAction : public CAction {
        public:
            using CAction::CAction;

        protected:
            void execute(CUIManualIncrementEncoder& encoder) override { encoder.popAction(); }
        };
        class CActionPushParamAction : public CAction {
        public:
            // No adapter: fatal.
            CActionPushParamAction(int32_t encoderCode, CMIEMapAction* map, UICI::CUIParamAdapter* adapter,
                                   float degrees = 360, float step = 0);
            ~CActionPushParamAction() override;

        protected:
            void execute(CUIManualIncrementEncoder& encoder) override;

        private:
            float degrees_;
            float step_;
            UICI::CUIParamAdapter* adapter_;
        };
        class CActionPushValueAction : public CAction {
        public:
            // No model: fatal.
            CActionPushValueAction(int32_t encoderCode, CMIEMapAction* map, UIF::CUIFValueModel* model,
                                   float degrees = 360, float step = 0);
            ~CActionPushValueAction() override;

        protected:
            void execute(CUIManualIncrementEncoder& encoder) override;

        private:
            float degrees_;
            float step_;
            UIF::CUIFValueModel* model_;
        };

        UICI::IUIAction* createPopAction(int32_t encoderCode) override;
        UICI::IUIAction* createPushAction(int32_t encoderCode, UICI::IUIAction* action,
                                          float unitsPerRotation) override;
        UICI::IUIAction* createPushNULLAction(int32_t encoderCode) override;
        UICI::IUIAction* createPushParamAction(int32_t encoderCode, UICI::CUIParamAdapter* adapter, float degrees,
                                               float step) override;
        UICI::IUIAction* createPushValueAction(int32_t encoderCode, UIF::CUIFValueModel* model, float degrees,
                                               float step) override;

        CMIEMapAction();
        // Empties the knob list its actions share.
        ~CMIEMapAction() override;

        // Once each; none is ignored.
        void addEncoder(CUIManualIncrementEncoder* encoder);
        void removeEncoder(CUIManualIncrementEncoder* encoder);
        CUIManualIncrementEncoder* findEncoder(uint16_t encoderCode) const;
        // Deletes the map.
        void terminate() override;

    private:
        static CUIManualIncrementEncoder* find(const Knobs& knobs, uint16_t encoderCode);

        std::shared_ptr<Knobs> encoders_;
    };

    // At most this many turn events of all knobs wait at a time; further turns are dropped.
    static constexpr uint32_t kMaxTurnEvents = 10;
    static constexpr int32_t kRestMs = 50;

    // Made on the UI thread, whose queue takes the knob's messages.
    CUIManualIncrementEncoder(uint16_t encoderCode, OMThread* thread);
    // Deletes the items still on the stack.
    ~CUIManualIncrementEncoder() override;

    void pushAction(UICI::IUIAction* action, float unitsPerRotation);
    void pushNullAction();
    void pushParamAction(UICI::CUIParamAdapter* adapter, float degrees, float step);
    void pushValueAction(UIF::CUIFValueModel* model, float degrees, float step);
    void popAction();
    // Deletes every item on the stack.
    void clear();
    uint16_t getEncoderCode() const { return encoderCode_; }
    size_t stackSize() const { return stack_.size(); }
    CActionItem* top() const { return stack_.empty() ? nullptr : stack_.back(); }

    void onMsgMIEEncoderValueChanged(const MIEI::CMsgMIEEncoderValueChanged& message) override;

protected:
    // Subscribe to and leave the knob's code; both confirm at once.
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void startChildren() override {}
    void terminateChildren() override {}
    // A turn that comes while the one before is still applied (a box it opened is up) is told
    // and dropped.
    void onEventNotConsumed(IExfEvent* event, int reason) override;

private:
    void applyTurn();
    void push(CActionItem* item);
    std::string knobName() const;
    void note(int32_t ticks, const std::string& fate) const;

    int32_t tickSum_ = 0;
    std::vector<CActionItem*> stack_;
    float ticksPerRotation_ = 1;
    uint16_t encoderCode_;
};

}  // namespace UICUtil
