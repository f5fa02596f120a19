#include "strategies/picking.h"

#include "app/fm98.h"
#include "platform/ui/dialogs.h"
#include "quotes/fm205.h"

#include <QDialog>
#include <memory>

namespace picking {

void SetPickerFilters(int strikeCondition, const QString& optionType) {
    fm098->StrikeCondition = strikeCondition;
    if (!optionType.isEmpty())
        fm098->PickOptType = optionType;
}

bool RunPicker(QWidget* caller, const ModalRunner& run) {
    fm098->vaSpread1->SetMaxRows(0);
    // The opener is the one owner that frees the picker, after its modal loop, whatever happened in it.
    auto picker = std::make_unique<Tfm0205>(caller);
    const int result = run ? run(*picker) : ui::execModal(*picker);
    return result == QDialog::Accepted;
}

std::optional<Quote> TransferRow() {
    const Spread* transfer = fm098->vaSpread1;
    if (transfer->MaxRows() < 1)
        return std::nullopt;
    Quote quote;
    for (int col = 1; col <= 14; ++col)
        quote.c[col] = transfer->Text(col, 1);
    return quote;
}

QString BuildPickMessage(const Quote& quote, TypeText typeText, Tail tail) {
    const auto& c = quote.c;
    QString type = c[3];
    if (typeText == TypeText::Words)
        type = c[3] == QLatin1String("C") ? QStringLiteral("買權") : QStringLiteral("賣權");
    const QString gap = QStringLiteral("  ");
    QString line = c[1] + gap + c[2] + gap + type + gap + QStringLiteral("屨約價:") + c[5] + QLatin1Char(' ') +
                   QStringLiteral("開:") + c[6] + gap + QStringLiteral("高:") + c[7] + gap + QStringLiteral("低:") +
                   c[8] + gap + QStringLiteral("收:") + c[9] + gap + QStringLiteral("結算:") + c[10] + gap +
                   QStringLiteral("量:") + c[11] + gap + QStringLiteral("未平倉:") + c[12] + gap + c[13] + gap + c[14] +
                   gap;
    switch (tail) {
    case Tail::Label:
        line += QStringLiteral("現貨價格:");
        break;
    case Tail::SpacedLabel:
        line += QStringLiteral("  現貨價格:");
        break;
    case Tail::PriceOnly:
        break;
    }
    return line + fm098->UnderlyingPrice;
}

QString PremiumOf(const Quote& quote) {
    return fm098->PremiumBasis == QLatin1String("2") ? quote.close() : quote.settlement();
}

void KeepForNextLeg(const Quote& quote, NextLeg nextLeg) {
    if (nextLeg == NextLeg::Nothing)
        return;
    fm098->PickOpId = quote.optionName();
    fm098->PickDate = quote.tradeDate();
    fm098->PickStrike = nextLeg == NextLeg::OptionDateStrike ? quote.strike() : QString();
}

Outcome PickQuote(QWidget* caller, const Request& request, const ModalRunner& run) {
    SetPickerFilters(request.strikeCondition, request.optionType);
    const bool picked = RunPicker(caller, run);
    Outcome outcome;
    // Only a picker that ended with a pick hands over its row: one left by 離開 after a failed pick is stale.
    const std::optional<Quote> quote = picked ? TransferRow() : std::nullopt;
    if (!quote)
        return outcome;
    outcome.picked = true;
    outcome.message = BuildPickMessage(*quote, request.typeText, request.tail);
    outcome.strike = quote->strike();
    outcome.premium = PremiumOf(*quote);
    KeepForNextLeg(*quote, request.nextLeg);
    return outcome;
}

} // namespace picking
