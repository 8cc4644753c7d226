#pragma once
// The host application in a test: its bundle and the recorder tools built beside the tests,
// the recorders' log read back as lines, and the host started on the main loop as a person's
// session would find it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Host/HostApplication.h"
#include "Support/RunningApplication.h"
#include "Support/ScopedEnvironment.h"

namespace hosttest {

inline const std::filesystem::path kRecorderTools = QV_HOST_TOOLS_DIR;

class HostTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("QV_MAIN_BUNDLE", QV_HOST_APP, 1);
        setenv("QV_RECORDER_LOG", log_.c_str(), 1);
    }
    void TearDown() override { host.reset(); }

    // Started on the recorders' folder and any others, looked in first.
    void start(std::vector<std::filesystem::path> folders = {}) {
        folders.push_back(kRecorderTools);
        host = std::make_unique<HostApplication>(folders);
        host->start();
    }

    // Every line the recorders wrote since the last call.
    std::vector<std::string> logged() {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        std::string line;
        for (std::size_t i = 0; std::getline(in, line); ++i) {
            if (i >= seen_) lines.push_back(line);
        }
        seen_ += lines.size();
        return lines;
    }

    LoadedTool& tool(std::size_t index) { return *host->tools().at(index); }

    ScopedEnvironment environment_{"QV_MAIN_BUNDLE", "QV_RECORDER_LOG", "QV_RECORDER_REFUSE_CLOSE",
                                   "QV_RECORDER_NEED_ACTIVE", "LANGUAGE"};
    std::filesystem::path log_ = std::filesystem::path(std::getenv("HOME")) / "recorder.log";
    std::size_t seen_ = 0;
    RunningApplication application_;
    std::unique_ptr<HostApplication> host;
};

}  // namespace hosttest
