#include "Tools/qvtext/FilterPipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "QV_Lib/Strings/QV_Zenkaku.h"
#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/Tools/qvtext/CaseName.h"
#include "Tools/qvtext/ColumnFilter.h"
#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/EolFilter.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Output.h"
#include "Tools/qvtext/PictogramFilter.h"
#include "Tools/qvtext/WidthFilter.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

using namespace std::literals;

constexpr std::string_view kName = "in.txt";

std::string convertText(Encoding from, Encoding to, const std::string& text) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    Converter converter({.from = from, .to = to}, output);
    std::istringstream in(text);
    converter.convert(in, "sample");
    converter.finish();
    output.commit();
    return out.str();
}

std::string sjis(const std::string& utf8) {
    return convertText(Encoding::UTF8, Encoding::ShiftJIS, utf8);
}

struct Result {
    std::string output;
    std::string error;  // the InputError's message, empty on success
};

Result filterInputs(TextFilter& filter, const FilterSettings& settings,
                    const std::vector<std::string>& inputs) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    FilterPipeline pipeline(settings, "width", filter, output);
    try {
        for (const std::string& input : inputs) {
            std::istringstream in(input);
            pipeline.run(in, kName);
        }
        pipeline.finish();
        output.commit();
        return {out.str(), ""};
    } catch (const InputError& error) {
        return {out.str(), error.what()};
    }
}

Result filterText(TextFilter& filter, const FilterSettings& settings, const std::string& input) {
    return filterInputs(filter, settings, {input});
}

using MakeFilter = std::function<std::unique_ptr<TextFilter>()>;
using WholeText = std::function<std::string(const std::string&)>;

MakeFilter widthFilter(WidthForm form) {
    return [form] { return std::make_unique<WidthFilter>(form); };
}
MakeFilter eolFilter(LineEnd lineEnd) {
    return [lineEnd] { return std::make_unique<EolFilter>(lineEnd); };
}
MakeFilter columnFilter(int index) {
    return [index] { return std::make_unique<ColumnFilter>(index); };
}

WholeText wholeWidth(int (*convert)(const char*, std::string&, int, long*, long*)) {
    return [convert](const std::string& text) {
        std::string out;
        return convert(text.c_str(), out, static_cast<int>(text.size()), nullptr, nullptr) ? out
                                                                                           : text;
    };
}
WholeText wholeEol(const char* eol) {
    return [eol](std::string text) {
        ReplaceEOL(text, eol);
        return text;
    };
}

// Japanese text as phone data has it: half-width kana with sound marks, full-width Roman
// letters and digits, hiragana, every kind of line end, and a last line without one.
const std::string kSample = sjis(
    "ABC abc 123 ｶﾞｷﾞｸﾟ ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ｳﾞ\r\nカタカナ、ＡＢＣ１２３ かな ガギ ヴ\r\r"
    "ｶﾞ\n表示\n\nｱｲｳ,\"ｴ,ｵ\"\r\nend ｶ");

struct WholeCase {
    const char* label;
    MakeFilter make;
    WholeText whole;  // the framework's function on the whole text at once
};

class FilterPipelineWhole : public testing::TestWithParam<WholeCase> {};

// Cutting the input anywhere, at any chunk size, must not show in the output: it is what the
// framework's function makes of the whole text in one call.
TEST_P(FilterPipelineWhole, GivesWhatTheWholeTextGivesForEveryChunkSize) {
    const WholeCase& c = GetParam();
    const std::string expected = c.whole(kSample);
    ASSERT_NE(expected, kSample) << c.label << ": the sample must change";
    for (std::size_t chunk = 1; chunk <= kSample.size() + 1; ++chunk) {
        const auto filter = c.make();
        const Result result = filterText(*filter, {.chunkSize = chunk}, kSample);
        ASSERT_EQ(result.error, "") << c.label;
        ASSERT_EQ(result.output, expected) << c.label << " in chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterPipelineWhole,
    testing::Values(WholeCase{"half", widthFilter(WidthForm::Half), wholeWidth(ZenkakuToHankaku)},
                    WholeCase{"full", widthFilter(WidthForm::Full), wholeWidth(HankakuToZenkaku)},
                    WholeCase{"hiragana", widthFilter(WidthForm::Hiragana),
                              wholeWidth(HankakuToHiragana)},
                    WholeCase{"crlf", eolFilter(LineEnd::CRLF), wholeEol("\r\n")},
                    WholeCase{"lf", eolFilter(LineEnd::LF), wholeEol("\n")},
                    WholeCase{"cr", eolFilter(LineEnd::CR), wholeEol("\r")}),
    CaseName());

const std::string kCSV = sjis(
    "名前,電話,メモ\r\n\"田中, 太郎\",090-1234-5678,\"\"\"至急\"\"\"\r\nｶﾀｶﾅ,03-1111-2222\n"
    "\"複数\r\n行\",x,\"a\"\"b\"\n,,\rlast,line");

struct ColumnCase {
    const char* label;
    int index;
    std::string expected;  // in UTF-8
};

class FilterPipelineColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(FilterPipelineColumn, PrintsTheFieldWithItsLineEndForEveryChunkSize) {
    const ColumnCase& c = GetParam();
    for (std::size_t chunk = 1; chunk <= kCSV.size() + 1; ++chunk) {
        ColumnFilter filter(c.index);
        const Result result = filterText(filter, {.chunkSize = chunk}, kCSV);
        ASSERT_EQ(result.error, "") << c.label;
        ASSERT_EQ(result.output, sjis(c.expected)) << c.label << " in chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FilterPipelineColumn,
    testing::Values(ColumnCase{"first, quoted with a comma and a line break", 1,
                               "名前\r\n田中, 太郎\r\nｶﾀｶﾅ\n複数\r\n行\n\rlast"},
                    ColumnCase{"second", 2, "電話\r\n090-1234-5678\r\n03-1111-2222\nx\n\rline"},
                    ColumnCase{"third, doubled quotes, missing ones empty", 3,
                               "メモ\r\n\"至急\"\r\n\na\"b\n\r"},
                    ColumnCase{"past every record's fields", 8, "\r\n\r\n\n\n\r"}),
    CaseName());

// Another delimiter is found only where a character starts: the second byte of "－"
// (0x81 0x7C) is a "|".
TEST(FilterPipeline, ColumnTakesAnotherDelimiter) {
    for (const auto& [delimiter, field, expected] :
         {std::tuple{'|', 1, "a－b\n\"|\"\n"}, std::tuple{'|', 2, "c\nd\n"},
          std::tuple{',', 1, "a－b|c\n|,d\n"}}) {
        ColumnFilter filter(field, delimiter);
        const std::string csv =
            delimiter == '|' ? "a－b|c\n\"\"\"|\"\"\"|d\n" : "a－b|c\n\"|,d\"\n";
        const Result result = filterText(filter, {}, sjis(csv));
        EXPECT_EQ(result.output, sjis(expected)) << delimiter << " field " << field;
    }
}

// A quote left open ends with its input: the next one starts with a new record.
TEST(FilterPipeline, ColumnStartsEachInputWithANewRecord) {
    ColumnFilter filter(2);
    EXPECT_EQ(filterInputs(filter, {}, {"a,\"b\n", "c,d\n"}).output, "b\nd\n");
}

struct EncodingCase {
    const char* label;
    Encoding from;
    Encoding to;
    MakeFilter make;
    std::string input;     // in UTF-8, given to the filter in `from`
    std::string expected;  // in UTF-8, read back from `to`
};

class FilterPipelineEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(FilterPipelineEncodings, GoesThroughShiftJISForEveryChunkSize) {
    const EncodingCase& c = GetParam();
    const std::string input = convertText(Encoding::UTF8, c.from, c.input);
    for (std::size_t chunk = 1; chunk <= input.size() + 1; ++chunk) {
        const auto filter = c.make();
        const Result result =
            filterText(*filter, {.from = c.from, .to = c.to, .chunkSize = chunk}, input);
        ASSERT_EQ(result.error, "") << c.label;
        ASSERT_EQ(convertText(c.to, Encoding::UTF8, result.output), c.expected)
            << c.label << " in chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, FilterPipelineEncodings,
    testing::Values(
        EncodingCase{"utf8 both ways", Encoding::UTF8, Encoding::UTF8, widthFilter(WidthForm::Full),
                     "ｶﾞA 日本\r\n", "ガＡ　日本\r\n"},
        EncodingCase{"utf16 with a mark, CR LF cut between units", Encoding::UTF16, Encoding::UTF16,
                     eolFilter(LineEnd::LF), "a\r\nb\rc\r\n", "a\nb\nc\n"},
        EncodingCase{"jis in, shift-jis out", Encoding::ISO2022JP, Encoding::ShiftJIS,
                     widthFilter(WidthForm::Half), "ガＡ日本\n", "ｶﾞA日本\n"},
        EncodingCase{"shift-jis in, jis out", Encoding::ShiftJIS, Encoding::ISO2022JP,
                     widthFilter(WidthForm::Hiragana), "ｶﾀｶﾅ漢字\n", "かたかな漢字\n"},
        EncodingCase{"utf16le in, utf8 out", Encoding::UTF16LE, Encoding::UTF8, columnFilter(2),
                     "名前,電話\r\n田中,090\r\n", "電話\r\n090\r\n"},
        // What Shift-JIS lacks passes every filter, which never asked for it.
        EncodingCase{"utf8 lacking shift-jis, width", Encoding::UTF8, Encoding::UTF8,
                     widthFilter(WidthForm::Full), "ｶé😀A\n", "カé😀Ａ\n"},
        EncodingCase{"utf8 lacking shift-jis, hiragana", Encoding::UTF8, Encoding::UTF16,
                     widthFilter(WidthForm::Hiragana), "ﾃé\n", "てé\n"},
        EncodingCase{"utf16le lacking shift-jis, column", Encoding::UTF16LE, Encoding::UTF8,
                     columnFilter(2), "é,😀ü\r\nx,ñ\r\n", "😀ü\r\nñ\r\n"},
        EncodingCase{"utf8 lacking shift-jis, eol", Encoding::UTF8, Encoding::UTF8,
                     eolFilter(LineEnd::LF), "é\r\n😀\r", "é\n😀\n"},
        EncodingCase{"utf8 lacking shift-jis, pictograms", Encoding::UTF8, Encoding::UTF8,
                     [] { return std::make_unique<PictogramFilter>(); }, "\uE000é\uE001", "□é□"}),
    CaseName());

const std::string kGuessHint = " (is it in another encoding? 'qvtext guess' names it)";

struct ErrorCase {
    const char* label;
    FilterSettings settings;
    MakeFilter make;
    std::string input;   // bytes
    std::string error;   // the message
    std::string before;  // what is written before the error, bytes
};

class FilterPipelineErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FilterPipelineErrors, StopsAtTheFirstBadByteHavingWrittenWhatCameBefore) {
    const ErrorCase& c = GetParam();
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, kDefaultChunkSize}) {
        FilterSettings settings = c.settings;
        settings.chunkSize = chunk;
        const auto filter = c.make();
        const Result result = filterText(*filter, settings, c.input);
        EXPECT_EQ(result.error, c.error) << c.label << ", chunks of " << chunk;
        EXPECT_EQ(result.output, c.before) << c.label << ", chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FilterPipelineErrors,
    testing::Values(
        ErrorCase{"bad second byte",
                  {},
                  widthFilter(WidthForm::Full),
                  "ab\r\n" + sjis("ｶ") + "\x81\x20",
                  "in.txt: invalid sjis input at byte 5, line 2: 81 20" + kGuessHint,
                  sjis("ａｂ\r\nカ")},
        ErrorCase{"unassigned code",
                  {},
                  widthFilter(WidthForm::Half),
                  "A\x85\x40",
                  "in.txt: invalid sjis input at byte 1, line 1: 85 40" + kGuessHint,
                  "A"},
        ErrorCase{"first byte at the end",
                  {},
                  eolFilter(LineEnd::LF),
                  "a\r\nb\x93",
                  "in.txt: invalid sjis input at byte 4, line 2: 93" + kGuessHint,
                  "a\nb"},
        ErrorCase{"CR before a bad byte ends its line",
                  {},
                  eolFilter(LineEnd::LF),
                  "a\r\xff",
                  "in.txt: invalid sjis input at byte 2, line 2: FF" + kGuessHint,
                  "a\n"},
        ErrorCase{"bad utf8",
                  {.from = Encoding::UTF8, .to = Encoding::UTF8},
                  widthFilter(WidthForm::Full),
                  "a\xef\xbd\xb6\xff",
                  "in.txt: invalid utf8 input at byte 4, line 1: FF" + kGuessHint,
                  "ａカ"},
        ErrorCase{"a character Shift-JIS output lacks",
                  {.from = Encoding::UTF8, .to = Encoding::ShiftJIS},
                  widthFilter(WidthForm::Full),
                  "a😀",
                  "in.txt (width output): character U+1F600 at byte 2 cannot be represented in "
                  "sjis",
                  sjis("ａ")},
        ErrorCase{"a character the output lacks",
                  {.to = Encoding::ISO2022JP},
                  widthFilter(WidthForm::Half),
                  "ab " + sjis("カ"),
                  "in.txt (width output): character U+FF76 (B6) at byte 3, line 1 (character 3) "
                  "cannot be represented in jis; 'qvtext width --to full' first makes half-width "
                  "katakana full-width",
                  "ab "}),
    CaseName());

TEST(FilterPipeline, NulBytesPassAndTheTextAroundThemConverts) {
    WidthFilter filter(WidthForm::Full);
    EXPECT_EQ(filterText(filter, {}, sjis("ｶ") + "\0\0"s + sjis("ｷﾞ\n")).output,
              sjis("カ") + "\0\0"s + sjis("ギ\n"));
}

TEST(FilterPipeline, EachInputEndsItsOwnLines) {
    EolFilter filter(LineEnd::CRLF);
    EXPECT_EQ(filterInputs(filter, {}, {"one\r", "\ntwo"}).output, "one\r\n\r\ntwo")
        << "a CR ending one input and an LF starting the next are two line ends";
}

}  // namespace
}  // namespace qvtext
