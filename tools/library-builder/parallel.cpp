/*
 * Runs each index's work on a pool made for this call, waits for all, then returns the first
 * failure in index order.
 */
#include "parallel.h"

#include <QThreadPool>

#include <vector>

namespace orvane::builder {

Status parallelFor(int count, const std::function<Status(int)>& work) {
    std::vector<Status> results(size_t(std::max(count, 0)));
    QThreadPool pool;
    for (int i = 0; i < count; ++i)
        pool.start([&work, &results, i] { results[size_t(i)] = work(i); });
    pool.waitForDone();
    for (const Status& status : results)
        if (!status)
            return status;
    return {};
}

} // namespace orvane::builder
