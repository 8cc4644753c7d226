// Holding back drawing to the screen: the calls nest, and an enable without a disable changes
// nothing.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/ScreenUpdates.h"

TEST(ScreenUpdates, DrawingIsHeldBackUntilTheLastEnableMatchesTheFirstDisable) {
    EXPECT_EQ(EnableScreenUpdates(), noErr);
    EXPECT_FALSE(qvplat::screenUpdatesDisabled()) << "an unmatched enable holds nothing back";
    DisableScreenUpdates();
    DisableScreenUpdates();
    EnableScreenUpdates();
    EXPECT_TRUE(qvplat::screenUpdatesDisabled()) << "one disable still unmatched";
    EnableScreenUpdates();
    EXPECT_FALSE(qvplat::screenUpdatesDisabled());
}
