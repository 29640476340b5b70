// The frame benchmarks time the game's frame, not the driver's: left to the offscreen
// display's default (LP_NUM_THREADS=0), Mesa's software rasteriser draws the previous frame on
// the calling thread, inside the timed Step. One rasteriser thread of its own takes that work
// out of the figure. An LP_NUM_THREADS already set is kept; the run's context header names the
// value used.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const bool kDriverThreadsPinned = [] {
    ::setenv("LP_NUM_THREADS", "1", /*overwrite=*/0);
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    return true;
}();

}  // namespace
