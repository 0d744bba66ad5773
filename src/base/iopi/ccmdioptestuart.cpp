/*
 * Sends a test text over a UART and compares what comes back. prepare creates the context that
 * receives the device's callbacks; execute locks and sets up the device, starts a read and then
 * writes. A reception is posted as an event to the context, whose chart calls checkReception to
 * end the command. The device holds a plain pointer to the context, so that pointer is cleared
 * before a context is destroyed.
 */
#include "iopi/ccmdioptestuart.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iopievents.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "seri/attributes.h"

namespace IOPI {

CCmdIOPTestUART::CUARTContext::CUARTContext(CCmdIOPTestUART* command, OMThread* thread)
    : OMReactive(thread), chart_(this, "CUARTContext"), command_(command) {
    using C = CUARTContext;
    auto wait = chart_.leaf("stateWaitResponse");
    // A single state that returns to itself, so each reception event runs check again. The chart
    // has to be complete before startBehavior.
    chart_.on<evIOPIUARTReceived>(wait).action(&C::check).to(wait);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

// chart_ is a member and is destroyed before the OMReactive base, so the base must let go of the
// chart's root state first.
CCmdIOPTestUART::CUARTContext::~CUARTContext() { setRootState(nullptr); }

// A fresh event per reception: the framework releases each one after its dispatch.
void CCmdIOPTestUART::CUARTContext::onDataReceived() { post(new evIOPIUARTReceived()); }

void CCmdIOPTestUART::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdIOPTestUART(); });
}

CCmdIOPTestUART::CCmdIOPTestUART() = default;

CCmdIOPTestUART::~CCmdIOPTestUART() {
    if (point_ != nullptr) point_->setCB(nullptr);
}

void CCmdIOPTestUART::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
}

void CCmdIOPTestUART::prepare() {
    // The assignment below destroys the old context, so the device must stop pointing to it first.
    // execute registers the new one.
    if (point_ != nullptr) point_->setCB(nullptr);
    context_ = std::make_unique<CUARTContext>(this, getSession()->getThread());
    if (point_ == nullptr) {
        if (IIOPointMGR* manager = IIOPointMGR::getInstance())
            point_ = IUartDevice::fromIOPoint(manager->getIOPoint(name_));
    }
}

void CCmdIOPTestUART::execute() {
    // The full set-up runs only until it has once succeeded. locked_ is kept apart from ready_, so
    // a retry after a failed start does not lock the device a second time.
    if (!ready_ && point_ != nullptr && context_) {
        if (!locked_) locked_ = point_->lock();
        if (locked_) {
            point_->initialize();
            point_->stop();
            ready_ = point_->setCB(context_.get());
            ready_ = ready_ && point_->start() && point_->getStreamReader() != nullptr &&
                     point_->getStreamReader()->isReady() && point_->getStreamWriter() != nullptr &&
                     point_->getStreamWriter()->isReady();
        }
    }
    if (!ready_ || !locked_ || !context_) {
        fail();
        return;
    }
    // Each execution restarts the device and registers the current context, since prepare may have
    // replaced it after the set-up.
    point_->stop();
    ready_ = point_->setCB(context_.get()) && point_->start();
    // The blank differs from the test text, so a buffer that was never filled cannot pass as an
    // echo. Its size, 1, is also the length of the read.
    received_.assign(1, ' ');
    // The read is requested before the write, so the echo finds its buffer waiting.
    point_->getStreamReader()->read(received_.data(), static_cast<uint32_t>(received_.size()));
    point_->getStreamWriter()->write(testText_.data(), static_cast<int32_t>(testText_.size()));
    if (timeoutMs_ > 0)
        waitFor(timeoutMs_);
    else if (timeoutMs_ == 0)
        fail();
}

void CCmdIOPTestUART::checkReception() {
    if (!isRunning()) return;
    if (received_ == testText_)
        succeed();
    else
        fail();
}

// Gives the device back and forgets it, so the next prepare looks it up by name again. The context
// goes last, after the device's callback is cleared.
void CCmdIOPTestUART::onCancel() {
    if (point_ != nullptr) {
        point_->setCB(nullptr);
        if (locked_) {
            point_->unlock();
            locked_ = false;
        }
        point_->stop();
        point_ = nullptr;
    }
    ready_ = false;
    context_.reset();
}

}  // namespace IOPI
