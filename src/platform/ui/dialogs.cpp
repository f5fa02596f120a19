#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>

namespace ui {
namespace {

// The lines of a text laid out within a width, at word boundaries only or anywhere.
QStringList wrappedLines(const QString& text, const QFont& font, double width, QTextOption::WrapMode wrap,
                         double* widest) {
    QStringList lines;
    *widest = 0;
    QTextOption option;
    option.setWrapMode(wrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            *widest = std::max(*widest, line.naturalTextWidth());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// A message's text as a box on a screen of the room given shows it: as it stands where it fits, else wrapped
// within half the screen's width and, past half its height, cut short with "…".
QString fittedMessage(const QString& text, const QFont& font, const QSize& room) {
    // Half the screen's width, as a message box wraps its text; at most half its height.
    const double width = std::min(room.width() / 2, 500);
    const QFontMetricsF metrics(font);
    const int mostLines = std::max(1, static_cast<int>(room.height() / 2 / metrics.lineSpacing()));
    double widest = 0;
    if (wrappedLines(text, font, width, QTextOption::WordWrap, &widest).size() <= mostLines && widest <= width)
        return text;
    // A word wider than the room (a long paste) breaks anywhere; a text longer than the room ends with "…".
    QStringList lines = wrappedLines(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere, &widest);
    if (lines.size() > mostLines) {
        lines = lines.mid(0, mostLines);
        QString& last = lines.back();
        const QString ellipsis(QChar(0x2026));
        while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width)
            last.chop(1);
        last += ellipsis;
    }
    return lines.join(QLatin1Char('\n'));
}

class RealDialogs : public DialogService {
public:
    Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override {
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
        // Whatever the text, the box stays on the screen it opens on.
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        box.setTextFormat(Qt::PlainText);
        box.setText(screen ? fittedMessage(text, box.font(), screen->availableGeometry().size()) : text);
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return buttons == Buttons::OkCancel && box.clickedButton() == nullptr ? Answer::Cancel : Answer::Ok;
        }
    }

    int execModal(QDialog& dialog) override { return dialog.exec(); }
};

RealDialogs realDialogs;
DialogService* current = nullptr;

} // namespace

DialogService& dialogs() {
    return current ? *current : realDialogs;
}

void setDialogService(DialogService* service) {
    current = service;
}

void showMessage(const QString& text) {
    dialogs().message(text, QString(), Buttons::Ok, Icon::None);
}

Answer messageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) {
    return dialogs().message(text, caption, buttons, icon);
}

int execModal(QDialog& dialog) {
    return dialogs().execModal(dialog);
}

} // namespace ui
