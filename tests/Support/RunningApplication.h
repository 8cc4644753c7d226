#pragma once
// What a running application has installed: the application's standard handler, as
// RunApplicationEventLoop installs it, through which scripted input reaches the menus and the
// windows. A fixture that drives input holds one; every test starts without it, as a process
// that has not installed it yet, whatever a test before it ran.

#include <gtest/gtest.h>

#include "Platform/Events/ApplicationTarget.h"

class RunningApplication {
public:
    RunningApplication() { InstallStandardEventHandler(GetApplicationEventTarget()); }
    ~RunningApplication() { qvplat::ApplicationTarget::the().removeStandardHandler(); }
    RunningApplication(const RunningApplication&) = delete;
    RunningApplication& operator=(const RunningApplication&) = delete;
};

class ApplicationReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        qvplat::ApplicationTarget::the().removeStandardHandler();
    }
};
