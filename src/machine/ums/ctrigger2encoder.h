#pragma once
// "UMS_Trigger2Encoder": one edge ("Trigger"); its callbacks hear every real
// crossing of it as an entry with the crossing's direction.
#include "ums/cmanager2encoder.h"

namespace UMS {

class CEncoder2Window;

class CTrigger2Encoder : public CManager2Encoder {
public:
    static constexpr const char* kClassName = "UMS_Trigger2Encoder";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

    void init(CWindowEncoderManager* manager, const std::string& name) override;
    void onEdge(int32_t edge, bool forward) override;
    void addCallback(CWindowCB* callback, bool notifyNow) override;
    bool removeCallback(CWindowCB* callback) override;

private:
    CWindowEncoderManager* manager_ = nullptr;
    CEncoder2Window* edge_ = nullptr;
    uint32_t trigger_ = 0;
};

}  // namespace UMS
