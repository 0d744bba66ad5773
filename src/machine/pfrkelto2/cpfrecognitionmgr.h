#pragma once
// The presser-foot recognition's subsystem manager ("PFRKelto2"): the id
// detection and the foot loader, both on its thread.
#include <memory>

#include "symi/isubsystemmgr.h"

namespace PFRKelto2 {

class CPresserFootIdDetection;
class CPresserFootLoader;

class CPFRecognitionMGR : public SYMI::ISubSystemMGR {
public:
    CPFRecognitionMGR();
    ~CPFRecognitionMGR() override;

    const char* getName() const override { return "PFRKelto2"; }
    uint32_t getDefaultPriority() const override { return 11; }

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    // Deletes the detection; the loader stays.
    void doTerminate() override;

    CPresserFootIdDetection* getDetection() const { return detection_.get(); }
    CPresserFootLoader* getLoader() const { return loader_.get(); }

    static void setInstance(CPFRecognitionMGR* manager);  // fatal twice or for null
    static CPFRecognitionMGR* getInstance();
    static void clearInstance();

private:
    std::unique_ptr<CPresserFootIdDetection> detection_;
    std::unique_ptr<CPresserFootLoader> loader_;
};

}  // namespace PFRKelto2
