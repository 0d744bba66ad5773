/*
 * Keeps the single published manager pointer that callers fetch through getInstance. The pointer
 * is borrowed: nothing here deletes the manager, so it must outlive its users.
 */
#include "uspi/iuniversalsewingprocessormgr.h"

#include "fatal/assertionfailed.h"

namespace USPI {

IUniversalSewingProcessorMGR* IUniversalSewingProcessorMGR::myInstance = nullptr;

IUniversalSewingProcessorMGR::~IUniversalSewingProcessorMGR() = default;

void IUniversalSewingProcessorMGR::setInstance(IUniversalSewingProcessorMGR* manager) {
    TQX_CHECK(manager != nullptr);
    TQX_CHECK(myInstance == nullptr);
    myInstance = manager;
}

IUniversalSewingProcessorMGR* IUniversalSewingProcessorMGR::getInstance() { return myInstance; }

}  // namespace USPI
