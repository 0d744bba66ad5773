#pragma once
// Publishes the presser-foot pressure in use (the dedicated one when the user
// // set it) and hands it to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPresserFootPressure : public COutOperation {
public:
    explicit COutOpPresserFootPressure(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    // False when no parameter supplied the pressure (0.5 is used then).
    bool updatePresserFootPressure();
};

}  // namespace SWC
