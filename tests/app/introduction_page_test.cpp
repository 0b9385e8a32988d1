#include "app/introduction_page.h"

#include <QString>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(IntroductionPage, IsOneSelfContainedPageWithTheVersion) {
    const QString html = QString::fromUtf8(introductionPageHtml());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Orvane 软件简介</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Vetrel 6.9")));
    // Nothing is fetched from elsewhere: no scripts, no linked files.
    for (const char* outside : {"<script", "src=", "href=", "http"})
        EXPECT_FALSE(html.contains(QLatin1String(outside))) << outside;
}

} // namespace
} // namespace orvane
