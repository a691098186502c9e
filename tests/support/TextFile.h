#pragma once
// A whole file's bytes as text, for tests and benchmarks that check what a program wrote.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace skyfare_test {

// Empty when the file cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace skyfare_test
