#pragma once
// Asks a player to play a wave file, or a built-in sound by number, a number of times.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace AODI {

class CMsgAODStartPlayingWaveFile
    : public MSGI::TMessage<CMsgAODStartPlayingWaveFile, "CMsgAODStartPlayingWaveFile", 8> {
public:
    class Sender : public SenderBase {
    public:
        using SenderBase::send;
        // A file: sound number 0.
        uint32_t send(const std::string& fileName, uint32_t repeat) { return sendNew(fileName, 0, repeat); }
        // A built-in sound: no file name.
        uint32_t send(int32_t soundEnum, uint32_t repeat) { return sendNew(std::string(), soundEnum, repeat); }
    };
    class Receiver : public ReceiverBase {
    public:
        virtual void onMsgAODStartPlayingWaveFile(const CMsgAODStartPlayingWaveFile& message) = 0;
    };

    CMsgAODStartPlayingWaveFile() = default;
    CMsgAODStartPlayingWaveFile(const std::string& fileName, int32_t soundEnum, uint32_t repeat)
        : fileName_(fileName), soundEnum_(soundEnum), repeat_(repeat) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<Receiver*>(receiver)->onMsgAODStartPlayingWaveFile(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getFileName() const { return fileName_; }
    int32_t getSoundEnum() const { return soundEnum_; }
    uint32_t getRepeat() const { return repeat_; }

private:
    std::string fileName_;
    int32_t soundEnum_ = 0;
    uint32_t repeat_ = 0;
};

}  // namespace AODI
