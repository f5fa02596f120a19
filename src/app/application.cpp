#include "app/application.h"

#include "platform/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrova"));
    // The windows' default face, with the Chinese glyphs of the captions and menus.
    QFont face = font();
    face.setFamily(ui::mappedFamily(QStringLiteral("MS Sans Serif")));
    setFont(face);
    ui::keepWindowsOnEscape();
    // The program's locale: calendars and date widgets name months and weekdays in Traditional Chinese. Numbers
    // never pass through it (the number formats of numtext are their own), and its decimal point is '.' anyway.
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);
    // Qt's own buttons, dialogs and menus in Traditional Chinese: 確定, 取消, 是, 否, the print preview's tools.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(taiwan, QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

bool KestrovaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("未知的錯誤!"));
    }
    return false;
}

void ShowException(const std::exception& error) {
    ui::messageBox(QString::fromUtf8(error.what()), QStringLiteral("Kestrova"), ui::Buttons::Ok, ui::Icon::Error);
}
