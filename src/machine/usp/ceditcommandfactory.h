#pragma once
// The process-wide edit command factory: one prototype per command name
// (exact, case-sensitive), cloned on request.
#include <map>
#include <string>

#include "usp/ieditcommandfactory.h"

namespace USP {

class CEditCommandFactory : public IEditCommandFactory {
public:
    using CCommandPtr = AEditCommand::CCommandPtr;

    static void createInstance();
    static CEditCommandFactory* instance();
    static void deleteInstance();

    CCommandPtr createCommand(const char* name) override;
    // Refuses null and a name already registered (the first prototype stays).
    bool registerCommand(const CCommandPtr& prototype);
    CCommandPtr findCommand(const std::string& name) const;
    void clear() { prototypes_.clear(); }
    void registerDefaultCommands();

private:
    std::map<std::string, CCommandPtr> prototypes_;
};

}  // namespace USP
