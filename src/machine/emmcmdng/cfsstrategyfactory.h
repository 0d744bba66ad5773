#pragma once
// Creates the thread-tension calculation and its strategies by class name
// while a configuration is read.
#include <string>

#include "seri/icomplextypefactory.h"

namespace EMMCmdNG {

class CFSStrategyFactory : public SERI::IComplexTypeFactory {
public:
    static CFSStrategyFactory& getInstance();
    // Any other class is traced and passed over; its reader drops it.
    SERI::IComplexType* create(const std::string& className) override;
};

}  // namespace EMMCmdNG
