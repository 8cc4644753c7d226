#pragma once
// Every test starts with no scripted input left from another one: no steps, no held button,
// no clicks counted towards a double click.

#include <gtest/gtest.h>

#include "Platform/Display/ScriptedInput.h"

class ScriptedInputReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { qvplat::ScriptedInput::the().clear(); }
};
