/*
 * Stores the trace records of the program in a current and a backup file and decodes them again.
 * Producers add bytes to inbox_ through postLogData(), which wakes the chart by an event; the
 * controller then moves them through taken_ into buffer_ and, once enough has gathered, into the
 * file. A file that has reached its limit becomes the backup. inboxLock_ guards inbox_, posted_
 * and dataPosted_; buffer_, taken_ and file_ are used without it, so calls that touch them must
 * not overlap.
 */
#include "tcs/clogcontroller.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "platform/prefetch.h"
#include "seri/cbinarybufferwriter.h"
#include "tcs/ctracesourceadmin.h"
#include "tcs/tcsevents.h"
#include "tcs/tcstrace.h"
#include "tcsi/ctracewriter.h"
#include "thm/cthreadmgr.h"

namespace TCS {

namespace {

constexpr float kFloatMax = 3.4028235e38f;

// NaN, infinities and values beyond the float range become a fixed text. What remains has at most
// 39 digits before the point, so 400 characters are ample. 1.23456 gives "1.235".
std::string realText(double value) {
    if (std::isnan(value) || value > kFloatMax || value < -kFloatMax) return " --NAN-- ";
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Little-endian values of a file's bytes; a read behind the end fails and
// stops the reading.
struct Cursor {
    // Keeps a reference, so the bytes must outlive the cursor.
    explicit Cursor(const std::string& bytes) : bytes(bytes) {}
    std::size_t remaining() const { return pos < bytes.size() ? bytes.size() - pos : 0; }
    template <class T>
    bool get(T& value) {
        // ok stays false once a read has failed, so later reads fail too and callers may check it
        // late.
        if (!ok || remaining() < sizeof(T)) return ok = false;
        std::memcpy(&value, bytes.data() + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }
    // A 16-bit length and that many bytes.
    bool getString(std::string& value) {
        uint16_t length = 0;
        if (!get(length)) return false;
        // A length that reaches behind the end, as in a record cut at the end of the file, fails
        // before anything is copied.
        if (remaining() < length) return ok = false;
        value.assign(bytes, pos, length);
        pos += length;
        return true;
    }
    const std::string& bytes;
    std::size_t pos = 0;
    bool ok = true;
};

std::string intText(int32_t value) { return std::to_string(value); }

// The name is looked up at decoding time; the record holds just the id.
std::string threadName(uint32_t id) {
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    return threads != nullptr ? threads->getThreadName(id) : "???";
}

// Reads a whole file of the working folder; empty when there is none.
std::string readFile(const char* name) {
    std::string bytes;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return bytes;
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, name));
    char block[4096];
    while (reader != nullptr && reader->isGood()) {
        const uint32_t n = reader->read(block, sizeof block);
        // Ends the loop if a reader still reports itself good but delivers nothing.
        if (n == 0) break;
        bytes.append(block, n);
    }
    return bytes;
}

}  // namespace

CLogController::CLogController(CTraceSourceAdmin* admin, OMThread* thread) : OMReactive(thread), admin_(admin) {
    TQX_CHECK(admin != nullptr && thread != nullptr);
    using C = CLogController;
    auto working = chart_.orState("Working").entry(&C::start);
    auto idle = chart_.leaf("Idle", working);
    // Data moves the chart from Idle to Logging, where each timeout appends a tick and enters
    // Logging again. No transition leads back to Idle, which is why dataPosted_ stays set after
    // the first event.
    auto logging = chart_.leaf("Logging", working).timeout(kTickMs);
    chart_.on<evTCSLogData>(idle).action(&C::takeLogData).to(logging);
    chart_.on<evTCSLogData>(logging).action(&C::takeLogData);
    chart_.onTimeout(logging).action(&C::appendTick).to(logging);
    idle_ = idle.get();
    logging_ = logging.get();
    setRootState(chart_.getRoot());
}

// Brings inbox and buffer into the file before it closes. A file that is full by then is moved
// aside by the next start().
CLogController::~CLogController() {
    takeInbox();
    writeBuffer();
    closeCurrent();
}

std::string CLogController::record(int32_t level, int32_t category, const char* text) const {
    // The inner block destroys the writer before the bytes are returned, so the record is finished
    // by then.
    std::string bytes;
    {
        auto* sink = new SERI::CBinaryBufferWriter(&bytes, nullptr, 0);
        TCSI::CTraceWriter writer(trace.source().getId(), level, category, TCSI::CTraceWriter::Sink(sink));
        writer << text;
    }
    return bytes;
}

// The file is opened first because rotateIfDue() needs its size. The tick record is built once and
// reused by each timeout. The sync record goes ahead of this run's data, so that decode() can find
// its way again if the previous run ended in the middle of a record.
void CLogController::start() {
    openCurrent();
    rotateIfDue();
    tick_ = record(TCSI::TL_INFO, TCSI::TC_PROCESSING, "tick(5min)");
    buffer_ += record(TCSI::TL_INFO, TCSI::TC_PROCESSING, kSyncMarker);
    buffered_.store(buffer_.size(), std::memory_order_relaxed);
}

void CLogController::openCurrent() {
    // After a failure broken_ keeps the file closed, so the warning is not repeated on each flush.
    if (broken_ || file_ != nullptr) return;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    // A new file is made first (empty) so that the writer works in place and
    // what it writes is in the file at once, not only when it is closed.
    if (files != nullptr && !files->exists(kCurrentFile)) delete files->openWriter(false, kCurrentFile, true);
    std::unique_ptr<FSAI::IWriter> file(files != nullptr ? files->openWriter(false, kCurrentFile, false) : nullptr);
    // Seeking to the end makes new records follow the old ones, and tell() there yields the size
    // that rotation relies on.
    if (file == nullptr || !file->isGood() || !file->seek(0, 2) || (fileSize_ = file->tell()) < 0) {
        broken_ = true;
        trace(TCSI::TL_WARNING, std::string("No stored log: ") + kCurrentFile + " cannot be opened");
        return;
    }
    file_ = std::move(file);
}

void CLogController::closeCurrent() { file_.reset(); }

// Needs an open file. A short write counts as a failure, and fileSize_ grows only by complete
// writes.
bool CLogController::writeToFile(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (file_->write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) return false;
    fileSize_ += static_cast<int64_t>(bytes.size());
    return true;
}

// Writes the older bytes of buffer_ first, then more, which keeps the records in order. Without a
// file, or after a failed write, the bytes are dropped, so memory does not grow while storing is
// impossible.
void CLogController::writeBuffer(const std::string& more) {
    if (buffer_.empty() && more.empty()) return;
    // The seek hands the written bytes to the system (the file stays open).
    if (file_ != nullptr && !(writeToFile(buffer_) && writeToFile(more) && file_->seek(0, 2))) {
        closeCurrent();
        broken_ = true;
        trace(TCSI::TL_WARNING, std::string("No stored log: ") + kCurrentFile + " cannot be written");
    }
    buffer_.clear();
    buffered_.store(0, std::memory_order_relaxed);
}

void CLogController::rotateIfDue() {
    // The file stays open between flushes; only a full one is moved aside.
    if (file_ == nullptr || fileSize_ < kRotationSize) return;
    // The file has to be closed before it is moved, and the old backup is deleted first to free
    // its name. openCurrent() then makes a new file and sets the size anew.
    closeCurrent();
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    files->deleteFile(kBackupFile);
    files->moveFile(kCurrentFile, kBackupFile);
    openCurrent();
}

void CLogController::flush() {
    takeInbox();
    writeBuffer();
    rotateIfDue();
}

void CLogController::append(const std::string& bytes) {
    // Bytes that fit below kFlushSize just gather. buffered_ mirrors the size for postLogData(),
    // which must not touch buffer_ itself.
    if (buffer_.size() + bytes.size() < kFlushSize) {
        buffer_ += bytes;
        buffered_.store(buffer_.size(), std::memory_order_relaxed);
        return;
    }
    // A full piece: the buffer and the bytes go to the file one after the other.
    writeBuffer(bytes);
    rotateIfDue();
}

// Queues the bytes and sends an event only if one is needed, so that most records cost a short
// lock and a copy.
void CLogController::postLogData(const char* bytes, std::size_t length) {
    if (length == 0) return;
    {
        std::lock_guard<platform::SpinMutex> lock(inboxLock_);
        inbox_.append(bytes, length);
        // The next record's bytes go to lines the controller read last: asked
        // for now, they are here by then, not fetched under the lock.
        const char* next = inbox_.data() + inbox_.size();
        platform::prefetchForWrite(next);
        platform::prefetchForWrite(next + 64);
        // No event is needed while one is pending, nor, once Logging has been requested, while
        // inbox and buffer together stay below kFlushSize; the tick collects such bytes later. The
        // very first data always sends one, to leave Idle.
        if (posted_ || (dataPosted_ && inbox_.size() + buffered_.load(std::memory_order_relaxed) < kFlushSize)) {
            return;
        }
        posted_ = true;
        dataPosted_ = true;
    }
    // Sent after the lock is released, so the lock is not held during the send.
    auto* event = new evTCSLogData;
    if (!send(event)) {
        // A refused event still belongs to this method. Clearing the inbox and both flags lets the
        // next post try again.
        delete event;
        std::lock_guard<platform::SpinMutex> lock(inboxLock_);
        inbox_.clear();
        posted_ = false;
        dataPosted_ = false;
    }
}

// Swaps the strings under the lock and does the slow work outside it. taken_ must be empty before
// the swap, or its old bytes would return to the inbox and be stored twice; clear() at the end
// ensures that.
void CLogController::takeInbox() {
    {
        std::lock_guard<platform::SpinMutex> lock(inboxLock_);
        if (inbox_.empty()) return;
        taken_.swap(inbox_);
    }
    append(taken_);
    takenBytes_.fetch_add(taken_.size());
    taken_.clear();
}

void CLogController::takeLogData() {
    {
        std::lock_guard<platform::SpinMutex> lock(inboxLock_);
        // Cleared before the inbox is taken. In the other order, bytes arriving in between would
        // see an event pending that had already been handled and would send none.
        posted_ = false;
    }
    takeInbox();
}

void CLogController::appendTick() {
    // Collects waiting records first, so the tick stands behind the data that came before it.
    takeInbox();
    append(tick_);
}

// Writes the record straight into buffer_, behind all that waited in the inbox, and flushes at
// once, since the program may not live to the next flush. The thread id is passed in, so the
// record can name the failing thread.
void CLogController::logAssertion(uint32_t threadId, const char* file, int32_t line) {
    takeInbox();
    {
        auto* sink = new SERI::CBinaryBufferWriter(&buffer_, nullptr, 0);
        TCSI::CTraceWriter writer(trace.source().getId(), threadId, TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT,
                                  TCSI::CTraceWriter::Sink(sink));
        writer << "Assertion failed! (" << file << ":" << line << ")";
    }
    // Must follow the block above, whose end completes the record. It also brings buffered_ back
    // in line with buffer_.
    flush();
}

// Writes out what is waiting and closes the file before reading it. The backup is decoded first
// because it holds the older records, so the entries come in order of storing. Entries are added
// to the list, which is not cleared.
void CLogController::getSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) {
    takeInbox();
    writeBuffer();
    closeCurrent();
    decode(readFile(kBackupFile), *admin_, entries);
    decode(readFile(kCurrentFile), *admin_, entries);
    openCurrent();
}

// Copies both files undecoded, the older first, in blocks of 512 bytes; the current file is closed
// for the reading and opened again afterwards.
void CLogController::dumpTo(BTI::ITypedWriter& writer) {
    takeInbox();
    writeBuffer();
    closeCurrent();
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    for (const char* name : {kBackupFile, kCurrentFile}) {
        if (files == nullptr) break;
        std::unique_ptr<FSAI::IReader> reader(files->openReader(false, name));
        char block[512];
        while (reader != nullptr && reader->isGood()) {
            const uint32_t n = reader->read(block, sizeof block);
            if (n == 0) break;
            writer.writeRaw(block, static_cast<int32_t>(n));
        }
    }
    openCurrent();
}

// Turns stored bytes into entries. A record is a 10-byte header (source 4, level 1, category 1,
// thread 4) followed by tagged values up to an end tag. The texts of all values are joined without
// separators.
void CLogController::decode(const std::string& bytes, const CTraceSourceAdmin& admin,
                            std::vector<TCSI::CTraceLogEntry>& entries) {
    Cursor in(bytes);
    while (in.ok && in.remaining() > 0) {
        uint32_t sourceId = 0;
        uint8_t level = 0;
        uint8_t category = 0;
        uint32_t threadId = 0;
        // A header that is cut off ends the decoding without an entry.
        if (!in.get(sourceId) || !in.get(level) || !in.get(category) || !in.get(threadId)) break;
        std::string text;
        bool ended = false;
        int8_t tag = 0;
        // A value that cannot be read leaves the cursor failed, so the next read of a tag ends
        // this loop.
        while (!ended && in.get(tag)) {
            switch (tag) {
                case TCSI::CTraceWriter::TAG_BOOL: {
                    int16_t value = 0;
                    if (in.get(value)) text += value != 0 ? "true" : "false";
                    break;
                }
                case TCSI::CTraceWriter::TAG_BYTES: {
                    std::string value;
                    // Binary data is consumed to reach the next tag, but just a placeholder is
                    // shown.
                    if (in.getString(value)) text += "[Smoked CByteArray...]";
                    break;
                }
                case TCSI::CTraceWriter::TAG_INT8:
                case TCSI::CTraceWriter::TAG_UINT8: {
                    char value = 0;
                    if (in.get(value)) text += value;
                    break;
                }
                case TCSI::CTraceWriter::TAG_STRING: {
                    std::string value;
                    if (!in.getString(value)) break;
                    // A cut string still has its full length in front, so it swallows the bytes
                    // that follow, including the next run's sync record. An intact sync text is
                    // exactly kMarkerLength long and passes as plain text, hence the test for
                    // longer.
                    const std::size_t marker =
                        value.size() > kMarkerLength ? value.find(kSyncMarker) : std::string::npos;
                    if (marker != std::string::npos) {
                        // A record was cut: the next one starts behind the sync record's end byte.
                        const std::size_t cut = marker + kMarkerLength;
                        // Goes back to the start of the string, then past the marker and one end
                        // byte. With a 50-byte string and the marker ending at byte 30, reading
                        // resumes 31 bytes behind the string's start.
                        in.pos = in.pos - value.size() + cut + 1;
                        text += value.substr(0, cut);
                        ended = true;
                    } else {
                        text += value;
                    }
                    break;
                }
                case TCSI::CTraceWriter::TAG_DOUBLE: {
                    double value = 0;
                    if (in.get(value)) text += realText(value);
                    break;
                }
                case TCSI::CTraceWriter::TAG_FLOAT: {
                    float value = 0;
                    if (in.get(value)) text += realText(value);
                    break;
                }
                case TCSI::CTraceWriter::TAG_INT32:
                case TCSI::CTraceWriter::TAG_UINT32: {
                    int32_t value = 0;
                    if (in.get(value)) text += intText(value);
                    break;
                }
                case TCSI::CTraceWriter::TAG_INT16: {
                    int16_t value = 0;
                    if (in.get(value)) text += intText(value);
                    break;
                }
                case TCSI::CTraceWriter::TAG_UINT16: {
                    uint16_t value = 0;
                    if (in.get(value)) text += intText(value);
                    break;
                }
                case TCSI::CTraceWriter::TAG_END:
                    ended = true;
                    break;
                default:  // not a tag: the next byte is read as one
                    break;
            }
        }
        // Also reached when the bytes ran out inside the values, so a cut last record appears with
        // the text read so far.
        entries.emplace_back(admin.getSourceName(sourceId), level, std::move(text), threadName(threadId), category);
    }
}

}  // namespace TCS
