#pragma once
// The announcement service: queues short Czech sentences and, once a second, hands the queue
// in one go to the external speech program. Speaking never blocks the caller: the program
// runs on its own while the queue keeps collecting, and one program runs at a time, so the
// texts are spoken in the order they were announced.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class SpeechProcess;

class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlushIntervalMs = 1000;

    // Speaks through the real speech program.
    explicit Announcer(QObject* parent = nullptr);
    // Speaks through the given process starter (tests pass a recording one).
    explicit Announcer(std::unique_ptr<SpeechProcess> process, QObject* parent = nullptr);
    ~Announcer() override;

    // Queues a sentence with its letters A-Z lowered (other letters, Czech ones with
    // diacritics included, stay as they are) and keeps it as the last text.
    void mluv(const QString& text);
    // Queues a clock text ("14:30:00", "9:00:00") as a sentence: "Je 14 hodin a 30 minut".
    void mluvcas(const QString& timeText);
    // Queues a text exactly as given (the service window's "Add").
    void append(const QString& text);

    QStringList queue() const { return m_queue; }
    // The last text handed to mluv or mluvcas, as queued.
    QString lastText() const { return m_lastText; }

    // Speaks the queue and empties it. Nothing happens while the program of an earlier
    // flush is still speaking: the queue stays for the next flush after it ended. With
    // speech off, or when the program cannot be started, the texts are dropped silently.
    void flush();

    // The once-a-second flush. It runs from construction on; tests stop it and flush by hand.
    void startFlushTimer();
    void stopFlushTimer();
    bool isFlushTimerActive() const { return m_timer.isActive(); }

    // The settings' UseSpeech; off by default.
    void setSpeechEnabled(bool enabled) { m_speechEnabled = enabled; }
    bool isSpeechEnabled() const { return m_speechEnabled; }

    // The speech program; by default "say" in the folder of the running executable.
    void setSayProgram(const QString& path) { m_sayProgram = path; }
    QString sayProgram() const;

    // True from the start of a speech program until it has ended (or failed to start).
    bool isSpeaking() const { return m_speaking; }

    // The rules, for callers and tests that want them without a queue.
    static QString lowerAsciiLetters(const QString& text);
    static QString timeSentence(const QString& timeText);
    // The queue as one text: every entry followed by CR LF, "-" and "'" made blanks and
    // "%" the word " procent ".
    static QString spokenText(const QStringList& texts);
    // The program's arguments for a text: the options, then the text as one argument.
    static QStringList sayArguments(const QString& text);

signals:
    // The queue grew or was emptied.
    void queueChanged();
    // mluv or mluvcas queued a text; the service window shows it.
    void lastTextChanged(const QString& text);
    // A speech program is being started with these arguments.
    void speechStarted(const QString& program, const QStringList& arguments);
    // The speech program has ended or could not be started.
    void speechEnded();

private:
    void announce(const QString& text);
    void onProcessEnded();

    std::unique_ptr<SpeechProcess> m_process;
    QTimer m_timer;
    QStringList m_queue;
    QString m_lastText;
    QString m_sayProgram;
    bool m_speechEnabled = false;
    bool m_speaking = false;
};
