#pragma once
// Base of the loaders of a fitted tool's parameter set: when the tool's name
// parameter changes, loads the stored set prefix + name and publishes all of
// its parameters.
#include <cstdint>
#include <memory>
#include <string>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparamsetpacker.h"

namespace CCV {

class CCVToolLoader : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    ~CCVToolLoader() override;

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    const std::string& getPrefix() const { return prefix_; }
    // The packer of the last set tried, or null.
    PARI::CParamSetPacker* getPacker() const { return packer_.get(); }

protected:
    // Subscribes to the name parameter.
    CCVToolLoader(const char* prefix, int32_t nameParameter, const char* failureText);
    // False (after an error trace) when the set cannot be loaded; nothing is published then.
    bool load(const std::string& toolName);

private:
    std::string prefix_;
    int32_t nameParameter_;
    const char* failureText_;
    std::unique_ptr<PARI::CParamSetPacker> packer_;
};

}  // namespace CCV
