#pragma once
// The IO-point registry: points by name in name order. Points are not owned.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "iopi/iiopointmgr.h"

namespace IOPMgr {

class CIOPointMGR : public IOPI::IIOPointMGR {
public:
    CIOPointMGR();
    ~CIOPointMGR() override;
    CIOPointMGR(const CIOPointMGR&) = delete;
    CIOPointMGR& operator=(const CIOPointMGR&) = delete;

    IOPI::IAnalogInput* getAnalogInput(int32_t index) override;
    IOPI::IAnalogOutput* getAnalogOutput(int32_t index) override;
    IOPI::IAsyncSerialInputOutput* getAsyncSerialInputOutput(int32_t index) override;
    IOPI::IDigitalInput* getDigitalInput(int32_t index) override;
    IOPI::IDigitalOutput* getDigitalOutput(int32_t index) override;
    std::string getFirstIOPointName() override;
    IOPI::IHardwareTimer* getHardwareTimer(int32_t index) override;
    IOPI::IIOPoint* getIOPoint(const std::string& name) override;
    IOPI::IIicDevice* getIicDevice() override;
    IOPI::IMachinePosition* getMachinePosition() override;
    std::string getNextIOPointName() override;
    IOPI::ISpeedMeasuring* getSpeedMeasuring() override;
    IOPI::IStepper* getStepper(int32_t index) override;
    IOPI::ITouch* getTouch() override;
    IOPI::IUartDevice* getUartDevice(int32_t index) override;
    IOPI::IWatchDog* getWatchDog() override;
    bool existsIOPoint(const std::string& name) override;
    void registerIOPoint(const std::string& name, IOPI::IIOPoint* point, bool legacy) override;
    void registerIOPoint(const std::string& name, IOPI::IIOPoint* point) override;
    bool unregisterIOPoint(const char* name) override;
    IOPI::IGraphicScreen* getGraphicScreen() override;

    // Whether getIOPoint has handed the point of that name out (false when none has the name).
    bool isRequested(const std::string& name);

private:
    struct CEntry {
        bool legacy;
        std::string name;
        bool requested;
        IOPI::IIOPoint* point;
    };

    // The point behind a deprecated getter: traces the deprecation, then looks it up.
    IOPI::IIOPoint* getDeprecated(const char* method, const char* name);

    // Registration may come from the emulator's thread while clients look points up.
    std::recursive_mutex mutex_;
    std::map<std::string, std::unique_ptr<CEntry>> entries_;
    // The iteration continues after this name (from the start when atStart_).
    std::string cursor_;
    bool atStart_ = true;
};

}  // namespace IOPMgr
