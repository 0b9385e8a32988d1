#pragma once

#include "album/result.h"

#include <functional>

namespace orvane::builder {

// Runs work(0) .. work(count - 1) on the global thread pool and waits. The first failure in index order
// is the result; work items must not share unguarded state.
Status parallelFor(int count, const std::function<Status(int)>& work);

} // namespace orvane::builder
