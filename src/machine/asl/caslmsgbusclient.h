#pragma once
// The stitch regulator on the message bus and on the change requests of two
// parameters. In the sensor test mode it takes the bus's service commands
// ("ASL", priority 1, type 7) and has the controller start the sensor test; in
// the stitch-regulator mode it passes the change requests of
// "DQP_SHOTMODE_IS_ENABLED" (102, which it also announces) and
// "DQP_INSERT_SECURING_STITCHES" (292) to the sewing procedure and the
// sensor-data command. The controller creates it and sets its links.
#include <cstdint>

#include "msbi/cmsgbusclient.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CASL;
class CAslConfigurations;
class CGetSensorData;
class CSewWithDqp;
class CTestDqpSensor;

class CASLMsgBusClient : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         public MSBI::CMsgBusClient,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    enum : int32_t { DQP_SHOTMODE_IS_ENABLED = 102, DQP_INSERT_SECURING_STITCHES = 292 };
    static constexpr int32_t kBusPriority = 1;
    static constexpr uint32_t kServiceCommandType = 7;

    // Not on the framework's main thread, and not without a configuration (fatal).
    CASLMsgBusClient(CAslConfigurations* configuration, OMThread* thread);
    ~CASLMsgBusClient() override;

    const char* getName() override { return "ASL"; }

    // Starts the statechart; failure on the token.
    void start(SYMI::CConfirmationTokenPtr token);
    // The bus manager exists and has its bus.
    static bool isMsgBusAvailable();
    // Takes the service commands of the bus.
    void subscribeBus(SYMI::CConfirmationTokenPtr token);
    // Takes the change requests of 292 and 102.
    void subscribeParameters(SYMI::CConfirmationTokenPtr token);
    // Announces 102 with the sewing procedure's shot mode and passes it on.
    void publishShotMode();
    // Withdraws the announcement of 102 and its change requests and leaves the
    // bus; nothing while inactive. The change requests of 292 stay taken.
    void stop(SYMI::CConfirmationTokenPtr token);

    void setAsl(CASL* asl) { asl_ = asl; }
    void setGetSensorData(CGetSensorData* sensorData) { sensorData_ = sensorData; }
    void setSewWithDqp(CSewWithDqp* sewing) { sewing_ = sewing; }
    void setTestDqpSensor(CTestDqpSensor* sensorTest) { sensorTest_ = sensorTest; }

    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override {}
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;

    bool isActive() const { return active_; }

private:
    void setShotMode(bool enabled);

    bool parametersSubscribed_ = false;
    bool shotModePublished_ = false;
    bool active_ = false;
    CASL* asl_ = nullptr;
    // Held, not read.
    [[maybe_unused]] CAslConfigurations* configuration_;
    CGetSensorData* sensorData_ = nullptr;
    CSewWithDqp* sewing_ = nullptr;
    CTestDqpSensor* sensorTest_ = nullptr;
    OMStatechartOf<CASLMsgBusClient> clientChart_{this, "CASLMsgBusClient"};
};

}  // namespace ASL
