#include "uuiwin32/cscreenpngwriter.h"

#include "peg/pegpng.h"
#include "platform/thread.h"

namespace UUIWin32 {

CScreenPngWriter& CScreenPngWriter::instance() {
    static CScreenPngWriter writer;
    return writer;
}

CScreenPngWriter::~CScreenPngWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CScreenPngWriter::write(std::string path, std::vector<uint32_t> pixels, int32_t width, int32_t height,
                             std::function<void()> written) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(path), std::move(pixels), width, height, std::move(written)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void CScreenPngWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<uint32_t> CScreenPngWriter::takeBuffer() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(spare_);
}

void CScreenPngWriter::run() {
    // Made by the first picture's thread, whose name it would carry otherwise.
    platform::Thread::setCurrentName("ScreenPng");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        // A picture asked for is read at once (a host that watches the screen asks again and
        // again): written fast rather than small. A screen at rest gives the same pixels again,
        // whose file is the one kept from the picture before, written again without compressing.
        const bool same = !file_.empty() && job.width == width_ && job.height == height_ && job.pixels == shown_;
        if (!same) {
            width_ = job.width;
            height_ = job.height;
            shown_.assign(job.pixels.begin(), job.pixels.end());
            peg::encodePng(file_, job.pixels.data(), job.width, job.height, job.width,
                           peg::PegRectangle::sized(0, 0, job.width, job.height), 100, peg::PngColours::kRgb,
                           peg::PngEffort::kFast);
        }
        const bool done = peg::writePngBytes(job.path, file_);
        if (done && job.written) job.written();
        lock.lock();
        spare_ = std::move(job.pixels);
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace UUIWin32
