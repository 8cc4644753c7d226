#pragma once
// The system call behind FSExchangeObjects. Private to Platform/.

namespace qvplat {

// Swaps two names atomically (renameat2 with RENAME_EXCHANGE); tests replace it to stand
// for a file system that cannot, which fails with EINVAL.
using ExchangeCall = int (*)(const char* first, const char* second);
ExchangeCall& exchangeCall();

}  // namespace qvplat
