#pragma once
// Feeds a whole document to an expat parser, in chunks its int lengths can hold. Private to
// Platform/.

#include <expat.h>

#include <span>

namespace qvplat {

// XML_STATUS_OK when every byte was parsed and the document ended well.
XML_Status parseWholeDocument(XML_Parser parser, std::span<const unsigned char> xml);

}  // namespace qvplat
