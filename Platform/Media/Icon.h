#pragma once
// The record behind IconRef: the images of one icon family, smallest first. Private to
// Platform/.

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Media/IconImage.h"
#include "Platform/Media/Icons.h"

namespace qvplat {

class Icon final : public Object {
public:
    static CFTypeID typeID();
    // The icon behind `ref`, or null for null or another kind of object.
    static Icon* cast(IconRef ref);
    // A new icon holding one reference; `images` must not be empty.
    static Icon* create(std::vector<IconImage> images);

    // The image whose longer side is nearest `side`, the larger of two as near.
    const IconImage& imageNearest(double side) const;
    const std::vector<IconImage>& images() const { return images_; }

private:
    explicit Icon(std::vector<IconImage> images);
    ~Icon() override = default;

    std::vector<IconImage> images_;
};

}  // namespace qvplat
