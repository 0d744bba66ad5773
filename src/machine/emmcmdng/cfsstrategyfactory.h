#pragma once
// Creates the thread-tension calculation and its strategies by class name
// while a configuration is read.
#include <string>

#include "seri/icomplextypefactory.h"

namespace EMMCmdNG {

class CFSStrategyFactory : public SERI::IComplexTypeFactory {
public:
    static CFSStrategyFactory& getInstance();
    // Null (traced) for a class other than "EMM_CalculateThreadTension" and
    // "CThreadTensionStrategy".
    SERI::IComplexType* create(const std::string& className) override;
};

}  // namespace EMMCmdNG
