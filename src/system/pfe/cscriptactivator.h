#pragma once
// Ties scripts to digital inputs: each activation ("PFE_ScriptActivation")
// watches one input and runs its script when the input changes to a value.
// The activator ("PFE_ScriptActivator") is its own element factory.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace CMDI {
class CCmdExecuter;
}
namespace IOPI {
class IDigitalInput;
}

namespace PFE {

class CScriptActivator : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    class CScriptActivation : public OMReactive, public SERI::IComplexType {
    public:
        static constexpr int32_t kPollMs = 200;

        // On the calling thread, which must be a registered working thread (fatal otherwise).
        CScriptActivation();
        ~CScriptActivation() override;

        const char* getClassName() override { return "PFE_ScriptActivation"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return id_; }
        void setObjectId(uint16_t id) override { id_ = id; }

        void start();  // a refused event is fatal
        void stop();

        void setPointId(const std::string& id) { pointId_ = id; }
        void setScriptName(const std::string& name) { scriptName_ = name; }
        void setValue(uint32_t value) { value_ = value; }
        bool isObserving() const;

    private:
        void bindPoint();
        void poll();

        uint32_t lastValue_ = 0;
        uint16_t id_ = 1;
        std::string pointId_;
        std::string scriptName_;
        uint32_t value_ = 0;
        CMDI::CCmdExecuter* executer_ = nullptr;
        IOPI::IDigitalInput* input_ = nullptr;
        OMStatechartOf<CScriptActivation> chart_{this, "CScriptActivation"};
        OMChartState* observing_ = nullptr;
    };

    CScriptActivator() = default;
    ~CScriptActivator() override;

    const char* getClassName() override { return "PFE_ScriptActivator"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // Only "PFE_ScriptActivation"; another name is fatal.
    SERI::IComplexType* create(const std::string& className) override;

    // Reads nothing: no configuration exists in this system.
    bool readConfiguration() { return true; }
    const std::vector<CScriptActivation*>& getActivations() const { return activations_; }

private:
    uint16_t id_ = 1;
    std::vector<CScriptActivation*> activations_;
};

}  // namespace PFE
