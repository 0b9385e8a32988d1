/*
 * Tests for the per-folder instance lock. A holder keeps the lock across repeated acquire calls. A
 * second holder on the same folder is refused and leaves the lock file alone, while a holder on
 * another folder is independent. The lock is free again once its holder is destroyed, and a lock
 * file naming a process that no longer exists counts as stale.
 */
#include "app/single_instance.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns) {
    test::TempProgramFolder folder;
    SingleInstance first(folder.path());
    ASSERT_TRUE(first.acquire());
    // A repeated acquire by the current holder reports success rather than finding its own lock
    // taken.
    EXPECT_TRUE(first.acquire()) << "asking again keeps the lock";
    {
        SingleInstance second(folder.path());
        EXPECT_FALSE(second.acquire());
    }
    EXPECT_TRUE(QFile::exists(first.lockPath())) << "the refused copy leaves the lock alone";
    SingleInstance elsewhere(folder.file(QStringLiteral("other")));
    EXPECT_TRUE(elsewhere.acquire()) << "another runtime folder is another user";
}

TEST(SingleInstance, LockIsFreeAgainWhenTheFirstEnds) {
    test::TempProgramFolder folder;
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.acquire());
    }
    // Destroying first at the end of the inner scope is what releases the lock for next.
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, LockOfACrashedCopyIsStale) {
    test::TempProgramFolder folder;
    // A lock left by a process that no longer exists (pid far above any real one).
    test::writeFile(folder.file(QStringLiteral("Orvane.lock")), "2147483000\nOrvane\n\n");
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, NamedOrvane) {
    test::TempProgramFolder folder;
    EXPECT_TRUE(SingleInstance(folder.path()).lockPath().endsWith(QStringLiteral("/Orvane.lock")));
}

} // namespace
} // namespace orvane
