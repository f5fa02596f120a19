/*
 * Finds the volatility at which the engine's price of a call or put meets a typed market price.
 * The layout describes the two inputs and the quote pick to the base window, and the constructor
 * arranges them with the type choice and a result edit. On a calculation the inputs are accepted
 * first, then read as model values and handed to the engine, whose answer ends up in txtImpV or as
 * a message.
 */
#include "tools/fm18.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

namespace {

ToolLayout toolLayout() {
    return {
        .frame = {.name = "frm018", .caption = "隱涵波動率分析", .title = "隱涵波動率分析", .computeCaption = "計算"},
        .inputBox = "基本資料輸入",
        .inputs = {{"txtDiv", kDividendYieldLabel, "標的證券股利率不得空白!"},
                   // A price of 0 is a warrant that did not trade: no volatility prices it.
                   {"txtMp", "目前權證市價", "目前權證市價不得空白!", "目前權證市價必須大於0!"}},
        .dividend = "txtDiv",
        .pick = {.button = "cmbGetOpt",
                 .caption = "選擇權選取",
                 .premium = "txtMp",
                 .premiumSource = PremiumSource::Settlement,
                 .typeFromGroup = true}};
}

} // namespace

Tfrm018::Tfrm018(QWidget* owner) : PricingTool(toolLayout(), owner) {
    rds1 = new RadioGroup(QStringLiteral("選擇權類別"), {QStringLiteral("買權"), QStringLiteral("賣權")}, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);
    cmbGetOpt = PickButton();
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(rds1);
    typeRow->addWidget(cmbGetOpt);
    typeRow->addStretch(1);
    Page()->addLayout(typeRow);

    txtDiv = InputEdit("txtDiv");
    txtMp = InputEdit("txtMp");
    auto* inputs = static_cast<QGridLayout*>(InputBox()->layout());
    txtImpV = AddResult(inputs, inputs->rowCount(), QStringLiteral("txtImpV"), QStringLiteral("隱涵波動率"));
    // AddResult has just added a row, so rowCount() - 1 is now the result's row, with its caption
    // in column 0. A row added in between would name the wrong label.
    Label4 = static_cast<QLabel*>(inputs->itemAtPosition(inputs->rowCount() - 1, 0)->widget());
    Label4->setObjectName(QStringLiteral("Label4"));
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(InputBox());
    inputRow->addStretch(1);
    Page()->addLayout(inputRow);
    Page()->addStretch(1);
}

void Tfrm018::btnOkClick() {
    if (!AcceptInputs())
        return;
    const ModelInputs in = ReadModel();
    const double marketPrice = Number("txtMp");
    // Index 0 is the call; any other index is priced as a put.
    const QString type = rds1->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P");
    const double volatility = frm99->ImpliedVol(type, in.S, in.K, in.r, in.T, marketPrice, in.q);
    // The engine signals failure by a reserved value, so this test must come before formatting, or
    // that value would be shown as a volatility.
    if (!numtext::isShowable(volatility) || volatility == Tfrm99::NoImpliedVol) {
        // A market price that the model cannot reach at any volatility.
        Tell(QStringLiteral("無法由此市價求得隱涵波動率!"));
        return;
    }
    txtImpV->setText(numtext::formatFloat(QStringLiteral("0.00"), volatility));
}
