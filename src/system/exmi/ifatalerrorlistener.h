#pragma once
// Told by the exception manager when the system goes into its fatal-error
// state or the abort handler runs, with the message lines gathered so far.
#include <vector>

namespace EXMI {

class IFatalErrorListener {
public:
    virtual ~IFatalErrorListener() = default;
    virtual void notify(const std::vector<const char*>& lines) = 0;
};

}  // namespace EXMI
