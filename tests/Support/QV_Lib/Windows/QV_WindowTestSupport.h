#pragma once
// Shared pieces of the window, dialog and drawer tests: a fixture that runs as an application
// does, on the loop's clock, with the test bundle (Windows.nib) as the main bundle, and a check
// of the opening failure.

#include <gtest/gtest.h>

#include <string>

#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/QV_Lib/Windows/NibBundle.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace qvwindowtest {

// The bundle comes first, so that what it keeps is there before the leak count starts.
class WindowsTest : public nibtest::NibBundle, public inputtest::InputTest {};

// Runs `open`, which must throw the opening failure -4001 from `file`.
template <class Open>
void expectOpenError(Open open, const std::string& file, const char* label = "") {
    try {
        open();
        ADD_FAILURE() << label << ": opened";
    } catch (const QV_Error& error) {
        EXPECT_EQ(error.mErrorCode, -4001) << label;
        EXPECT_EQ(std::string(error.mFile), file) << label;
    }
}

}  // namespace qvwindowtest
