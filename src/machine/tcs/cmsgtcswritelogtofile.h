/*
 * Carries a folder prefix and a file name from a sender to a receiver: the sender builds the
 * message from both strings, and accept hands it to the receiver's handler.
 */
#pragma once
// Writes the stored log-to-file rows of one file name (all names when empty)
// into files below the folder prefix.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace TCS {

class CMsgTCSWriteLogToFile : public MSGI::TMessage<CMsgTCSWriteLogToFile, "CMsgTCSWriteLogToFile", 8> {
public:
    class CMsgTCSWriteLogToFileSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& filePrefix, const std::string& fileName) {
            return sendNew(filePrefix, fileName);
        }
    };
    class CMsgTCSWriteLogToFileReceiver : public Receiver {
    public:
        virtual void onMsgTCSWriteLogToFile(const CMsgTCSWriteLogToFile& message) = 0;
    };

    CMsgTCSWriteLogToFile() = default;
    CMsgTCSWriteLogToFile(const std::string& filePrefix, const std::string& fileName)
        : filePrefix_(filePrefix), fileName_(fileName) {}

    // The cast is unchecked, so the receiver must really be a CMsgTCSWriteLogToFileReceiver; any
    // other type would be undefined behaviour.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTCSWriteLogToFileReceiver*>(receiver)->onMsgTCSWriteLogToFile(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // Both getters return references into the message, so a receiver that needs the text after the
    // message is gone has to copy it.
    const std::string& getFilePrefix() const { return filePrefix_; }
    const std::string& getFileName() const { return fileName_; }

private:
    std::string filePrefix_;
    std::string fileName_;
};

}  // namespace TCS
