// Runs files through a fuzz target without libFuzzer: every build replays the seed
// corpus and the inputs of faults found so far, so a regression fails the test suite
// (and the sanitizer run) even where clang's libFuzzer is not at hand.
//
//   <target>_replay FILE_OR_FOLDER...   (a missing folder counts as empty)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::exists(arg, error)) {
            files.push_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A copy of exactly the file's size, so a read past its end is caught.
        const std::vector<std::uint8_t> bytes = ReadAll(file);
        auto* copy = new std::uint8_t[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), copy);
        std::fprintf(stderr, "%s\n", file.c_str());
        LLVMFuzzerTestOneInput(copy, bytes.size());
        delete[] copy;
    }
    std::printf("%zu inputs ran\n", files.size());
    return 0;
}
