#pragma once
// Compares the stitches since the last maintenance and lubrication with the
// configured intervals, once per program run, and publishes a warning.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"

namespace MAC {

class CMaintenanceWatchDog : public SERI::IComplexType,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "MAC_CMaintenanceWatchDog";

    // Built on the machine controller's thread.
    CMaintenanceWatchDog() = default;

    // Loads the stored watch-dog; the load's result.
    bool load();
    // The first call of a program run checks the counts; later calls do nothing.
    void check();
    // Stores the watch-dog and waits until it is stored.
    void store();

    // IComplexType: the intervals, warning counts and limits.
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    uint32_t lubricationStitchInterval = 180000;
    uint32_t lubricationWarningCount = 0;
    uint32_t lubricationWarningLimit = 3;
    uint32_t serviceStitchInterval = 2000000;
    uint32_t serviceWarningCount = 0;
    uint32_t serviceWarningLimit = 3;

    bool isChecked() const { return checked_; }

private:
    void publish(int32_t id, int32_t value);

    bool checked_ = false;
};

}  // namespace MAC
