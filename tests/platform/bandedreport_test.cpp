#include "platform/report/bandedreport.h"
#include "platform/ui/fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// A detail value that does not fit its field: smaller first, down to the least readable size, and cut short only
// when that is not enough; never squeezed narrower, never wider than its room.
TEST(FitText, ShrinksThenElides) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    const QFont font = ui::mappedPointFont(QStringLiteral("MS Serif"), 8);
    const QString value = QStringLiteral("-12345.67");
    const double natural = QFontMetricsF(font, &device).horizontalAdvance(value);

    enum class Expect { AsIs, Smaller, Elided };
    const struct {
        double room; // share of the natural width
        Expect expect;
    } cases[] = {
        {1.2, Expect::AsIs},
        {0.9, Expect::Smaller}, // 7.2 points
        {0.8, Expect::Elided},  // 6.4 points would be needed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const double room = natural * c.room;
        const FittedText fitted = FitText(value, font, room, &device);
        EXPECT_LE(fitted.width, room);
        EXPECT_NEAR(fitted.width, QFontMetricsF(fitted.font, &device).horizontalAdvance(fitted.text), 1e-6);
        EXPECT_TRUE(fitted.font.stretch() == 0 || fitted.font.stretch() == 100) << fitted.font.stretch();
        switch (c.expect) {
        case Expect::AsIs:
            EXPECT_EQ(fitted.text, value);
            EXPECT_EQ(fitted.font.pointSizeF(), 8);
            break;
        case Expect::Smaller:
            EXPECT_EQ(fitted.text, value);
            EXPECT_LT(fitted.font.pointSizeF(), 8);
            EXPECT_GE(fitted.font.pointSizeF(), 7);
            break;
        case Expect::Elided:
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << fitted.text.toStdString();
            EXPECT_TRUE(value.startsWith(fitted.text.chopped(1)));
            EXPECT_EQ(fitted.font.pointSizeF(), 7);
            break;
        }
    }
}

} // namespace
