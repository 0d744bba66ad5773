#pragma once
// Stops the foot's telegram stream ("J" after a reset of the line; ACK, 'a' or
// 'p'). Its answer is evaluated on its own statechart; 'p' means the foot was
// reset into its boot loader. getCommand() is the object handed to the runner.
#include "asl/cdqpexchange.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CStopMeasurement : public OMReactive {
public:
    enum EState { None, working, terminationPrepared };

    // Not on the framework's main thread (fatal).
    CStopMeasurement(CDQPReader* reader, CDQPWriter* writer, OMThread* thread);
    ~CStopMeasurement() override;

    CDqpCommand* getCommand() { return &command_; }
    void start(SYMI::CConfirmationTokenPtr token);
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }

private:
    class CCommand : public CDqpExchange {
    public:
        CCommand(CDQPReader* reader, CDQPWriter* writer, CStopMeasurement* owner)
            : CDqpExchange(reader, writer, "CStopMeasurement", 1, 100, true), owner_(owner) {}
        void onStreamRead() override;
        void evaluate() override;

    protected:
        const char* commandBytes(int32_t& length) override {
            length = 1;
            return "J";
        }
        bool accept() override;
        void report() override;

    private:
        CStopMeasurement* owner_;
    };

    CCommand command_;
    OMStatechartOf<CStopMeasurement> chart_{this, "CStopMeasurement"};
};

}  // namespace ASL
