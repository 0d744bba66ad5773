#pragma once
// Turns an edit command name into a fresh command.
#include "usp/aeditcommand.h"

namespace USP {

class IEditCommandFactory {
public:
    virtual ~IEditCommandFactory() = default;
    // Null for a name without prototype.
    virtual AEditCommand::CCommandPtr createCommand(const char* name) = 0;
};

}  // namespace USP
