#pragma once
// One add-on device package travelling inside the machine. It streams no
// attributes: a message made by name carries no package.
#include <cstdint>

#include "kwli/ckwlpackage.h"
#include "msgi/tmessage.h"

namespace KWLI {

class CMsgKWLPackage : public MSGI::TMessage<CMsgKWLPackage, "CMsgKWLPackage", 16> {
public:
    class CMsgKWLPackageSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const CKWLPackagePtr& package) { return sendNew(package); }
    };
    class CMsgKWLPackageReceiver : public Receiver {
    public:
        virtual void onMsgKWLPackage(const CMsgKWLPackage& message) = 0;
    };

    CMsgKWLPackage() = default;
    explicit CMsgKWLPackage(const CKWLPackagePtr& package) : package_(package) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgKWLPackageReceiver*>(receiver)->onMsgKWLPackage(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
    // The package's bytes as "%02X " each, and "invalid package" for one that is not valid.
    void traceSend(TCSI::CTraceSource& source) override;

    const CKWLPackagePtr& getPackage() const { return package_; }

private:
    CKWLPackagePtr package_;
};

}  // namespace KWLI
