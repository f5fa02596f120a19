#include "platform/report/bandedreport.h"
#include "platform/ui/fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// A detail value that does not fit its field: smaller first, then narrower, and cut short only when neither is
// enough; never wider than its room.
TEST(FitText, ShrinksThenNarrowsThenElides) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    const QFont font = ui::mappedPointFont(QStringLiteral("MS Serif"), 8);
    const QString value = QStringLiteral("-12345.67");
    const double natural = QFontMetricsF(font, &device).horizontalAdvance(value);

    enum class Expect { AsIs, Smaller, Narrower, Elided };
    const struct {
        double room; // share of the natural width
        Expect expect;
    } cases[] = {
        {1.2, Expect::AsIs},
        {0.9, Expect::Smaller},  // 7.2 points
        {0.7, Expect::Narrower}, // 5.6 points would be needed: 6 points, narrowed
        {0.4, Expect::Elided},   // below even 6 points at the narrowest stretch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const double room = natural * c.room;
        const FittedText fitted = FitText(value, font, room, &device);
        EXPECT_LE(fitted.width, room);
        EXPECT_NEAR(fitted.width, QFontMetricsF(fitted.font, &device).horizontalAdvance(fitted.text), 1e-6);
        const int stretch = fitted.font.stretch() > 0 ? fitted.font.stretch() : 100;
        switch (c.expect) {
        case Expect::AsIs:
            EXPECT_EQ(fitted.text, value);
            EXPECT_EQ(fitted.font.pointSizeF(), 8);
            EXPECT_EQ(stretch, 100);
            break;
        case Expect::Smaller:
            EXPECT_EQ(fitted.text, value);
            EXPECT_LT(fitted.font.pointSizeF(), 8);
            EXPECT_GT(fitted.font.pointSizeF(), 7);
            EXPECT_EQ(stretch, 100);
            break;
        case Expect::Narrower:
            EXPECT_EQ(fitted.text, value);
            EXPECT_EQ(fitted.font.pointSizeF(), leastReadablePoints);
            EXPECT_LT(stretch, 100);
            EXPECT_GE(stretch, narrowestStretch);
            break;
        case Expect::Elided:
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << fitted.text.toStdString();
            EXPECT_TRUE(value.startsWith(fitted.text.chopped(1)));
            EXPECT_EQ(fitted.font.pointSizeF(), leastReadablePoints);
            EXPECT_EQ(stretch, narrowestStretch);
            break;
        }
    }
}

} // namespace
