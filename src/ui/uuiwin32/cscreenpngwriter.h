#pragma once
// Writes screen pictures as PNG files on a thread of its own, so that building and compressing
// a picture does not hold up the UI thread: the UI thread hands over a copy of the pixels and
// goes on. Writes are done one after the other in the order they were asked for, each through a
// temporary file renamed into place. The pixel buffer of the last write done is kept for the next
// picture: a picture then costs no new buffer, and no fresh pages. The last picture's pixels and
// file are kept too: a picture of the same pixels is written from the kept file.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace UUIWin32 {

class CScreenPngWriter {
public:
    static CScreenPngWriter& instance();
    // Finishes the writes asked for, then ends the thread.
    ~CScreenPngWriter();
    CScreenPngWriter(const CScreenPngWriter&) = delete;
    CScreenPngWriter& operator=(const CScreenPngWriter&) = delete;

    // Any thread: pixels 0x00RRGGBB, width per row. written runs on the writer's thread after
    // the file is in place.
    void write(std::string path, std::vector<uint32_t> pixels, int32_t width, int32_t height,
               std::function<void()> written = {});
    // Waits until every write asked for before is done.
    void flush();
    // Any thread: the buffer kept from the last write done (its pixels are that picture's), or an
    // empty one.
    std::vector<uint32_t> takeBuffer();

private:
    CScreenPngWriter() = default;
    struct Job {
        std::string path;
        std::vector<uint32_t> pixels;
        int32_t width;
        int32_t height;
        std::function<void()> written;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<uint32_t> spare_;
    // The writer thread's own: the last picture compressed and its file (empty when it failed).
    std::vector<uint32_t> shown_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> file_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace UUIWin32
