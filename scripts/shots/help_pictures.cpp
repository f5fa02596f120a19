// The pictures of the help pages (data/htm/img): every window opened from the main menu as a user opens it,
// worked with index-option figures (index 5900, strikes 5800-6000), and grabbed at its own size, which is the
// size the help window shows it at. The quote board and the volatility dialog show the sample closing data of
// data/Doc3, converted in the manual conversion window first. Run through scripts/help-pictures.

#include "app/application.h"
#include "app/fm01.h"
#include "glossary/fnstk310.h"
#include "glossary/fnstk311.h"
#include "marketdata/fnstk305.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// The named controls of a window, worked as a user does: keys and clicks.
using hands::choose;
using hands::click;
using hands::named;
using hands::slide;
using hands::type;
using hands::typeInto;
using hands::typeRow;

// Picks the first item whose text starts with the given text, so a prefix such as "TXO" or "Delta"
// is enough. When several items share the prefix, the earliest in the list wins.
void chooseItem(QWidget& window, const QString& combo, const QString& item) {
    auto* box = named<QComboBox>(window, combo);
    const int index = box->findText(item, Qt::MatchStartsWith);
    // findText returns -1 when nothing matches, and setCurrentIndex(-1) would just empty the box.
    // Throwing makes the picture count as failed instead of being taken with a wrong choice.
    if (index < 0)
        throw std::runtime_error(qPrintable(combo + QStringLiteral(": no item ") + item));
    // Setting the index from code does not emit activated, the signal of a user's choice, so it is
    // emitted by hand. The index is set first, so a handler that reads the box finds the new item.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The five model inputs of the pricing tools beside the rate, which the session fills.
void typeModel(QWidget& window, const QString& strike, const QString& dividendEdit) {
    // Edit3, the rate, is deliberately left alone, because typing here would replace the session's
    // value. The dividend's control is a parameter because it is Edit11 in some tools and txtDiv
    // in another.
    type(window, QStringLiteral("Edit1"), QStringLiteral("5900"));
    type(window, QStringLiteral("Edit2"), strike);
    type(window, QStringLiteral("Edit4"), QStringLiteral("0.25"));
    type(window, QStringLiteral("Edit5"), QStringLiteral("0.22"));
    type(window, dividendEdit, QStringLiteral("0"));
}

// One picture and how to reach its window. The optional fields decide the route in main: no
// command means the main window itself, a command with modeless means a window that stays open
// beside it, and a command alone means a modal dialog. Entries are filled by position, so a new
// field belongs at the end, with a default.
struct Picture {
    const char* file;    // in img/
    // This must equal the object name that Tfrm01 gives the menu action, since main looks the
    // action up by it. Null pictures the main window, with no command triggered.
    const char* command; // the main-menu command that opens the window
    std::function<void(QWidget&)> work;
    QSize size = {}; // empty: the window's own opening size
    // For a command that opens its window modeless: the window it opened.
    std::function<QWidget*()> modeless = {};
    // A button of that window that opens the modal window pictured instead; work then works the latter.
    const char* opener = nullptr;
};

// The sample days of data/Doc3 that the conversion picture converts.
const QDate kFirstSampleDay(2002, 12, 2);
// Both the end of the conversion and the one day the quote board asks for, so the two pictures
// must keep sharing it.
const QDate kLastSampleDay(2002, 12, 27);

// The order counts, because all pictures are taken in one session and earlier ones leave data
// behind. The conversion must come before the quote board that shows its days, and the quote
// board's choice of TXO must come before the volatility picture.
const Picture kPictures[] = {
    // Chapter 1: the main window, closing data, quote board, watched warrants and settings.
    {"main.png", nullptr, [](QWidget&) {}, {1024, 700}},
    {"conversion.png",
     "N32",
     [](QWidget& w) {
         // Both dates are set before a button is pressed, so the buttons work on 2 to 27 December
         // 2002.
         named<QDateEdit>(w, "dtDate1")->setDate(kFirstSampleDay);
         named<QDateEdit>(w, "dtDate2")->setDate(kLastSampleDay);
         click(w, "Button1");
         click(w, "Button4");
         click(w, "Button2");
     },
     {},
     [] { return static_cast<QWidget*>(fmstk308.data()); }},
    {"autoupdate.png", "N30", [](QWidget&) {}, {}, [] { return static_cast<QWidget*>(fmstk306.data()); }},
    {"download.png", "N31", [](QWidget&) {}, {}, [] { return static_cast<QWidget*>(fmstk305.data()); }},
    {"quoteboard.png", "N25",
     [](QWidget& w) {
         // Asks for index calls (買權) of January 2003, with >= and 4000 as the condition.
         chooseItem(w, "cmbOpId", "TXO");
         chooseItem(w, "cmbOpType", QStringLiteral("買權"));
         chooseItem(w, "cmbCondition", ">=");
         type(w, "txtEp", "4000");
         chooseItem(w, "cmbYYYY", "2003");
         chooseItem(w, "cmbMM", "01");
         // The same day at both ends narrows the board to the closing data of 27 December 2002.
         named<QDateEdit>(w, "dtDate1")->setDate(kLastSampleDay);
         named<QDateEdit>(w, "dtDate2")->setDate(kLastSampleDay);
         click(w, "btnOk");
     }},
    {"watchlist.png", "N18",
     [](QWidget& w) {
         // Counted from today, so the warrants have not expired whenever the pictures are taken.
         // The date shown therefore changes from run to run.
         const QDate due = QDate::currentDate().addDays(120);
         struct Warrant {
             const char *name, *strike, *premium, *spot, *ratio;
             // The position of the button in rdsOpType: 0 for the two call warrants (購), 1 for the
             // put warrant (售).
             int type;
         };
         for (const Warrant& warrant : {Warrant{"台積電購01", "620", "31.5", "585", "1", 0},
                                        Warrant{"聯發科售02", "1050", "44.8", "1120", "1", 1},
                                        Warrant{"台指購03", "6000", "396", "5900", "1", 0}}) {
             // Each pass fills in the whole form again before btnAdd, so no value of the previous
             // warrant is carried over.
             type(w, "txtOpName", QString::fromUtf8(warrant.name));
             choose(w, "rdsOpType", warrant.type);
             named<QDateEdit>(w, "DtDate")->setDate(due);
             type(w, "txtS", warrant.spot);
             type(w, "txtX", warrant.strike);
             type(w, "txtV", "0.32");
             type(w, "txtD", "0");
             type(w, "txtRatio", warrant.ratio);
             type(w, "txtP", warrant.premium);
             click(w, "btnAdd");
         }
     }},
    {"connection.png",
     "N31",
     [](QWidget& w) {
         // Here w is the dialog that btnSettings opens, not the download window: with an opener
         // set, shoot passes the inner dialog on to work.
         click(w, "chkProxy");
         type(w, "txtProxyIp", "192.168.1.10");
         type(w, "txtProxyPort", "8080");
     },
     {},
     [] { return static_cast<QWidget*>(fmstk305.data()); },
     "btnSettings"},
    {"thresholds.png", "N19", [](QWidget&) {}},
    {"monitor.png", "N15", [](QWidget&) {}},
    {"rate.png", "N33", [](QWidget&) {}},

    // Chapter 2: the basic analysers.
    {"single.png", "N2",
     [](QWidget& w) {
         chooseItem(w, "cmbOptType", QStringLiteral("買"));
         type(w, "txtNum", "1");
         type(w, "txtStrike", "5900");
         type(w, "txtPremium", "128.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         // The slider moves after btnOk, here and in the other analysers, so that the picture
         // shows the worked-out position at the chosen level.
         slide(w, 6050);
     }},
    {"straddle.png", "Straddle1",
     [](QWidget& w) {
         // The filled rows go with the choice in rds1: 0 here with rows 1 and 3, while the report
         // shots use 1 with rows 2 and 4. Change them together.
         choose(w, "rds1", 0);
         choose(w, "rds2", 1);
         typeRow(w, 1, "1", "6000", "96.5");
         typeRow(w, 3, "1", "5800", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         // The premiums add up to 96.5 + 72.5 = 169 points, so the break-evens are 5800 - 169 =
         // 5631 and 6000 + 169 = 6169. The level 5650 lies just inside the lower one.
         slide(w, 5650);
     }},
    {"protective.png", "PRotectPut1",
     [](QWidget& w) {
         type(w, "txtBeta", "1");
         type(w, "txtUnit1", "50");
         type(w, "txtUnit2", "50");
         type(w, "txtStrike1", "5800");
         type(w, "txtPrm1", "72.5");
         type(w, "txtFNum", "1");
         type(w, "txtFuture", "5900");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 5650);
     }},
    {"vertical.png", "Spread1",
     [](QWidget& w) {
         typeRow(w, 1, "1", "5800", "185.5");
         typeRow(w, 2, "1", "6000", "96.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         // The premiums differ by 185.5 - 96.5 = 89 points, which puts the break-even at 5800 + 89
         // = 5889. The level 5950 lies between it and the upper strike.
         slide(w, 5950);
     }},

    // Chapter 3: the spread analysers, the composite positions and the suggestion window.
    {"butterfly.png", "N10",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "", "5800", "185.5");
         typeRow(w, 2, "", "5900", "128.5");
         typeRow(w, 3, "", "6000", "82");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         // The middle strike, where a butterfly has its peak. In the usual 1-2-1 proportion it
         // costs 185.5 - 2 * 128.5 + 82 = 10.5 points, which leaves 100 - 10.5 = 89.5 there.
         slide(w, 5900);
     }},
    {"condor.png", "N11",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "", "5800", "215.5");
         typeRow(w, 2, "", "5900", "155");
         typeRow(w, 3, "", "6000", "108.5");
         typeRow(w, 4, "", "6100", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         // Halfway between the two inner strikes, on the flat part of the condor.
         slide(w, 5950);
     }},
    {"ratio.png", "N12",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "", "5800", "185.5");
         typeRow(w, 2, "", "6000", "96.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 6000);
     }},
    {"composite.png", "N4",
     [](QWidget& w) {
         click(w, "chk1");
         typeRow(w, 1, "1", "6000", "96.5");
         click(w, "chk3");
         typeRow(w, 3, "1", "5800", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 6200);
     }},
    {"underlying.png", "N21",
     [](QWidget& w) {
         click(w, "chkBuy");
         type(w, "txtNumBuy", "1");
         type(w, "txtBuyPrice", "5900");
         click(w, "chk3");
         typeRow(w, 3, "1", "5800", "84.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 5700);
     }},
    {"portfolio.png", "N28",
     [](QWidget& w) {
         // Fills in one leg and adds it with Button1. The legs must all be in the list before the
         // loop below goes through its rows.
         const auto addOption = [&w](const QString& trade, const char* quantity, const char* strike,
                                     const char* premium) {
             chooseItem(w, "cmbOptType", trade);
             type(w, "txtNum", quantity);
             type(w, "txtStrike", strike);
             type(w, "txtPremium", premium);
             click(w, "Button1");
         };
         // Buys two 5900 calls, sells one 6000 call and buys one 5800 put: 2 * 128.5 - 82 + 84.5 =
         // 259.5 points paid in all.
         addOption(QStringLiteral("買買權"), "2", "5900", "128.5");
         addOption(QStringLiteral("賣買權"), "1", "6000", "82");
         addOption(QStringLiteral("買賣權"), "1", "5800", "84.5");
         auto* list = named<Spread>(w, "vaSpread1");
         // Rows count from 1, so MaxRows itself is included. Each row is made active first,
         // because the Space key goes to the active cell.
         for (int row = 1; row <= list->MaxRows(); ++row) {
             list->SetActiveCell(1, row);
             QTest::keyClick(list, Qt::Key_Space);
         }
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 5900);
     }},
    {"suggestion.png", "N5",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         // Clicked near its left edge, because a radio button reacts only on its indicator and
         // text. The centre of a wide button, where QTest clicks by default, can miss both.
         QTest::mouseClick(named<QRadioButton>(w, "rdTrade2"), Qt::LeftButton, {}, QPoint(8, 8));
         typeRow(w, 1, "", "6000", "82");
         typeRow(w, 2, "", "5900", "128.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
         slide(w, 6100);
     }},

    // Chapter 4: the pricing tools and the margin calculators.
    {"theoretical.png", "N7",
     [](QWidget& w) {
         // Two calculations that differ only in the strike, so that the window's history has more
         // than one row to show.
         typeModel(w, "5800", "Edit11");
         click(w, "btnOk");
         typeModel(w, "6000", "Edit11");
         click(w, "btnOk");
     }},
    // The volatility dialog of the index, which the quote board's choice of TXO made the session's underlying.
    {"volatility.png", "N7", [](QWidget& w) { choose(w, "rdsTimeType", 1); }, {}, {}, "Button4"},
    {"sensitivity.png", "N8",
     [](QWidget& w) {
         typeModel(w, "6000", "Edit11");
         click(w, "btnOk");
     }},
    {"sensitivitychart.png", "N13",
     [](QWidget& w) {
         typeModel(w, "6000", "Edit11");
         chooseItem(w, "cmbChartType", "Delta");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
    {"premiumratio.png", "N14",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         typeModel(w, "6000", "txtDiv");
         type(w, "txtRatio", "1");
         type(w, "txtMp", "215.5");
         click(w, "btnOk");
     }},
    {"impliedvol.png", "N16",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         // Spelled out instead of calling typeModel, which would also fill Edit5, the volatility.
         // That is the unknown here, worked out from the market price in txtMp.
         type(w, "Edit1", "5900");
         type(w, "Edit2", "6000");
         type(w, "Edit4", "0.25");
         type(w, "txtDiv", "0");
         type(w, "txtMp", "215.5");
         click(w, "btnOk");
     }},
    {"singlemargin.png", "N35",
     [](QWidget& w) {
         type(w, "txtRgs", "50");
         type(w, "txtStrike", "6000");
         type(w, "txtPremium", "96.5");
         type(w, "txtNum", "2");
         click(w, "btnOk");
     }},
    {"spreadmargin.png", "N36",
     [](QWidget& w) {
         choose(w, "rds1", 0);
         typeRow(w, 1, "1", "6000", "96.5");
         typeRow(w, 2, "1", "5900", "128.5");
         click(w, "btnOk");
     }},
    {"strangemargin.png", "N37",
     [](QWidget& w) {
         // Choice 1 goes with the fields numbered 2 and 4, so a change of the choice needs the
         // other fields too.
         choose(w, "rdsTradeType", 1);
         type(w, "txtRgs", "50");
         type(w, "txtNum2", "1");
         type(w, "txtStrike2", "6000");
         type(w, "txtPrm2", "96.5");
         type(w, "txtNum4", "1");
         type(w, "txtStrike4", "5800");
         type(w, "txtPrm4", "72.5");
         click(w, "btnOk");
     }},

    // Chapter 5: the glossary, the help window and the about box.
    {"english.png", "N22",
     [](QWidget& w) {
         chooseItem(w, "cmbKey", "Delta");
         click(w, "btnBrowse");
     }},
    {"chinese.png", "N23",
     [](QWidget& w) {
         auto* key = named<QComboBox>(w, "cmbKey");
         // Takes the entry a third of the way down, whatever the glossary holds: with 100 entries,
         // index 33. With an empty box chooseItem finds nothing and throws.
         chooseItem(w, "cmbKey", key->itemText(key->count() / 3));
         click(w, "btnBrowse");
     }},
    {"userterms.png", "N9",
     [](QWidget& w) {
         type(w, "txtEName", "Pin risk");
         type(w, "txtCName", QStringLiteral("釘住風險"));
         typeInto(named<QPlainTextEdit>(w, "txtDescription"),
                  QStringLiteral("到期日標的價格接近履約價格時,賣方無法確定是否會被指派履約的風險。"));
         click(w, "btnAdd");
     }},
    // The help window as it opens on a screen 800 to 1023 pixels wide: on a wider screen it is as wide as the
    // page that would show its picture.
    {"help.png",
     "N38",
     [](QWidget& w) {
         // The command sized the window for the real screen, and the browser control keeps that
         // size when save resizes the window. This call brings both into line: window 750 by 550,
         // browser 720 by 450. The size in this entry must match it.
         Tfrm01::SizeHelpWindow(static_cast<Tfmstk310&>(w), 800);
         chooseItem(w, "cmbList", QStringLiteral("第五章"));
     },
     {750, 550},
     [] { return static_cast<QWidget*>(fmstk310.data()); }},
    {"about.png", "N39", [](QWidget&) {}, {}, [] { return static_cast<QWidget*>(fmstk311.data()); }},
};

// The size a window is pictured at: its size before the platform maximised it, at least what its layout needs.
QSize pictureSize(const QWidget& window, const QSize& wanted) {
    // A size asked for in the table is taken as it is, without the check against the layout's
    // minimum below.
    if (wanted.isValid())
        return wanted;
    const QRect normal = window.normalGeometry();
    const QSize size = normal.isValid() ? normal.size() : QSize(1024, 700);
    // Width and height are compared separately: a window of 600 by 400 whose layout needs 640 by
    // 300 is pictured at 640 by 400.
    return size.expandedTo(window.minimumSizeHint());
}

bool save(QWidget& window, const Picture& picture, const QString& folder);

// The picture of the window a command opened, or of the modal window its opener button opens.
bool shoot(QWidget& window, const Picture& picture, const QString& folder, ScriptedDialogs& dialogs) {
    // Without an opener the window itself is the picture.
    if (!picture.opener)
        return save(window, picture, folder);
    bool saved = false;
    // Queued before the click, because the click does not return until the modal window has
    // closed. The callback runs while that window is open, and its return value is the dialog's
    // result.
    dialogs.queueModal([&](QDialog& inner) {
        saved = save(inner, picture, folder);
        return int(QDialog::Rejected);
    });
    click(window, QLatin1String(picture.opener));
    return saved;
}

bool save(QWidget& window, const Picture& picture, const QString& folder) {
    // Lets the events of the window's opening finish, so that the size read next is settled.
    QApplication::processEvents();
    // Read while the window is still in the state it opened in, before the next line restores it
    // from maximised.
    const QSize size = pictureSize(window, picture.size);
    window.setWindowState(Qt::WindowNoState);
    window.resize(size);
    QApplication::processEvents();
    // Works the window only after the resize, so that charts and lists are filled at the size they
    // are grabbed at.
    picture.work(window);
    QApplication::processEvents();
    // grab draws the widget without the frame of the window system. RGB888 drops the alpha
    // channel, which a picture of an opaque window does not need.
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QString path = folder + QLatin1Char('/') + QLatin1String(picture.file);
    // For PNG the quality only sets the compression, and 0 is the strongest. The picture stays
    // lossless.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", picture.file, image.width(), image.height());
    std::fflush(stdout);
    return true;
}

} // namespace

// Takes the folder for the pictures as an optional argument. The platform must be chosen before
// the application object exists, and the working folder must be filled before the first window
// reads it. Returns 1 if any picture failed.
int main(int argc, char** argv) {
    // Offscreen, on a screen of 1366 by 768 pixels, the least screen every window fits.
    QTemporaryDir screenFolder;
    // A platform set by the caller is respected, and then the screen described here is not used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screen(screenFolder.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly))
            return 1;
        screen.write(R"({"screens": [{"name": "help", "x": 0, "y": 0, "width": 1366, "height": 768, "dpi": 96,
                        "logicalDpi": 96, "dpr": 1}]})");
        // Closed so that the text is on disk before the platform plugin reads it.
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
    KestrovaApplication app(argc, argv);
    // Made absolute before PermanentForms sets up its own working folder, so a relative argument
    // still refers to the folder the program was started in.
    const QString folder =
        QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm/img"))
            .absolutePath();
    QDir().mkpath(folder);
    PermanentForms forms; // a fresh working folder with its own option.mdb
    // Relative paths from here on lie in the working folder. The windows work on copies, so the
    // sample data in the source tree stays as it is.
    QDir().mkpath(QStringLiteral("Doc3"));
    for (const QString& file : QDir(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3/") + file, QStringLiteral("Doc3/") + file);
    QDir().mkpath(QStringLiteral("htm"));
    QFile::link(folder, QStringLiteral("htm/img")); // the help window's picture shows the new pictures
    // Copies only the files directly in htm. The img subfolder is not among them, which is why it
    // is linked above.
    for (const QString& page : QDir(QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm/") + page, QStringLiteral("htm/") + page);
    ScriptedDialogs dialogs; // message boxes are answered with OK
    frm01->show();
    // Called directly so as not to depend on an activation event. If one has already come, the
    // session flag keeps the rate from being loaded twice.
    frm01->FormActivate(); // loads the session's risk-free rate as at start-up

    int failures = 0;
    // How many of the recorded messages have been printed, so that each one appears once, under
    // the picture that caused it.
    std::size_t shownMessages = 0;
    for (const Picture& picture : kPictures) {
        try {
            if (!picture.command) {
                failures += !save(*frm01, picture, folder);
                // save left the window at its picture size, so it is maximised again, as it is at
                // start-up, for the windows opened from it.
                frm01->setWindowState(Qt::WindowMaximized);
            } else if (picture.modeless) {
                frm01->findChild<QAction*>(QLatin1String(picture.command))->trigger();
                // Asked for only after the trigger, because the command's handler creates the
                // window and stores it in the global.
                QPointer<QWidget> window = picture.modeless();
                failures += !shoot(*window, picture, folder, dialogs);
                window->close();
                // processEvents leaves deferred deletions alone, so a window that deletes itself
                // on closing would live on into the next picture without this.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                // Stays false if the dialog never opens or if working it ends in an exception, so
                // both count as a failure.
                bool saved = false;
                dialogs.queueModal([&](QDialog& window) {
                    saved = shoot(window, picture, folder, dialogs);
                    return int(QDialog::Rejected);
                });
                // Blocks until the dialog has closed, so the callback has to be queued beforehand.
                frm01->findChild<QAction*>(QLatin1String(picture.command))->trigger();
                failures += !saved;
            }
        } catch (const std::exception& error) {
            // One failed picture is reported and counted, and the loop goes on with the next.
            std::fprintf(stderr, "%s: %s\n", picture.file, error.what());
            ++failures;
        }
        for (; shownMessages < dialogs.messages().size(); ++shownMessages)
            std::printf("  message: %s\n", qPrintable(dialogs.messages()[shownMessages].text));
    }
    return failures == 0 ? 0 : 1;
}
