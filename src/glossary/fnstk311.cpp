/*
 * Builds a fixed arrangement of labels, a picture and a close button, with each position given in
 * pixels instead of by a layout. The window is modeless and destroys itself on closing, so code
 * elsewhere should reach it through the QPointer fmstk311.
 */
#include "glossary/fnstk311.h"

#include "platform/ui/fonts.h"

#include <QPixmap>

QPointer<Tfmstk311> fmstk311;

namespace {

// The parent owns the label and deletes it with the window.
QLabel* makeLabel(const char* name, const QString& text, QWidget* parent, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

} // namespace

Tfmstk311::Tfmstk311(QWidget* owner) : QDialog(owner) {
    // Registers the compiled-in resources, which a linker may drop from a static library; it has
    // to run before the picture is loaded from its ":/" path.
    Q_INIT_RESOURCE(glossary);
    setObjectName(QStringLiteral("fmstk311"));
    setWindowTitle(QStringLiteral("關於Orvanel"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    Image6 = makeLabel("Image6", QString(), this, QRect(0, 0, 185, 49));
    Image6->setPixmap(QPixmap(QStringLiteral(":/kestrova/about.jpg")));

    const QFont titleFont = ui::mappedFont(QStringLiteral("新細明體"), 13, false);
    lbName = makeLabel("lbName", QStringLiteral("Kestrova 選擇權與權證分析系統"), this, QRect(20, 64, 460, 22));
    lbName1 = makeLabel("lbName1", QStringLiteral("版本 %1").arg(QString::fromUtf8(KESTROVA_VERSION)), this,
                        QRect(20, 88, 460, 22));
    for (QLabel* line : {lbName, lbName1})
        line->setFont(titleFont);

    Label1 = makeLabel("Label1", QStringLiteral("本系統的計算結果僅供參考,不構成任何投資建議。"), this,
                       QRect(20, 124, 460, 20));
    Label2 = makeLabel("Label2", QStringLiteral("投資人應自行判斷並承擔交易風險。"), this, QRect(20, 146, 460, 20));
    Label3 = makeLabel("Label3", QStringLiteral("Kestrova 開發團隊 製作"), this, QRect(20, 176, 460, 22));
    // font() gives a value to work on, so the changes take effect only through setFont.
    QFont credit = Label3->font();
    credit.setBold(true);
    credit.setItalic(true);
    Label3->setFont(credit);
    // The address is shown as text only: the about box opens nothing.
    Label4 = makeLabel("Label4", QStringLiteral("https://www.kestrova.invalid/"), this, QRect(20, 200, 460, 20));
    Label4->setTextFormat(Qt::PlainText);

    Button1 = new QPushButton(QStringLiteral(" 關閉"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setGeometry(390, 236, 90, 28);
    connect(Button1, &QPushButton::clicked, this, &Tfmstk311::Button1Click);
}

// Closing also deletes the window, so no member may be used afterwards.
void Tfmstk311::Button1Click() {
    close();
}
