#pragma once

// Picking a stored daily quote into a leg of an analyser.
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
//   request.tail = picking::Tail::SpacedLabel;    // how the underlying's price ends the line
//   request.nextLeg = picking::NextLeg::OptionDateStrike; // multi-leg analysers preset the next picker
//   const picking::Outcome pick = picking::PickQuote(this, request); // optional: modal runner
//   txtOpMsg->setText(pick.message);
//   if (pick.picked) { strike edit := pick.strike; premium edit := pick.premium; }
//
// The premium is the close when fm098->PremiumBasis is "2", else the settlement price. An exception while the
// picker is open or while its row is read destroys the picker and reaches the caller (the application's
// exception display); a caller that must act afterwards anyway catches, acts and rethrows.

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace picking {

// fm098->StrikeCondition: how the picker compares each series' strike with fm098->PickStrike.
enum StrikeCondition { Equal = 0, Above = 1, Below = 2, AtOrAbove = 3, AtOrBelow = 4, AnyStrike = 5 };

// How the option type shows in the description line.
enum class TypeText {
    Code, // "C" / "P" as the row has it
    Words // "買權" for "C", "賣權" otherwise
};

// How the underlying's price ends the description line (after two blanks).
enum class Tail {
    Label,       // "現貨價格:" + price
    SpacedLabel, // "  現貨價格:" + price
    PriceOnly    // the price alone
};

// What a pick leaves in fm098 for the next leg's picker.
enum class NextLeg {
    Nothing,          // single-leg analysers: PickOpId, PickDate and PickStrike stay as they are
    OptionDateStrike, // option (id-name), trade date and strike of the pick
    OptionDate        // option and date; PickStrike emptied (strangles: the next leg takes any strike)
};

// The transfer row as read: c[1]..c[14] (c[0] unused), numbered as the row's columns.
struct Quote {
    std::array<QString, 15> c;
    const QString& optionName() const { return c[1]; } // option id "-" option name
    const QString& tradeDate() const { return c[2]; }
    const QString& type() const { return c[3]; }
    const QString& strike() const { return c[5]; }
    const QString& close() const { return c[9]; }
    const QString& settlement() const { return c[10]; }
};

struct Request {
    int strikeCondition = AnyStrike;
    QString optionType; // empty: leave fm098->PickOptType as it is
    TypeText typeText = TypeText::Words;
    Tail tail = Tail::SpacedLabel;
    NextLeg nextLeg = NextLeg::OptionDateStrike;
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
std::optional<Quote> TransferRow();
QString BuildPickMessage(const Quote& quote, TypeText typeText, Tail tail);
QString PremiumOf(const Quote& quote);
void KeepForNextLeg(const Quote& quote, NextLeg nextLeg);

} // namespace picking
