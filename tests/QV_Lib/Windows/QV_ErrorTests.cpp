#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Windows/QV_Error.h"

TEST(QV_Error, RecordKeepsFieldsInDeclaredOrder) {
    static_assert(offsetof(QV_Error, mErrorCode) == 0);
    static_assert(offsetof(QV_Error, mLine) == 4);
    static_assert(offsetof(QV_Error, mMessage) == 8);
    static_assert(offsetof(QV_Error, mFile) == 264);
    QV_Error error(-43, "missing", "QV_Lib/Files/QV_BufFile", 120);
    EXPECT_EQ(error.mErrorCode, -43);
    EXPECT_EQ(error.mLine, 120);
    EXPECT_STREQ(error.mMessage, "missing");
    EXPECT_STREQ(error.mFile, "QV_Lib/Files/QV_BufFile");
}

TEST(QV_Error, TextsAreCutTo255BytesAndNullsBecomeEmpty) {
    std::string longText(300, 'm');
    QV_Error cut(1, longText.c_str(), longText.c_str(), 1);
    EXPECT_EQ(std::string(cut.mMessage), longText.substr(0, 255));
    EXPECT_EQ(std::string(cut.mFile), longText.substr(0, 255));

    QV_Error empty(1, nullptr, nullptr, 1);
    EXPECT_STREQ(empty.mMessage, "");
    EXPECT_STREQ(empty.mFile, "");
}

TEST(QV_Error, ThrowErrorThrowsOnlyForNonZeroCodes) {
    EXPECT_NO_THROW(ThrowError(0, nullptr, "f", 1));
    try {
        ThrowError(-2008, nullptr, "QV_Lib/Files/QV_DiskFile", 77);
        FAIL() << "expected a QV_Error";
    } catch (const QV_Error& error) {
        EXPECT_EQ(error.mErrorCode, -2008);
        EXPECT_EQ(error.mLine, 77);
        EXPECT_STREQ(error.mFile, "QV_Lib/Files/QV_DiskFile");
    }
}

TEST(QV_Error, ThrowNILThrowsOnlyForNull) {
    int value = 0;
    EXPECT_NO_THROW(ThrowNIL(&value, -108, nullptr, "f", 1));
    EXPECT_THROW(ThrowNIL(nullptr, -108, nullptr, "f", 2), QV_Error);
}
