#include "QV_Lib/Strings/QV_CharacterSteps.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/TextServices/TextServices.h"

// The walks judge bytes themselves, and must judge them as the platform does.
TEST(CharacterSteps, EveryByteHasTheRoleThePlatformGivesIt) {
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        std::string text = {static_cast<char>(byte), 'a'};
        const bool platformFirst = CharacterByteType(text.data(), 0, smSystemScript) == smFirstByte;
        EXPECT_EQ(qvlib::isFirstByte(text, 0), platformFirst) << "byte " << byte;
        EXPECT_EQ(qvlib::characterLength(text, 0), platformFirst ? 2u : 1u) << "byte " << byte;
        EXPECT_EQ(qvlib::characterLength(text.substr(0, 1), 0), 1u) << "byte " << byte << " alone";
    }
}
