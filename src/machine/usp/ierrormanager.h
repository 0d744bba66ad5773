#pragma once
// The one place every part of the pattern model reports to: a handler itself,
// it passes each report on to the registered handler.
#include <cstdint>
#include <string>

#include "usp/ierrorhandler.h"

namespace USP {

class IErrorTable;

class IErrorManager : public IErrorHandler {
public:
    virtual const std::string& getErrorText(int32_t code) = 0;
    virtual IErrorTable* getErrorTable() = 0;
    virtual const std::string& getWarningText(int32_t code) = 0;
    virtual void setErrorHandler(IErrorHandler* handler) = 0;
    virtual void setErrorTable(IErrorTable* table) = 0;
};

}  // namespace USP
