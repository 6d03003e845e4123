#pragma once
// The most memory this process has held resident so far, in megabytes: the
// peak working set on Windows (under Wine, the process's own high-water
// mark), the maximum resident set size elsewhere.

namespace quarn::bench {

double peakResidentMegabytes();

}  // namespace quarn::bench
