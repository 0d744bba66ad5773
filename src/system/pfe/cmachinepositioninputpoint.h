#pragma once
// "MachinePositionInputPoint": the main shaft's encoder, always registered as
// "IO_MachinePosition". Whenever its value moves, it walks every position it
// passes, the shorter way round, and reports each armed one with the direction.
// It is a numeric point too: scripts read its range.
#include <atomic>
#include <cstdint>
#include <memory>

#include "iopi/imachineposition.h"
#include "iopi/inumericiopoint.h"
#include "pfe/cnumericiopoint.h"
#include "pfe/coutputexpression.h"

namespace PFE {

class CMachinePositionInputPoint : public COutputExpression,
                                   public IOPI::IMachinePosition,
                                   public IOPI::INumericIOPoint {
public:
    static constexpr const char* kPointId = "IO_MachinePosition";

    CMachinePositionInputPoint();
    const char* getTypeName() const override { return "MachinePositionInputPoint"; }
    // Reads the range (no "PointId") and sizes the armed positions to RangeMax + 1,
    // so that arming from client threads never reallocates them.
    void bindInputs() override;
    void activate() override;
    void refresh() override;
    void onValueChanged(double value) override;

    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    bool getPosition(int32_t& position) override;
    bool isPositionValid(bool& valid) override;
    // Fatal outside [RangeMin, RangeMax].
    bool enablePositionEvent(int32_t position) override;
    bool setPositionCB(IOPI::IInterruptCB* callback) override;
    bool queryPosition(IOPI::IInterruptCB* callback) override;
    void setCallbackThread(OMThread*) override {}
    bool disablePositionEvent(int32_t position) override;

private:
    void arm(int32_t position, bool on);
    bool isArmed(int32_t position) const;

    std::unique_ptr<CNumericIOPoint> identity_;
    bool initialised_ = false;
    std::atomic<int32_t> position_{0};
    std::unique_ptr<std::atomic<bool>[]> armed_;
    uint32_t armedCount_ = 0;
    std::atomic<IOPI::IInterruptCB*> callback_{nullptr};
};

}  // namespace PFE
