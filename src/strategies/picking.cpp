#include "strategies/picking.h"

#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/dialogs.h"
#include "quotes/fm205.h"
#include "session/fm98.h"

#include <QDialog>
#include <algorithm>
#include <memory>

namespace picking {

void SetPickerFilters(int strikeCondition, const QString& optionType) {
    fm098->StrikeCondition = strikeCondition;
    if (!optionType.isEmpty())
        fm098->PickOptType = optionType;
}

bool RunPicker(QWidget* caller, const ModalRunner& run) {
    Quote::Clear();
    // The opener is the one owner that frees the picker, after its modal loop, whatever happened in it.
    auto picker = std::make_unique<Tfm0205>(caller);
    const int result = run ? run(*picker) : ui::execModal(*picker);
    return result == QDialog::Accepted;
}

QString BuildPickMessage(const Quote& quote, TypeText typeText, Tail tail, Line line) {
    using C = Quote::Column;
    QString type = quote[C::Type];
    if (typeText == TypeText::Words)
        type = quote[C::Type] == QLatin1String("C") ? QStringLiteral("買權") : QStringLiteral("賣權");
    const QString gap = QStringLiteral("  ");
    QString text = quote[C::OptionEntry] + gap + quote[C::TradeDate] + gap + type + gap;
    if (line == Line::Full)
        text += QStringLiteral("屨約價:") + quote[C::Strike] + QLatin1Char(' ') + QStringLiteral("開:") +
                quote[C::Open] + gap + QStringLiteral("高:") + quote[C::High] + gap + QStringLiteral("低:") +
                quote[C::Low] + gap + QStringLiteral("收:") + quote[C::Close] + gap + QStringLiteral("結算:") +
                quote[C::Settlement] + gap + QStringLiteral("量:") + quote[C::Volume] + gap +
                QStringLiteral("未平倉:") + quote[C::OpenInterest] + gap + quote[C::Change] + gap +
                quote[C::ChangePercent] + gap;
    switch (tail) {
    case Tail::Label:
        text += QStringLiteral("現貨價格:");
        break;
    case Tail::BlankLabel:
        text += QStringLiteral(" 現貨價格:");
        break;
    case Tail::SpacedLabel:
        text += QStringLiteral("  現貨價格:");
        break;
    case Tail::PriceOnly:
        break;
    }
    return text + fm098->UnderlyingPrice;
}

QString PremiumOf(const Quote& quote, Premium premium) {
    if (premium == Premium::ByBasis && fm098->PremiumBasis == QLatin1String("2"))
        return quote.close();
    return quote.settlement();
}

QString DividendYield() {
    const std::optional<double> dividend = numtext::parseDecimal(fm098->DividendText.toStdString());
    const std::optional<double> price = numtext::parseDecimal(fm098->UnderlyingPrice.toStdString());
    if (!dividend || *dividend <= 0)
        return numtext::formatFloat(QStringLiteral("0.0000"), 0.0);
    // A dividend with no price to divide it by has no yield: the edit is left for the user to fill, never 0.
    if (!price || *price <= 0)
        return QString();
    return numtext::formatFloat(QStringLiteral("0.0000"), *dividend / *price);
}

QString PickedUnderlyingPrice() {
    const std::optional<double> price = numtext::parseDecimal(fm098->UnderlyingPrice.toStdString());
    return price && *price > 0 ? fm098->UnderlyingPrice : QString();
}

void KeepForNextLeg(const Quote& quote, NextLeg nextLeg) {
    switch (nextLeg) {
    case NextLeg::Nothing:
        return;
    case NextLeg::OptionDateStrike:
        fm098->PickStrike = quote.strike();
        fm098->PickOpId = quote.optionName();
        break;
    case NextLeg::OptionDate:
        fm098->PickStrike.clear();
        fm098->PickOpId = quote.optionName();
        break;
    case NextLeg::IdDateStrike:
        fm098->PickStrike = quote.strike();
        fm098->PickOpId = quote.optionId();
        break;
    case NextLeg::IdDate:
        fm098->PickOpId = quote.optionId();
        break;
    }
    fm098->PickDate = quote.tradeDate();
}

void ClearPickFields() {
    fm098->PickOpId.clear();
    fm098->PickDate.clear();
    fm098->PickStrike.clear();
    fm098->PickOptType.clear();
}

namespace {

// A picked strike or premium goes into an edit that typing fills with digits and points only. One that typing
// could not give (a sign, an exponent, an unreadable number) is refused with the message such a typed text gets.
void requireTypeable(const QString& text) {
    const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    });
    if (!typeable || !numtext::isFloat(text))
        throw ConvertError(numtext::notANumber(text));
}

} // namespace

Outcome PickQuote(QWidget* caller, const Request& request, const ModalRunner& run) {
    SetPickerFilters(request.strikeCondition, request.optionType);
    const bool picked = RunPicker(caller, run);
    Outcome outcome;
    // Only a picker that ended with a pick hands over its row: one left by 離開 after a failed pick is stale.
    const std::optional<Quote> quote = picked ? Quote::Read() : std::nullopt;
    if (!quote)
        return outcome;
    requireTypeable(quote->strike());
    requireTypeable(PremiumOf(*quote, request.premium));
    outcome.picked = true;
    outcome.message = BuildPickMessage(*quote, request.typeText, request.tail, request.line);
    outcome.strike = quote->strike();
    outcome.premium = PremiumOf(*quote, request.premium);
    KeepForNextLeg(*quote, request.nextLeg);
    return outcome;
}

} // namespace picking
