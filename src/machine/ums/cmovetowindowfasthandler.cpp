/*
 * Keeps one job and advances it by messages: the first window message after a request starts the
 * fast run, counted entries trigger the approach, and a result ends it. Results are received only
 * from the fast run until finish.
 */
#include "ums/cmovetowindowfasthandler.h"

namespace UMS {

CMoveToWindowFastHandler::CMoveToWindowFastHandler() { CMsgUMSResultReceiver::detachFromChannel(); }

CMoveToWindowFastHandler::~CMoveToWindowFastHandler() = default;

void CMoveToWindowFastHandler::onMsgUMSMoveToWindowFast(const UMSI::CMsgUMSMoveToWindowFast& message) {
    // A new request replaces the old job, whose window name is lost once emplace runs.
    if (job_) unregisterWindow(job_->getDecelerationWindowName());
    job_.emplace(message.getWindowName(), message.getSoftStop(), message.getDirection(), message.getRotations(),
                 message.getSpeed(), message.getDecelerationWindowName(), message.getDecelerationSpeed());
    running_ = false;
    registerWindow(job_->getDecelerationWindowName(), 0);
}

void CMoveToWindowFastHandler::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (!job_) return;
    if (!running_) {
        CMsgUMSResultReceiver::attachToChannel(&UMSI::CMsgUMSResult::channel());
        passes_ = job_->getRotations();
        lastId_ = static_cast<int32_t>(send("", true, job_->getDirection(), 0, job_->getSpeed()));
        // Set after the send, so a result that arrives during it is ignored.
        running_ = true;
        return;
    }
    if (!message.isInWindow()) return;
    // With 3 rotations, entries one and two return and the third slows down; 0 and 1 both slow
    // down at the first entry.
    if (passes_ != 0 && --passes_ != 0) return;
    lastId_ = static_cast<int32_t>(
        send(job_->getWindowName(), job_->getSoftStop(), job_->getDirection(), 0, job_->getDecelerationSpeed()));
}

void CMoveToWindowFastHandler::onMsgUMSResult(const UMSI::CMsgUMSResult& message) {
    if (!running_ || !job_) return;
    const bool finished =
        message.getId() == lastId_ ? message.getState() == 0 : (message.getState() == 0 || message.getState() == 1);
    if (finished) finish();
}

void CMoveToWindowFastHandler::finish() {
    // Needs the name from job_, so it comes before the reset.
    unregisterWindow(job_->getDecelerationWindowName());
    job_.reset();
    CMsgUMSResultReceiver::detachFromChannel();
}

}  // namespace UMS
