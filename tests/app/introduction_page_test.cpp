#include "app/introduction_page.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(IntroductionPage, IsWrittenBesideTheProgram) {
    test::TempProgramFolder program;
    const Result<QString> page = writeIntroductionPage(program.path());
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, program.file(QStringLiteral("orvane_jianjie.html")));
    const QString html = QString::fromUtf8(test::readFile(*page));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Orvane 软件简介</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Vetrel 6.9")));
}

TEST(IntroductionPage, AnOutdatedCopyIsReplaced) {
    test::TempProgramFolder program;
    test::writeFile(program.file(QStringLiteral("orvane_jianjie.html")), "old page");
    ASSERT_TRUE(writeIntroductionPage(program.path()));
    EXPECT_EQ(test::readFile(program.file(QStringLiteral("orvane_jianjie.html"))), introductionPageHtml());
}

TEST(IntroductionPage, AReadOnlyProgramFolderFallsBackToTheTemporaryFolder) {
    test::TempProgramFolder program;
    // A folder that cannot exist: a file stands where it would be.
    test::writeFile(program.file(QStringLiteral("blocked")), "x");
    const Result<QString> page = writeIntroductionPage(program.file(QStringLiteral("blocked/sub")));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->startsWith(QDir::tempPath()));
    EXPECT_EQ(test::readFile(*page), introductionPageHtml());
}

} // namespace
} // namespace orvane
