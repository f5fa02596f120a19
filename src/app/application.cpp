#include "app/application.h"

#include "platform/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrova"));
    // The windows' default face, with the Chinese glyphs of the captions and menus.
    QFont face = font();
    face.setFamily(ui::mappedFamily(QStringLiteral("MS Sans Serif")));
    setFont(face);
    ui::keepWindowsOnEscape();
}

bool KestrovaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void ShowException(const std::exception& error) {
    ui::messageBox(QString::fromUtf8(error.what()), QStringLiteral("Kestrova"), ui::Buttons::Ok, ui::Icon::Error);
}
