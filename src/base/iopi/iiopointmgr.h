#pragma once
// The one name registry of all IO points, published process-wide. The getters
// by legacy index and by fixed name serve code written for an older hardware
// interface and are deprecated.
#include <cstdint>
#include <string>

namespace IOPI {

class IAnalogInput;
class IAnalogOutput;
class IAsyncSerialInputOutput;
class IDigitalInput;
class IDigitalOutput;
class IGraphicScreen;
class IHardwareTimer;
class IIOPoint;
class IIicDevice;
class IMachinePosition;
class ISpeedMeasuring;
class IStepper;
class ITouch;
class IUartDevice;
class IWatchDog;

class IIOPointMGR {
public:
    virtual ~IIOPointMGR() = default;

    virtual IAnalogInput* getAnalogInput(int32_t index) = 0;
    virtual IAnalogOutput* getAnalogOutput(int32_t index) = 0;
    virtual IAsyncSerialInputOutput* getAsyncSerialInputOutput(int32_t index);
    virtual IDigitalInput* getDigitalInput(int32_t index) = 0;
    virtual IDigitalOutput* getDigitalOutput(int32_t index) = 0;
    // Starts the iteration over the names of the points that are not legacy.
    virtual std::string getFirstIOPointName();
    virtual IHardwareTimer* getHardwareTimer(int32_t index) = 0;
    // The point of that name, or null.
    virtual IIOPoint* getIOPoint(const std::string& name);
    virtual IIicDevice* getIicDevice() = 0;
    virtual IMachinePosition* getMachinePosition() = 0;
    // The next name of the iteration; "" after the last one.
    virtual std::string getNextIOPointName();
    virtual ISpeedMeasuring* getSpeedMeasuring();
    virtual IStepper* getStepper(int32_t index) = 0;
    virtual ITouch* getTouch() = 0;
    virtual IUartDevice* getUartDevice(int32_t index) = 0;
    virtual IWatchDog* getWatchDog() = 0;
    virtual bool existsIOPoint(const std::string& name) = 0;
    // A name is registered at most once (fatal otherwise); one point may have several names.
    virtual void registerIOPoint(const std::string& name, IIOPoint* point, bool legacy);
    virtual void registerIOPoint(const std::string& name, IIOPoint* point);
    // False when no point has that name; the point itself is not touched.
    virtual bool unregisterIOPoint(const char* name);
    virtual IGraphicScreen* getGraphicScreen() = 0;

    // Installs the manager; fatal for null or when one is installed.
    static void setInstance(IIOPointMGR* manager);
    // The installed manager or null.
    static IIOPointMGR* getInstance();
    // Deletes the installed manager and clears the pointer; fatal when none is installed.
    static void deleteInstance();
};

}  // namespace IOPI
