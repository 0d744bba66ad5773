#pragma once
// Publishes the recommendations, alternatives and accessories of the sewing
// // tools (needle, presser foot, stitch plate), reduced to what the machine has,
// // and recomputes the presser-foot recommendation.
#include "swc/coutoperation.h"

namespace SWC {

class CSwcLMSSensorCB;

class COutOpSewingToolNotification : public COutOperation {
public:
    COutOpSewingToolNotification(ISewingController* controller, CSwcLMSSensorCB* lmsSensor);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onSOChangeRange(int32_t id) override;
    void onSOChangeScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;

private:
    void onRecommendationChanged(int32_t id);
    void publishToolList(int32_t id);
    void signalLmsPresserFootPossible();

    CSwcLMSSensorCB* itsLmsSensor;
};

}  // namespace SWC
