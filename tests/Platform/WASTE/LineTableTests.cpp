// The line table's pending shift: however replacements of lines follow one another (the same
// line again and again, or lines far apart, of the same number of lines or not), every line
// starts where a plain list of starts says.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Platform/WASTE/LineTable.h"

namespace {

using qvplat::LineTable;

TEST(LineTable, StartsFollowEveryReplacementAsAPlainListDoes) {
    std::vector<SInt32> model;
    for (SInt32 line = 0; line < 200; ++line) model.push_back(line * 10);
    LineTable table;
    table.reset(model);
    std::mt19937 random(3);
    SInt32 line = 0;
    for (int edit = 0; edit < 3000; ++edit) {
        // Runs of edits in one line, as typing makes, between jumps elsewhere.
        if (edit % 7 == 0) line = static_cast<SInt32>(random() % (model.size() - 1)) + 1;
        line = std::min(line, static_cast<SInt32>(model.size()) - 1);
        const SInt32 delta = static_cast<SInt32>(random() % 5) - 1;
        const SInt32 last = std::min<SInt32>(line + 1 + static_cast<SInt32>(random() % 2),
                                             static_cast<SInt32>(model.size()));
        std::vector<SInt32> starts;
        const SInt32 count = edit % 5 == 0 ? static_cast<SInt32>(random() % 3) + 1 : last - line;
        for (SInt32 n = 0; n < count; ++n)
            starts.push_back(model[static_cast<std::size_t>(line)] + n);
        table.replace(line, last, starts, delta);
        model.erase(model.begin() + line, model.begin() + last);
        model.insert(model.begin() + line, starts.begin(), starts.end());
        for (std::size_t after = static_cast<std::size_t>(line) + starts.size();
             after < model.size(); ++after) {
            model[after] += delta;
        }
        ASSERT_EQ(table.count(), static_cast<SInt32>(model.size()));
        for (SInt32 at = 0; at < table.count(); at += 17) {
            ASSERT_EQ(table.start(at), model[static_cast<std::size_t>(at)])
                << "edit " << edit << " line " << at;
        }
    }
    for (SInt32 at = 0; at < table.count(); ++at) {
        EXPECT_EQ(table.start(at), model[static_cast<std::size_t>(at)]);
    }
}

TEST(LineTable, LineOfFindsTheLastLineStartingAtOrBefore) {
    LineTable table;
    table.reset({0, 5, 5, 9});
    table.replace(1, 2, {5}, 2);  // the lines from 2 on move by 2: 0, 5, 7, 11
    EXPECT_EQ(table.lineOf(0), 0);
    EXPECT_EQ(table.lineOf(6), 1);
    EXPECT_EQ(table.lineOf(7), 2);
    EXPECT_EQ(table.lineOf(10), 2);
    EXPECT_EQ(table.lineOf(99), 3);
}

}  // namespace
