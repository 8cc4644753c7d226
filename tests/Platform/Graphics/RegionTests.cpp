// Regions: exact set operations in one canonical form, so equal sets compare equal whatever
// operations made them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/Region.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

using qdtest::rect;

struct Rects {
    std::vector<Rect> rects;
    bool operator==(const Rects& other) const {
        if (rects.size() != other.rects.size()) return false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!EqualRect(&rects[i], &other.rects[i])) return false;
        }
        return true;
    }
};

[[maybe_unused]] void PrintTo(const Rects& value, std::ostream* out) {
    for (const Rect& r : value.rects) {
        *out << "(l" << r.left << " t" << r.top << " r" << r.right << " b" << r.bottom << ") ";
    }
}

class Region {
public:
    Region() : handle_(NewRgn()) {}
    explicit Region(const std::vector<Rect>& rects) : Region() {
        RgnHandle piece = NewRgn();
        for (const Rect& r : rects) {
            RectRgn(piece, &r);
            UnionRgn(handle_, piece, handle_);
        }
        DisposeRgn(piece);
    }
    ~Region() { DisposeRgn(handle_); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    RgnHandle get() const { return handle_; }
    Rects rects() const { return {qvplat::shapeOf(handle_).rects()}; }

private:
    RgnHandle handle_;
};

using Operation = void (*)(RgnHandle, RgnHandle, RgnHandle);

struct SetCase {
    const char* label;
    std::vector<Rect> a;
    std::vector<Rect> b;
    Operation operation;
    std::vector<Rect> expected;
};

using qvtest::PrintTo;

class RegionSetOperation : public testing::TestWithParam<SetCase> {};

TEST_P(RegionSetOperation, GivesExactlyTheExpectedRectangles) {
    const SetCase& c = GetParam();
    Region a(c.a), b(c.b), result;
    c.operation(a.get(), b.get(), result.get());
    EXPECT_EQ(result.rects(), Rects{c.expected}) << c.label;
}

// Rectangles are (left, top, right, bottom); results are bands from the top, left to right.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionSetOperation,
    testing::Values(SetCase{"overlapping squares intersect in their common corner",
                            {rect(0, 0, 10, 10)},
                            {rect(5, 5, 15, 15)},
                            SectRgn,
                            {rect(5, 5, 10, 10)}},
                    SetCase{"disjoint squares have no intersection",
                            {rect(0, 0, 10, 10)},
                            {rect(20, 0, 30, 10)},
                            SectRgn,
                            {}},
                    SetCase{"touching edges do not intersect",
                            {rect(0, 0, 10, 10)},
                            {rect(10, 0, 20, 10)},
                            SectRgn,
                            {}},
                    SetCase{"overlapping squares unite in three bands",
                            {rect(0, 0, 10, 10)},
                            {rect(5, 5, 15, 15)},
                            UnionRgn,
                            {rect(0, 0, 10, 5), rect(0, 5, 15, 10), rect(5, 10, 15, 15)}},
                    SetCase{"side by side squares unite into one rectangle",
                            {rect(0, 0, 10, 10)},
                            {rect(10, 0, 20, 10)},
                            UnionRgn,
                            {rect(0, 0, 20, 10)}},
                    SetCase{"stacked squares unite into one rectangle",
                            {rect(0, 0, 10, 10)},
                            {rect(0, 10, 10, 20)},
                            UnionRgn,
                            {rect(0, 0, 10, 20)}},
                    SetCase{"a hole punched in the middle leaves a frame",
                            {rect(0, 0, 30, 30)},
                            {rect(10, 10, 20, 20)},
                            DiffRgn,
                            {rect(0, 0, 30, 10), rect(0, 10, 10, 20), rect(20, 10, 30, 20),
                             rect(0, 20, 30, 30)}},
                    SetCase{"removing a covering rectangle leaves nothing",
                            {rect(5, 5, 10, 10)},
                            {rect(0, 0, 20, 20)},
                            DiffRgn,
                            {}},
                    SetCase{"removing the right half leaves the left half",
                            {rect(0, 0, 20, 10)},
                            {rect(10, 0, 20, 10)},
                            DiffRgn,
                            {rect(0, 0, 10, 10)}},
                    SetCase{"xor of overlapping squares drops the common corner",
                            {rect(0, 0, 10, 10)},
                            {rect(5, 5, 15, 15)},
                            XorRgn,
                            {rect(0, 0, 10, 5), rect(0, 5, 5, 10), rect(10, 5, 15, 10),
                             rect(5, 10, 15, 15)}},
                    SetCase{"the frame and its hole unite into the whole square",
                            {rect(0, 0, 30, 10), rect(0, 10, 10, 20), rect(20, 10, 30, 20),
                             rect(0, 20, 30, 30)},
                            {rect(10, 10, 20, 20)},
                            UnionRgn,
                            {rect(0, 0, 30, 30)}},
                    SetCase{"an empty operand leaves the other as it is",
                            {rect(0, 0, 10, 10)},
                            {},
                            UnionRgn,
                            {rect(0, 0, 10, 10)}}));

TEST(Regions, EqualSetsMadeDifferentlyAreEqual) {
    Region pieces({rect(0, 0, 5, 10), rect(5, 0, 10, 5), rect(5, 5, 10, 10)});
    Region whole({rect(0, 0, 10, 10)});
    EXPECT_TRUE(EqualRgn(pieces.get(), whole.get()));
    EXPECT_EQ(pieces.rects(), Rects{{rect(0, 0, 10, 10)}});
}

TEST(Regions, PointsAreInsideUpToButExcludingTheBottomAndRightEdges) {
    Region l({rect(0, 0, 10, 5), rect(0, 5, 5, 10)});
    EXPECT_TRUE(PtInRgn(Point{.v = 0, .h = 0}, l.get()));
    EXPECT_TRUE(PtInRgn(Point{.v = 9, .h = 4}, l.get()));
    EXPECT_FALSE(PtInRgn(Point{.v = 9, .h = 5}, l.get())) << "the L's notch is outside";
    EXPECT_FALSE(PtInRgn(Point{.v = 4, .h = 10}, l.get())) << "the right edge is outside";
    EXPECT_FALSE(PtInRgn(Point{.v = 10, .h = 0}, l.get())) << "the bottom edge is outside";
}

TEST(Regions, BoundsEmptinessAndOffset) {
    Region l({rect(0, 0, 10, 5), rect(0, 5, 5, 10)});
    Rect bounds = rect(-1, -1, -1, -1);
    GetRegionBounds(l.get(), &bounds);
    EXPECT_EQ(Rects{{bounds}}, Rects{{rect(0, 0, 10, 10)}});

    OffsetRgn(l.get(), 3, -2);
    EXPECT_EQ(l.rects(), (Rects{{rect(3, -2, 13, 3), rect(3, 3, 8, 8)}}));
    EXPECT_FALSE(EmptyRgn(l.get()));

    Region empty;
    GetRegionBounds(empty.get(), &bounds);
    EXPECT_TRUE(EmptyRgn(empty.get()));
    EXPECT_EQ(Rects{{bounds}}, Rects{{rect(0, 0, 0, 0)}});
}

TEST(Regions, EmptyOrInvertedRectanglesMakeEmptyRegions) {
    Region region;
    SetRectRgn(region.get(), 10, 10, 5, 20);
    EXPECT_TRUE(EmptyRgn(region.get()));
    SetRectRgn(region.get(), 0, 0, 4, 4);
    SetEmptyRgn(region.get());
    EXPECT_TRUE(EmptyRgn(region.get()));
}

TEST(Regions, OffsetPastTheCoordinateLimitKeepsWhatFits) {
    Region region({rect(32000, 0, 32700, 10)});
    OffsetRgn(region.get(), 500, 0);
    EXPECT_EQ(region.rects(), Rects{{rect(32500, 0, 32767, 10)}});
    OffsetRgn(region.get(), 1000, 0);
    EXPECT_TRUE(EmptyRgn(region.get())) << "squeezed to nothing at the limit";
}

TEST(Regions, CopyAndSectIntoAnOperandWork) {
    Region a({rect(0, 0, 10, 10)}), b({rect(5, 0, 15, 10)}), copy;
    CopyRgn(a.get(), copy.get());
    SectRgn(copy.get(), b.get(), copy.get());
    EXPECT_EQ(copy.rects(), Rects{{rect(5, 0, 10, 10)}});
    EXPECT_EQ(a.rects(), Rects{{rect(0, 0, 10, 10)}}) << "the copy's source is unchanged";
}

}  // namespace
