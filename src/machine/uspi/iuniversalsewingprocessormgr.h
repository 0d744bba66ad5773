#pragma once
// The processor manager as the sewing controller sees it, published once per
// process by the start-up routine.
namespace USPI {

class IUniversalSewingProcessor;

class IUniversalSewingProcessorMGR {
public:
    virtual ~IUniversalSewingProcessorMGR();
    // The manager's processor, made on the first call.
    virtual IUniversalSewingProcessor* getProcessor() = 0;

    // A null manager and a second publication are fatal; there is no withdrawal.
    static void setInstance(IUniversalSewingProcessorMGR* manager);
    // The published manager or null; never creates one.
    static IUniversalSewingProcessorMGR* getInstance();

private:
    static IUniversalSewingProcessorMGR* myInstance;
};

}  // namespace USPI
