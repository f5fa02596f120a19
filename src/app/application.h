#pragma once

#include <QApplication>
#include <exception>

// The application object. Its notify is the one place where an error that escapes an event handler is
// caught: the error's text is shown in a message dialog and the event loop goes on.
class KestrovaApplication : public QApplication {
public:
    KestrovaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application's exception display.
void ShowException(const std::exception& error);
