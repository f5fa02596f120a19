#include "app/application.h"

#include "platform/error.h"
#include "platform/ui/dialogs.h"

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrova"));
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
