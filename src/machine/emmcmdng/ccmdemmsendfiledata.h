#pragma once
// "CCmdEMMSendFileData": downloads a firmware file ("FileName" in
// "FileLocation") to the module in blocks 'P', offset, data, checksum. The
// data are the file's hex digit pairs after its 9-byte version header,
// "BlockSize" characters per block; each block waits "TimeoutMs" for its
// answer byte: 0x06 next block (success after the last), 0x11 or 0x53 the
// download fails, 0xD0 wait for a further answer byte.
#include <cstdint>
#include <memory>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"
#include "msgi/cmsgtimer.h"

namespace SERI {
class CTextFileInput;
}

namespace EMMCmdNG {

class CCmdEMMSendFileData : public EMMCmd::CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMSendFileData";
    // The longest wait the message timer can count.
    static constexpr int32_t kMaxTimeoutMs = 0xFFFF;
    // The most file characters a block takes: a script's number sizes the block's buffers.
    static constexpr int32_t kMaxBlockSize = 64 * 1024;
    static void registerCreator();

    CCmdEMMSendFileData();
    ~CCmdEMMSendFileData() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Opens the file when no reader is held.
    void prepare() override;
    // "BlockSize" outside 1 to kMaxBlockSize and "TimeoutMs" outside 1 to 65535 fail at once.
    void execute() override;
    void onCancel() override;

    // Builds the next block from the reader; the offset grows by BlockSize / 2.
    // Public for the block rules' tests.
    static std::string buildBlock(SERI::CTextFileInput& file, int32_t blockSize, int32_t& offset);

protected:
    void onReply(const std::string& answer) override;

private:
    class CBlockTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        explicit CBlockTimer(CCmdEMMSendFileData* command) : command_(command) {}
        void onMsgTimer(const MSGI::CMsgTimer&) override { command_->onBlockTimeout(); }

    private:
        CCmdEMMSendFileData* command_;
    };

    void openFile();
    void sendNextBlock();
    void awaitAnswer(uint32_t serial);
    void stopTimer();
    void onBlockTimeout();

    std::string fileName_;
    std::string fileLocation_;
    int32_t blockSize_ = 0;
    int32_t timeoutMs_ = 0;
    int32_t offset_ = 0;
    int32_t pending_ = -1;
    std::unique_ptr<SERI::CTextFileInput> file_;
    std::unique_ptr<CBlockTimer> timer_;
};

}  // namespace EMMCmdNG
