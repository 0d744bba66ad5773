#pragma once
// Base of the exception objects: a type number, a text and a severity, handed
// to the exception manager and its handlers. Never thrown as a C++ exception.
#include <atomic>
#include <cstdint>
#include <string>

namespace EXMI {

class IExceptionHandler;

class IException {
public:
    enum Severity : int32_t { WARNING = 0, ERROR = 1, FATAL = 2, INFO = 3 };

    // A reference count other than 0 is a broken precondition.
    virtual ~IException();
    // Calls the handler operation of the object's own class; a null handler is fatal.
    virtual void accept(IExceptionHandler* handler) = 0;

    int32_t getType() const { return type_; }
    const char* getText() const { return text_.c_str(); }
    int32_t getSeverity() const { return severity_; }
    void addRef();
    // Deletes the object when the last reference goes.
    void release();
    uint32_t getReferenceCount() const { return count_.load(); }

    IException(const IException&) = delete;
    IException& operator=(const IException&) = delete;

protected:
    IException(int32_t type, std::string text, int32_t severity);
    static void checkHandler(const IExceptionHandler* handler);

private:
    int32_t type_;
    std::string text_;
    std::atomic<uint32_t> count_{0};
    int32_t severity_;
};

}  // namespace EXMI
