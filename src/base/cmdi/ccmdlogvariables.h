#pragma once
// Appends the values of the variables named in "Variables" (separated by
// blanks) to the session's log line while log to file is enabled: whole
// numbers as integers, others with two decimals, a name that is no variable
// as itself, each followed by ", " (a name by one more blank). With "NewLine"
// the line goes to log to file as one row of the file "FileName" and starts anew.
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"

namespace CMDI {

class CCmdLogVariables : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdLogVariables";
    static void registerCreator();

    // The session's unfinished log line.
    class CLogContext : public ICmdContext {
    public:
        static constexpr const char* kSeparator = ", ";

        void appendValue(double value);
        void appendName(const std::string& name);
        const std::string& getLine() const { return line_; }
        void clear() { line_.clear(); }

    private:
        std::string line_;
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string fileName_;
    std::string variables_;
    bool newLine_ = true;
};

}  // namespace CMDI
