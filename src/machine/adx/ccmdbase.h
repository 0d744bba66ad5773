#pragma once
// Base of the host's requests: a command is made by the factory from one
// frame (its constructor reads the request fields), executed by the service,
// ends through finish once, and gives the answer the service sends back.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"
#include "mmu/crcptr.h"
#include "spdi/iprotokollport.h"

namespace PCC {
class CCatalogFolder;
class CCatalogNode;
}  // namespace PCC

namespace ADX {

class CService;
class IAdxDoneCallback;

class CCmdBase {
public:
    // How other threads (storage answers, readers) reach a command: the
    // command's destructor revokes the handle, after which calls are dropped.
    class CHandle {
    public:
        // finish on the command while it lives; false when it is gone.
        bool finish(int32_t code);
        bool isAlive();

    private:
        friend class CCmdBase;
        std::mutex lock_;
        CCmdBase* command_ = nullptr;
    };

    // Deletes a command only after detach.
    struct CDeleter {
        void operator()(CCmdBase* command) const;
    };
    using Ptr = std::unique_ptr<CCmdBase, CDeleter>;

    // The message of a request too large to be carried out.
    static constexpr int32_t kTooLarge = 8;

    CCmdBase();
    virtual ~CCmdBase();
    CCmdBase(const CCmdBase&) = delete;
    CCmdBase& operator=(const CCmdBase&) = delete;

    virtual bool execute() = 0;
    virtual const char* getName() const = 0;
    virtual std::string& getResult(std::string& out) = 0;
    // The record sent ahead of a data stream: "error" unless a command has data.
    virtual std::string getDataHead();
    virtual bool isAsync() = 0;
    virtual bool hasData() { return false; }
    virtual void setDoneCallback(IAdxDoneCallback* callback) { doneCallback_ = callback; }
    // Writes the answer's data stream; the base writes nothing and drops the reference.
    virtual void writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter> writer);
    // Ends the command once: 0 success, any other code failure (kept as the
    // message). The end is reported at once, or when the last hold goes.
    virtual void finish(int32_t code);
    // Cuts the command off from other threads before it is deleted: waits for
    // a call of theirs in progress, and drops their later calls.
    virtual void detach();

    void setMessageSize(uint32_t size) { messageSize_ = size; }
    uint32_t getMessageSize() const { return messageSize_; }
    // How much of the request's record reached the machine: a command made
    // from a head only is refused before it is carried out.
    void setRecord(SPDI::IProtokollPort::ERecord record) { record_ = record; }
    SPDI::IProtokollPort::ERecord getRecord() const { return record_; }
    int32_t getMessage() const { return message_; }
    void setMessage(int32_t message) { message_ = message; }
    void setService(CService* service) { service_ = service; }
    CService* getService() const { return service_; }
    MMU::CRcPtr<PCC::CCatalogFolder> getFolder() const;
    // Taken only while the command holds none.
    void setFolder(const MMU::CRcPtr<PCC::CCatalogFolder>& folder);
    bool isFinished() const { return finished_; }
    // The number the command's done report carries (unique in the process).
    uint32_t getSerial() const { return serial_; }
    std::shared_ptr<CHandle> getHandle() const { return handle_; }

    // Passes over the unread rest of the request (when the command keeps it).
    void skipRequest();
    // The "Status" answer: "Result" "true"/"false", "Message" as 4 bytes.
    void buildStatusResponse(std::string& out, bool result) const;
    // The answer built in response_, else the status answer false with the message code.
    std::string& responseOrStatus(std::string& out) const;
    // Upper case, except a first path part of "MyDesign", "EbyAlphabets" or "Motifs".
    static void adjustPath(std::string& path);
    // "\" becomes "/", no "//", no trailing "/".
    static void normalizePath(std::string& path);
    // Only for "EmbroideryUserDesigns": whether the working folder lists the
    // name (compared in upper case). The folder is not used.
    static bool entryExists(const std::string& device, const PCC::CCatalogFolder* folder, const std::string& name);
    // "alphabet", "design", "stiches" or "unknown".
    static std::string& getEntryKind(std::string& out, const PCC::CCatalogNode& node);

protected:
    // Reads the request fields: onField gets each tag and its value length and
    // reads or skips the value; it answers false to stop. The reading stops at
    // the frame's end.
    using FieldReader = std::function<bool(const std::string& tag, uint32_t valueLength, BTI::ITypedReader& in)>;
    static void readFields(BTI::ITypedReader& in, uint32_t fieldsLength, const FieldReader& onField);
    // At most length bytes of the frame; false when the frame ended first.
    static bool readBytes(BTI::ITypedReader& in, uint32_t length, std::string& out);
    static bool readUInt32(BTI::ITypedReader& in, uint32_t& value);
    static void skip(BTI::ITypedReader& in, uint32_t length);
    // While held, a finish keeps its report until the last hold is released,
    // so that a command answers only when the call that finished it is over.
    // Called by whoever serialises the calls into the command.
    void holdDone() { ++holds_; }
    void releaseDone();

    MMU::CGenericRcPtr<BTI::ITypedReader> request_;
    std::string response_;

private:
    uint32_t messageSize_ = 0;
    SPDI::IProtokollPort::ERecord record_ = SPDI::IProtokollPort::ERecord::eWhole;
    IAdxDoneCallback* doneCallback_ = nullptr;
    int32_t message_ = 0;
    MMU::CRcPtr<PCC::CCatalogFolder> folder_;
    bool finished_ = false;
    int32_t holds_ = 0;
    bool reportHeld_ = false;
    bool succeeded_ = false;
    CService* service_ = nullptr;
    uint32_t serial_;
    std::shared_ptr<CHandle> handle_;
};

}  // namespace ADX
