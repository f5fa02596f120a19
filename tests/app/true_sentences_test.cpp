// What the program teaches is true: the explanations of the analysers, the glossary and the help pages, each read
// where a user reads it, say nothing false about the strategy they explain (whatever the wording, the false claim
// is not there), and still explain it.

#include "glossary/fm302.h"
#include "glossary/fnstk310.h"
#include "strategies/basic/fm06.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm14.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using hands::choose;
using hands::click;
using hands::typeRow;

QString memoOf(QWidget& window) {
    return hands::named<QPlainTextEdit>(window, "Memo1")->toPlainText();
}

// A butterfly typed into its three rows (quantities as the variant sets them) and calculated.
QString butterfly(int reverse, int puts) {
    Tfrm012 w;
    w.show();
    choose(w, "rds1", reverse);
    choose(w, "rds2", puts);
    typeRow(w, 1, "", "5800", "215.5");
    typeRow(w, 2, "", "5900", "150");
    typeRow(w, 3, "", "6000", "72.5");
    click(w, "btnOk");
    return memoOf(w);
}

struct Teaching {
    const char* where;
    std::function<QString()> read; // the text as the user reads it
    // The false claim in any wording: none of these may match.
    std::vector<const char*> falseClaims;
    // What still explains the strategy.
    std::vector<const char*> explains;
};

TEST(TrueSentences, NoExplanationTeachesSomethingFalse) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    const Teaching teachings[] = {
        {"價差交易, 看空賣權: a put of a higher strike costs more, so the spread is a net debit",
         [] {
             Tfrm06 w;
             w.show();
             choose(w, "rds1", 1); // 看空
             choose(w, "rds2", 1); // 賣權
             typeRow(w, 3, "1", "6000", "215.5");
             typeRow(w, 4, "1", "5800", "72.5");
             click(w, "btnOk");
             return memoOf(w);
         },
         {"較高履約價[^，。；]*賣權[^，。；]*(較低|便宜)", "較低履約價[^，。；]*賣權[^，。；]*(較高|較貴)"},
         {"看空賣權價差", "起始權利金為淨支出", "買入較高價之賣權與賣出較低價之賣權"}},
        {"比率價差, 賣權逆比率價差: the puts bought are the more and of the lower strike",
         [] {
             Tfrm014 w;
             w.show();
             positions::positionsByWindow().at("frm014")(w);
             click(w, "btnOk");
             return memoOf(w);
         },
         {"買進[^，。]*較高的put", "銷售[^，。]*較低的put"},
         {"賣權逆比率價差", "銷售履約價格較高的put", "數量較多"}},
        {"蝶式, 逆向買權: a long straddle and a short strangle",
         [] { return butterfly(1, 0); },
         {"買式(跨型|鞍型)\\((write|short)", "賣式(跨型|鞍型)\\(long"},
         {"逆向買權蝶式價差可視為買式跨型", "賣式鞍型", "的合成"}},
        {"蝶式, 逆向賣權: a long straddle and a short strangle",
         [] { return butterfly(1, 1); },
         {"買式(跨型|鞍型)\\((write|short)", "賣式(跨型|鞍型)\\(long"},
         {"逆向賣權蝶式價差可視為買式跨型", "賣式鞍型", "的合成"}},
        {"蝶式, 正向買權 (true as it stands): a short straddle and a long strangle",
         [] { return butterfly(0, 0); },
         {"買式(跨型|鞍型)\\((write|short)", "賣式(跨型|鞍型)\\(long"},
         {"可視為賣式跨型(write straddle) 與買式鞍型(long strangle)的合成"}},
        {"中翻英字典, 損益兩平點: a position may have three or more",
         [] {
             Tfrm302 w;
             w.show();
             hands::typeInto(w.cmbKey->lineEdit(), QStringLiteral("損益兩平點"));
             QTest::mouseClick(w.btnBrowse, Qt::LeftButton);
             return w.Memo1->toPlainText();
         },
         {"(或|至多|最多|只有)(兩|二|2)個"},
         {"到期時使部位損益恰好為零的標的價格", "零個、一個"}},
        {"說明, 第二章, 基本交易: the window trades the four option trades, no underlying",
         [] {
             QDir().mkpath(QStringLiteral("htm"));
             QFile::copy(QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm/2.htm"), QStringLiteral("htm/2.htm"));
             Tfmstk310 help;
             help.show();
             help.cmbList->setFocus();
             QTest::keyClick(help.cmbList, Qt::Key_Down);
             QTest::keyClick(help.cmbList, Qt::Key_Down);
             const QString page = help.CppWebBrowser1->toPlainText();
             // The single trade's section, up to the next window's.
             const qsizetype start = page.indexOf(QStringLiteral("基本交易"));
             const qsizetype end = page.indexOf(QStringLiteral("Straddle/Strangle"), start);
             return start < 0 || end < 0 ? QString() : page.mid(start, end - start);
         },
         {"現貨", "期貨"},
         {"分析單一部位", "買入買權", "賣出買權", "買入賣權", "賣出賣權"}},
    };
    for (const Teaching& t : teachings) {
        SCOPED_TRACE(t.where);
        const QString text = t.read();
        ASSERT_FALSE(text.isEmpty());
        for (const char* claim : t.falseClaims) {
            const QRegularExpression pattern(QString::fromUtf8(claim), QRegularExpression::CaseInsensitiveOption);
            EXPECT_FALSE(text.contains(pattern)) << claim << "\n" << pattern.match(text).captured().toStdString();
        }
        for (const char* phrase : t.explains)
            EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase << "\n" << text.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

} // namespace
