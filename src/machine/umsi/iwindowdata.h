#pragma once
// The geometry of the main drive's windows by name, for packages that turn
// window names into angles. One instance per process, published while it lives.
#include <cstdint>
#include <string>

namespace UMSI {

class IWindowData {
public:
    // Publishes the instance; a second one is fatal.
    IWindowData();
    virtual ~IWindowData();
    IWindowData(const IWindowData&) = delete;
    IWindowData& operator=(const IWindowData&) = delete;

    virtual bool getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) = 0;
    virtual int16_t getWindowSize(const std::string& name) = 0;

    // False and -1 while no instance exists.
    static bool getEdges(const std::string& name, int16_t& start, int16_t& stop);
    static int16_t getSize(const std::string& name);
    static IWindowData* getInstance();
};

}  // namespace UMSI
