#pragma once
// One named thread-tension strategy ("CThreadTensionStrategy"): a name such as
// "HaseMitStdFaden" and its configuration.
#include <cstdint>
#include <string>

#include "emmcmdng/cthreadtensionstrategyconfig.h"
#include "seri/icomplextype.h"

namespace EMMCmdNG {

class CThreadTensionStrategy : public SERI::IComplexType {
public:
    CThreadTensionStrategy();
    ~CThreadTensionStrategy() override;
    CThreadTensionStrategy(const CThreadTensionStrategy&) = delete;
    CThreadTensionStrategy& operator=(const CThreadTensionStrategy&) = delete;

    const char* getClassName() override { return "CThreadTensionStrategy"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    // The object's own name, on the class itself; through the base its
    // class's name (IComplexType::getName).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    const std::string& getName() const { return name_; }
#pragma GCC diagnostic pop
    void setName(const std::string& name) { name_ = name; }
    // The values of the strategy (getGS_OFSMin() and the like read them).
    const CThreadTensionStrategyConfig& config() const { return *config_; }
    CThreadTensionStrategyConfig& config() { return *config_; }
    bool getSingleFilter() const { return config_->SingleFilter; }

private:
    std::string name_;
    CThreadTensionStrategyConfig* config_;
};

}  // namespace EMMCmdNG
