#pragma once
// One decoded record of the stored log, as the trace log view shows it.
#include <cstdint>
#include <string>

namespace TCSI {

class CTraceLogEntry {
public:
    CTraceLogEntry(std::string sourceName, int32_t level, std::string text, std::string threadName, int32_t category);

    const std::string& getSourceName() const { return sourceName_; }
    int32_t getLevel() const { return level_; }
    const std::string& getText() const { return text_; }
    const std::string& getThreadName() const { return threadName_; }
    int32_t getCategory() const { return category_; }
    // "<source>/<thread>><text>"
    std::string toString() const;

private:
    std::string sourceName_;
    int32_t level_;
    std::string text_;
    std::string threadName_;
    int32_t category_;
};

}  // namespace TCSI
