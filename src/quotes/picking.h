#pragma once

// Picking a stored daily quote into a window: a leg of an analyser, the inputs of a tool or of the monitor.
//
// A picker button writes the picker's filters into fm098, opens the option picker (Tfm0205) modally and,
// after it has closed, reads the picked quote row back from the transfer row, row 1 of fm098->vaSpread1. A
// transfer grid without rows means that the user closed the picker without a pick: the description line is
// then empty and the leg's edits keep their texts.
//
// In an analyser's picker button:
//
//   picking::Request request;
//   request.strikeCondition = picking::AnyStrike; // or a comparison with fm098->PickStrike
//   request.optionType = "C";                     // "C" calls, "P" puts, empty: PickOptType as it is
//   request.typeText = picking::TypeText::Words;  // "買權"/"賣權" in the line instead of "C"/"P"
//   request.line = picking::Line::Full;           // or Line::Short: option, date and type only
//   request.tail = picking::Tail::SpacedLabel;    // how the underlying's price ends the line
//   request.nextLeg = picking::NextLeg::OptionDateStrike; // multi-leg analysers preset the next picker
//   request.premium = picking::Premium::ByBasis;  // or Premium::Settlement whatever the picker's basis
//   const picking::Outcome pick = picking::PickQuote(this, request); // optional: modal runner
//   txtOpMsg->setText(pick.message);
//   if (pick.picked) { strike edit := pick.strike; premium edit := pick.premium; }
//
// The premium is the close when fm098->PremiumBasis is "2", else the settlement price (unless the request
// asks for the settlement price always). A strike or premium that typing could not give (a sign, an exponent)
// is refused with ConvertError, the message of such a typed text, and the edits keep theirs. An exception while the
// picker is open or while its row is read destroys the picker and reaches the caller (the application's
// exception display); a caller that must act afterwards anyway catches, acts and rethrows.

#include "quotes/strikecondition.h"
#include "quotes/transferrow.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace picking {

// How the option type shows in the description line.
enum class TypeText {
    Code, // "C" / "P" as the row has it
    Words // "買權" for "C", "賣權" otherwise
};

// What the description line shows before its tail.
enum class Line {
    Full, // option, date, type, strike, open, high, low, close, settlement, volume, open interest, changes
    Short // option, date and type only
};

// How the underlying's price ends the description line (after the two blanks that end the body).
enum class Tail {
    Label,       // "現貨價格:" + price
    BlankLabel,  // " 現貨價格:" + price: three blanks before the label
    SpacedLabel, // "  現貨價格:" + price
    PriceOnly    // the price alone
};

// What a pick leaves in fm098 for the next leg's picker.
enum class NextLeg {
    Nothing,          // PickOpId, PickDate and PickStrike stay as they are
    OptionDateStrike, // option entry (id-name), trade date and strike of the pick
    OptionDate,       // option entry and date; PickStrike emptied (the next leg takes any strike)
    IdDateStrike,     // option id (the entry's first three characters), date and strike
    IdDate            // option id and date; PickStrike stays as it is
};

// Which price of the pick is the premium.
enum class Premium {
    ByBasis,   // the close when fm098->PremiumBasis is "2", else the settlement price
    Settlement // always the settlement price
};

// The transfer row as read.
using Quote = ::TransferRow;

struct Request {
    int strikeCondition = AnyStrike;
    QString optionType; // empty: leave fm098->PickOptType as it is
    TypeText typeText = TypeText::Words;
    Line line = Line::Full;
    Tail tail = Tail::SpacedLabel;
    NextLeg nextLeg = NextLeg::OptionDateStrike;
    Premium premium = Premium::ByBasis;
};

struct Outcome {
    bool picked = false;
    QString message; // the description line for txtOpMsg; empty when nothing was picked
    QString strike;  // empty when nothing was picked
    QString premium; // by fm098->PremiumBasis; empty when nothing was picked
};

// Runs the picker window modally and returns its dialog result (default: ui::execModal). An analyser that
// redoes its activation after a modal window passes its own runner.
using ModalRunner = std::function<int(QDialog&)>;

// The whole picker button: filters, picker, transfer row, description line, next-leg preset.
Outcome PickQuote(QWidget* caller, const Request& request, const ModalRunner& run = {});

// The steps of PickQuote, for an analyser that needs one of them alone.
void SetPickerFilters(int strikeCondition, const QString& optionType);
// Creates the picker as a child of the calling window, runs it and destroys it; the transfer grid is empty
// while it opens, so that a picker closed without a pick leaves no row. True when the picker ended with a pick.
bool RunPicker(QWidget* caller, const ModalRunner& run = {});
QString BuildPickMessage(const Quote& quote, TypeText typeText, Tail tail, Line line = Line::Full);
QString PremiumOf(const Quote& quote, Premium premium = Premium::ByBasis);
// The picked dividend as the continuous yield the pricing models read: the picker's dividend of the year before
// (fm098->DividendText, NT$ a share) over the underlying's close on the picked day (fm098->UnderlyingPrice),
// "0.0000" (0.80 on 47.10 gives "0.0170"). Without a dividend the yield is 0; a dividend without an underlying
// price above 0 has none that can be worked out: an empty text, which the windows name as a blank input.
QString DividendYield();
// The underlying's close on the picked day (fm098->UnderlyingPrice) as a spot price, or an empty text when the
// underlying did not trade that day (no row, or a close of 0): a price that is not there is never a spot.
QString PickedUnderlyingPrice();
void KeepForNextLeg(const Quote& quote, NextLeg nextLeg);
// Empties PickOpId, PickDate, PickStrike and PickOptType: the next picker starts without presets.
void ClearPickFields();

} // namespace picking
