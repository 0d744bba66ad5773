#pragma once
// The embroidery pattern engine: hands out combined designs and keeps the
// current one.
#include <mutex>

#include "uepi/iuepmgr.h"

namespace UEPExp {

class CCombinedDesign;

class CUepExpMGR : public UEPI::IUepMGR {
public:
    CUepExpMGR() = default;
    ~CUepExpMGR() override;
    CUepExpMGR(const CUepExpMGR&) = delete;
    CUepExpMGR& operator=(const CUepExpMGR&) = delete;

    UEPI::ICombinedDesign* getCombinedDesign() override;
    uint32_t getFreeStitchCount() override;
    UEPI::ICombinedDesign* createCombinedDesign() override;
    void setRecalculationThread(OMThread* thread) override;

private:
    // The UI thread and the threads that connect controls ask for the current design at once.
    std::mutex lock_;
    CCombinedDesign* current_ = nullptr;
};

}  // namespace UEPExp
