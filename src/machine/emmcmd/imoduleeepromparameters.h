#pragma once
// The module's EEPROM parameters as machine parameters ("EbyModuleEepromParams",
// map "EepromParameters" from parameter name to list entry): reads a parameter
// from the module and publishes it, writes a value to the module, and
// republishes the correction offsets when another hoop is attached. One
// published instance; its reply receiver belongs to the thread that made it.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/ceepromparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace EMMCmd {

class IModuleEepromParameters : public EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataReceiver,
                                public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public SERI::IComplexType,
                                public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "EbyModuleEepromParams";

    IModuleEepromParameters();
    ~IModuleEepromParameters() override;

    void onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData&) override {}
    virtual void onHoopTypeChanged() {}
    // Loads the list through the persistence manager.
    virtual bool doReadConfiguration();
    // Loads the list through this manager (false for null).
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    virtual void sendReadRequest(const std::string& moduleId, uint32_t dataLength) = 0;
    virtual void sendWriteRequest(const std::string& moduleId, int32_t value) = 0;
    virtual void sendWriteTextRequest(const std::string& moduleId, const std::string& text) = 0;

    // False when the name is not in the list; else starts the exchange.
    bool requestRead(const std::string& name);
    bool requestWrite(const std::string& name, int32_t value);
    // Off also detaches the reply receiver.
    void setActive(bool on);
    bool isActive() const { return active_.load(); }
    bool doResolveRelations();

    const std::map<std::string, CEepromParameter*>& getParameters() const { return parameters_; }
    // Tests: adds an entry (owned).
    void addParameter(const std::string& name, CEepromParameter* parameter);

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    // "EMMCmdEepromParameter"; for another class an empty object that the map leaves out.
    SERI::IComplexType* create(const std::string& className) override;

    static void setInstance(IModuleEepromParameters* parameters);  // fatal for null or a second one
    static IModuleEepromParameters* getInstance();                 // fatal when none
    static bool hasInstance();
    static void deleteInstance();

protected:
    std::atomic<int32_t> pendingParameter_{-1};
    std::atomic<bool> active_{false};

private:
    const CEepromParameter* find(const std::string& name) const;

    uint16_t objectId_ = 1;
    std::map<std::string, CEepromParameter*> parameters_;
};

}  // namespace EMMCmd
