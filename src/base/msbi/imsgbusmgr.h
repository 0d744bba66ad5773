#pragma once
// The bus manager as published to every package: looking the bus up is
// instance() then getMsgBus().
namespace MSBI {

class IMsgBus;

class IMsgBusMGR {
public:
    virtual ~IMsgBusMGR() = default;
    const char* getName() const { return "MSB"; }
    // The bus, or null before it is created and after terminate.
    virtual IMsgBus* getMsgBus() = 0;

    // A second registration or a null manager is fatal.
    static void registerInstance(IMsgBusMGR* manager);
    // The published manager, or null.
    static IMsgBusMGR* instance();
};

}  // namespace MSBI
