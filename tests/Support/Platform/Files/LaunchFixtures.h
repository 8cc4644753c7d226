#pragma once
// Items for the Launch Services tests, made in the test's fresh home folder: files, bundles,
// and small programs that record the arguments they were started with.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Files/LaunchServices.h"

namespace launch_fixtures {

namespace fs = std::filesystem;

inline fs::path home() { return std::getenv("HOME"); }

inline fs::path writeFile(const fs::path& file, const std::string& text = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

inline fs::path writeProgram(const fs::path& file, const std::string& script) {
    writeFile(file, "#!/bin/sh\n" + script);
    chmod(file.c_str(), 0755);
    return file;
}

// A program that appends each argument, one a line, to `record`, then exits with `status`.
inline fs::path writeRecorder(const fs::path& file, const fs::path& record, int status = 0) {
    return writeProgram(file, "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.string() +
                                  "'; done\nexit " + std::to_string(status) + "\n");
}

// A bundle folder with an Info.plist holding `entries` (plist dictionary entries).
inline fs::path writeBundle(const fs::path& folder, const std::string& entries) {
    writeFile(folder / "Contents" / "Info.plist",
              "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>");
    return folder;
}

inline std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

inline std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of a record that a program started on its own writes: waits until it has
// `count` lines or five seconds have passed.
inline std::vector<std::string> awaitLines(const fs::path& record, std::size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (linesOf(record).size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return linesOf(record);
}

inline FSRef refTo(const fs::path& path) {
    FSRef ref{};
    FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    return ref;
}

inline CFURLRef fileURL(const fs::path& path) {
    return CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
        static_cast<CFIndex>(path.native().size()), fs::is_directory(path));
}

}  // namespace launch_fixtures
