#pragma once
// The application object. An exception that escapes an event handler (a data file that
// cannot be read or written, a printer that does not answer) ends up here: it is shown in
// the one error box, naming the file or the cause, and the program goes on with the next
// event.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The text the error box shows for the exception being handled.
    static QString describeCurrentException();
};
