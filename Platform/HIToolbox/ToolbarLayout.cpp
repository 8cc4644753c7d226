#include "Platform/HIToolbox/ToolbarLayout.h"

#include <algorithm>

namespace qvplat {
namespace {

constexpr CGFloat kInset = 4;
constexpr CGFloat kItemPadding = 4;
constexpr CGFloat kLabelGap = 2;
constexpr CGFloat kOverflowButtonWidth = 16;

struct Row {
    CGFloat pictureHeight;
    CGFloat labelTop;
    CGFloat height;
};

struct Widths {
    CGFloat minimum;
    CGFloat maximum;
};

bool showsPictures(HIToolbarDisplayMode mode) { return mode != kHIToolbarDisplayModeLabelOnly; }

bool showsLabels(HIToolbarDisplayMode mode) { return mode != kHIToolbarDisplayModeIconOnly; }

// An item without a label keeps its room in every mode, so spaces and separators stay.
Widths widthsOf(const ToolbarItemNeeds& needs, HIToolbarDisplayMode mode) {
    const bool picture = showsPictures(mode) || needs.labelWidth == 0;
    const CGFloat label = showsLabels(mode) ? needs.labelWidth : 0;
    const CGFloat minimum = std::max(picture ? needs.minimum.width : 0, label) + 2 * kItemPadding;
    const CGFloat maximum =
        picture ? std::max(minimum, needs.maximum.width + 2 * kItemPadding) : minimum;
    return Widths{minimum, maximum};
}

Row rowOf(const std::vector<ToolbarItemNeeds>& needs, HIToolbarDisplayMode mode,
          const ToolbarMetrics& metrics) {
    CGFloat picture = 0;
    if (showsPictures(mode)) {
        picture = metrics.iconSize;
        for (const ToolbarItemNeeds& item : needs) picture = std::max(picture, item.minimum.height);
    }
    const CGFloat labelTop =
        showsPictures(mode) && showsLabels(mode) ? picture + kLabelGap : picture;
    const CGFloat label = showsLabels(mode) ? metrics.labelHeight : 0;
    return Row{picture, labelTop, labelTop + label};
}

// Shares the width left over among the items that can grow, each up to its largest width.
void stretch(std::vector<CGFloat>& widths, const std::vector<Widths>& limits, CGFloat extra) {
    for (;;) {
        std::size_t growing = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) growing += widths[i] < limits[i].maximum;
        if (growing == 0 || extra < 0.5f) return;
        const CGFloat share = extra / static_cast<CGFloat>(growing);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const CGFloat grown = std::min(limits[i].maximum, widths[i] + share);
            extra -= grown - widths[i];
            widths[i] = grown;
        }
    }
}

}  // namespace

ToolbarMetrics ToolbarMetrics::of(HIToolbarDisplaySize size) {
    if (size == kHIToolbarDisplaySizeSmall)
        return ToolbarMetrics{.iconSize = 24, .labelHeight = 12};
    return ToolbarMetrics{.iconSize = 32, .labelHeight = 14};
}

ToolbarPlacement placeToolbarItems(const std::vector<ToolbarItemNeeds>& needs, CGFloat width,
                                   HIToolbarDisplayMode mode, HIToolbarDisplaySize size) {
    const ToolbarMetrics metrics = ToolbarMetrics::of(size);
    const Row row = rowOf(needs, mode, metrics);
    ToolbarPlacement placement{
        .items = {}, .height = row.height + 2 * kInset, .overflowButton = std::nullopt};

    std::vector<Widths> limits;
    std::vector<CGFloat> widths;
    CGFloat total = 0;
    for (const ToolbarItemNeeds& item : needs) {
        limits.push_back(widthsOf(item, mode));
        widths.push_back(limits.back().minimum);
        total += widths.back();
    }
    const CGFloat available = width - 2 * kInset;
    std::size_t fitting = needs.size();
    if (total > available) {
        const CGFloat limit = available - kOverflowButtonWidth;
        CGFloat used = 0;
        for (fitting = 0; fitting < needs.size() && used + widths[fitting] <= limit; ++fitting) {
            used += widths[fitting];
        }
        placement.overflowButton = CGRectMake(width - kInset - kOverflowButtonWidth, kInset,
                                              kOverflowButtonWidth, row.height);
    } else {
        stretch(widths, limits, available - total);
    }

    CGFloat left = kInset;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (i >= fitting) {
            placement.items.push_back(ToolbarItemPlace{.frame = CGRectMake(0, 0, 0, 0),
                                                       .content = CGRectMake(0, 0, 0, 0),
                                                       .label = CGRectMake(0, 0, 0, 0),
                                                       .overflowed = true});
            continue;
        }
        const ToolbarItemNeeds& item = needs[i];
        const CGFloat itemWidth = widths[i];
        const CGFloat contentWidth = std::clamp(itemWidth - 2 * kItemPadding, item.minimum.width,
                                                std::max(item.minimum.width, item.maximum.width));
        const CGFloat contentHeight = showsPictures(mode) ? item.minimum.height : 0;
        placement.items.push_back(ToolbarItemPlace{
            .frame = CGRectMake(left, kInset, itemWidth, row.height),
            .content =
                CGRectMake((itemWidth - contentWidth) / 2, (row.pictureHeight - contentHeight) / 2,
                           contentWidth, contentHeight),
            .label = CGRectMake(0, row.labelTop, itemWidth, row.height - row.labelTop),
            .overflowed = false});
        left += itemWidth;
    }
    return placement;
}

}  // namespace qvplat
