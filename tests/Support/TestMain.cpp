// Every test runs with HOME (and so Documents and the preferences folder) pointing at a
// fresh temporary folder, removed afterwards, so no test touches the real ones or sees
// another test's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/RunningApplication.h"
#include "Support/ScriptedInputReset.h"

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qvtest-home-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_CONFIG_HOME");
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    std::string home_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptedInputReset);
    testing::UnitTest::GetInstance()->listeners().Append(new ApplicationReset);
    return RUN_ALL_TESTS();
}
