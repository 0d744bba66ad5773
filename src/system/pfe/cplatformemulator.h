#pragma once
// The emulator's statechart object on the thread "PFE": its load step reads
// and resolves the namespace and registers the emulated EEPROM while the
// start-up thread waits; the first item announcement starts the ticker, which
// advances emulated time by one tick message per framework tick.
#include <functional>
#include <memory>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pfe/cmsgpfetick.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "symi/cconfirmationtoken.h"

class OMOSEventFlag;

namespace PFE {

class CExpressionNamespace;
class CSimIIcDevice;
class evPFEDoInitialize;

class CPlatformEmulator : public OMReactive {
public:
    // Answers the catalogue's "ImportFileName" of "ExpressionNamespace"; false when there is none.
    using ImportFileNameSource = std::function<bool(std::string&)>;

    // Takes every item announcement (empty filter) to the emulator.
    class CMsgReceiver : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
    public:
        explicit CMsgReceiver(CPlatformEmulator* emulator) : emulator_(emulator) {}
        void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override;

    private:
        CPlatformEmulator* emulator_;
    };

    // Sends one tick message on every framework tick.
    class CTicker : public MSGI::CMsgTimer::CMsgTimerReceiver, public CMsgPFETick::CMsgPFETickSender {
    public:
        CTicker();
        // Stops the timer before this part is gone: a tick may be running on
        // the timer's thread until then.
        ~CTicker() override;
        void onMsgTimer(const MSGI::CMsgTimer& message) override;
    };

    CPlatformEmulator(OMThread* thread, ImportFileNameSource importFileName);
    ~CPlatformEmulator() override;

    // Sends evPFEStartup and waits until the load step has registered every point.
    void startup();
    // The initialise phase, on the emulator's thread: the token reaches the namespace there.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // An item has announced itself.
    virtual void requestInitialize();
    void startTicker();
    void stopTicker();
    // Ends emulated time and deletes the network on the emulator's thread (on
    // the caller's when that thread no longer dispatches); returns when done.
    void shutdown();
    // Ends emulated time and deletes the network, on the calling thread.
    void retire();

    // The directory ("V:\" and the text before the last backslash) and the
    // file name (the text after it and "1.xml") of an import file name.
    static void splitImportFileName(const std::string& importFileName, std::string& directory, std::string& file);
    // The catalogue's entry, read from the class catalogue.
    static bool readCatalogue(std::string& importFileName);

    CExpressionNamespace* getNamespace() const { return namespace_.get(); }
    bool isTicking() const { return ticker_ != nullptr; }
    const OMStatechart& getStatechart() const { return chart_; }

private:
    void load();
    void initializeNetwork(evPFEDoInitialize& event);

    OMOSEventFlag* loaded_ = nullptr;
    std::unique_ptr<CExpressionNamespace> namespace_;
    std::unique_ptr<CMsgReceiver> receiver_;
    std::unique_ptr<CSimIIcDevice> device_;
    std::unique_ptr<CTicker> ticker_;
    ImportFileNameSource importFileName_;
    OMStatechartOf<CPlatformEmulator> chart_{this, "CPlatformEmulator"};
};

}  // namespace PFE
