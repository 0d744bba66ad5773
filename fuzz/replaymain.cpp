// The main of a fuzz target built without libFuzzer: runs the target on the
// empty input, then on every file of the folders (and on the files) named on
// the command line, in name order. Each input lies in a heap block of its
// exact size, as libFuzzer hands it out, so that AddressSanitizer sees a read
// past its end. No input found is a failure: a corpus that went missing must
// not pass unnoticed. The inputs are found by absolute paths, also when the
// target changes its current folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void runOn(const std::string& bytes) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    bytes.copy(reinterpret_cast<char*>(copy.get()), bytes.size());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (fs::is_directory(argv[i], error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error))
                if (entry.is_regular_file(error)) inputs.push_back(fs::absolute(entry.path(), error));
        } else if (fs::is_regular_file(argv[i], error)) {
            inputs.push_back(fs::absolute(argv[i], error));
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s <corpus folder or input file>...: no input found\n", argv[0]);
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    runOn(std::string());
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
            return 2;
        }
        std::printf("%s\n", input.filename().c_str());
        std::fflush(stdout);
        runOn(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    std::printf("%zu inputs and the empty one replayed\n", inputs.size());
    return 0;
}
