/*
 * Turns assertion outcomes into a pointer, null when the assertion held and otherwise a heap copy
 * of the failure text, which assigning a message to a Failure reports and frees.
 */
#include "support/testassertions.h"

#include <cstring>
#include <memory>
#include <string>

namespace testsupport {

namespace {

const char* copyOf(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

const char* failureOf(const ::testing::AssertionResult& outcome) {
    return outcome ? nullptr : copyOf(outcome.failure_message());
}

const char* failedCondition(bool holds, const char* text, const char* actual, const char* expected) {
    // The bare false result carries no message, so the text is built from the condition and the
    // two words.
    return holds ? nullptr : failedCondition(::testing::AssertionResult(false), text, actual, expected);
}

const char* failedCondition(const ::testing::AssertionResult& outcome, const char* text, const char* actual,
                            const char* expected) {
    if (outcome) return nullptr;
    return copyOf(::testing::internal::GetBoolAssertionFailureMessage(outcome, text, actual, expected));
}

void Failure::operator=(const ::testing::Message& message) const {
    // Takes ownership until the report is made, so a Failure can be assigned only once.
    const std::unique_ptr<const char[]> owned(text);
    ::testing::internal::AssertHelper(type, file, line, text) = message;
}

}  // namespace testsupport
