#include "tools/fm16.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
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
    // The ratio divides the warrant's price: a warrant on no underlying has no premium ratio.
    return {.frame = {.name = "frm016", .caption = "溢價比率分析", .title = "溢價比率分析  ", .computeCaption = "計算"},
            .inputBox = "基本資料輸入",
            .inputs = {VolatilityButton,
                       {"txtDiv", kDividendYieldLabel, "標的證券股利率不得空白!"},
                       {"txtRatio", "執行比率", "執行比率不得空白!", "執行比率必須大於0!"},
                       // A price of 0 is a warrant that did not trade: it has no premium over anything.
                       {"txtMp", "目前權證市價", "目前權證市價不得空白!", "目前權證市價必須大於0!"}},
            .dividend = "txtDiv",
            .pick = {.button = "cmbGetOpt",
                     .caption = "選擇權",
                     .premium = "txtMp",
                     .premiumSource = PremiumSource::ByBasis,
                     .typeFromGroup = true},
            .volatilityButton = "btnVar",
            .volatilityCaption = " 現貨價格波動率"};
}

} // namespace

Tfrm016::Tfrm016(QWidget* owner) : PricingTool(toolLayout(), owner) {
    rds1 = new RadioGroup(QStringLiteral("權證型別"),
                          {QStringLiteral("買權 / 認購權證"), QStringLiteral("賣權 / 認售權證")}, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);
    Page()->addWidget(rds1, 0, Qt::AlignLeft);

    cmbGetOpt = PickButton();
    btnVar = VolatilityButton();
    Edit5 = InputEdit("Edit5");
    txtDiv = InputEdit("txtDiv");
    txtRatio = InputEdit("txtRatio");
    txtMp = InputEdit("txtMp");
    cmbGetOpt->setParent(InputBox());
    static_cast<QGridLayout*>(InputBox()->layout())->addWidget(cmbGetOpt, 0, 2);

    // The results read the same for calls and puts; the caption stays as it is.
    GroupBox2 = new QGroupBox(QStringLiteral(" Call / 認購權證"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* results = new QGridLayout(GroupBox2);
    txtRealCp = AddResult(results, 0, QStringLiteral("txtRealCp"), QStringLiteral("權證理論價值"));
    txtRealCPm = AddResult(results, 1, QStringLiteral("txtRealCPm"), QStringLiteral("理論價之高水"));
    txtMarketCPm = AddResult(results, 2, QStringLiteral("txtMarketCPm"), QStringLiteral("市價之高水"));
    ui::showAsResult(GroupBox2);

    auto* row = new QHBoxLayout;
    row->addWidget(InputBox());
    row->addWidget(GroupBox2, 0, Qt::AlignTop);
    row->addStretch(1);
    Page()->addLayout(row);
    Page()->addStretch(1);
}

void Tfrm016::btnOkClick() {
    if (!AcceptInputs())
        return;
    const ModelInputs in = ReadModel();
    const double ratio = Number("txtRatio");
    const double market = Number("txtMp");
    const Tfrm99& engine = *frm99;
    const bool call = rds1->ItemIndex() == 0;
    // The model prices the option on one share; a warrant on `ratio` shares is worth that many times it. The
    // premium ratios take the warrant's prices, theoretical and market, back to a share's by the ratio.
    const double share = call ? engine.CallPrice(in.S, in.K, in.r, in.T, in.sigma, in.q)
                              : engine.PutPrice(in.S, in.K, in.r, in.T, in.sigma, in.q);
    const double value = ratio * share;
    double theoRatio = 0, marketRatio = 0;
    if (call) {
        theoRatio = engine.CallTheoPremiumRatio(in.S, value, in.K, market, ratio);
        marketRatio = engine.CallPremiumRatio(in.S, value, in.K, market, ratio);
    } else {
        theoRatio = engine.PutTheoPremiumRatio(in.S, value, in.K, market, ratio);
        marketRatio = engine.PutPremiumRatio(in.S, value, in.K, market, ratio);
    }
    if (!AllShowable({value, theoRatio, marketRatio})) {
        Tell(NotComputable());
        return;
    }
    txtRealCp->setText(numtext::formatFloat(QStringLiteral("0.0000"), value));
    txtRealCPm->setText(numtext::formatFloat(QStringLiteral("0.0000"), theoRatio));
    txtMarketCPm->setText(numtext::formatFloat(QStringLiteral("0.0000"), marketRatio));
}
