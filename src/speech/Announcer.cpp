/*
 * Collects announcement texts in a queue and hands the whole queue, joined into one text, to a
 * SpeechProcess on each timer tick or on a direct flush. mluv and mluvcas reshape their input and
 * record it as the last text, while append queues it verbatim. m_speaking is set in flush and
 * cleared only by the process's ended signal. While it is set, no second program starts, so texts
 * queued meanwhile wait for the first tick after the running program ends.
 */
#include "Announcer.h"

#include "SpeechProcess.h"

#include <QCoreApplication>

Announcer::Announcer(QObject* parent)
    : Announcer(std::make_unique<SystemSpeechProcess>(), parent) {}

Announcer::Announcer(std::unique_ptr<SpeechProcess> process, QObject* parent)
    : QObject(parent), m_process(std::move(process)) {
    // A null process breaks a precondition: every flush with speech on calls through it.
    Q_ASSERT(m_process);
    connect(m_process.get(), &SpeechProcess::ended, this, &Announcer::onProcessEnded);
    m_timer.setInterval(kFlushIntervalMs);
    // Each tick flushes only when something is queued; flush itself still returns early while a
    // program speaks.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_queue.isEmpty())
            flush();
    });
    m_timer.start();
}

Announcer::~Announcer() {
    // The process object may wait for a last sentence; it must not call back into us then.
    m_process->disconnect(this);
}

QString Announcer::lowerAsciiLetters(const QString& text) {
    QString lowered = text;
    for (QChar& c : lowered) {
        // Only A-Z move, by the fixed distance between the two cases, so 'B' becomes 'b' while 'Č'
        // or 'É' keep their case.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

QString Announcer::timeSentence(const QString& timeText) {
    QString time = lowerAsciiLetters(timeText);
    // A one-digit hour, as in "9:00:00" (7 characters), gets a leading zero so hours and minutes
    // sit at offsets 0 and 3.
    if (time.size() == 7)
        time.prepend(u'0');
    const auto withoutLeadingZero = [](QString part) {
        // Drops one leading zero: "09" gives "9", "00" gives "0", "05" gives "5". So "14:05:00"
        // becomes "Je 14 hodin a 5 minut" and "9:00:00" just "Je 9 hodin".
        if (part.startsWith(u'0'))
            part = part.mid(1, 1);
        return part;
    };
    const QString hours = withoutLeadingZero(time.mid(0, 2));
    const QString minutes = withoutLeadingZero(time.mid(3, 2));
    QString sentence = QStringLiteral("Je ") + hours + QStringLiteral(" hodin");
    if (minutes != u"0")
        sentence += QStringLiteral(" a ") + minutes + QStringLiteral(" minut");
    return sentence;
}

QString Announcer::spokenText(const QStringList& texts) {
    QString joined;
    for (const QString& text : texts)
        joined += text + QStringLiteral("\r\n");
    QString spoken;
    spoken.reserve(joined.size());
    for (const QChar c : joined) {
        if (c == u'-' || c == u'\'')
            spoken += u' ';
        else if (c == u'%')
            spoken += QStringLiteral(" procent ");
        else
            spoken += c;
    }
    return spoken;
}

QStringList Announcer::sayArguments(const QString& text) {
    return {QStringLiteral("--voice"), QStringLiteral("violka"), QStringLiteral("--language"),
            QStringLiteral("czech"), text};
}

QString Announcer::sayProgram() const {
    if (!m_sayProgram.isEmpty())
        return m_sayProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/say");
}

void Announcer::mluv(const QString& text) {
    announce(lowerAsciiLetters(text));
}

void Announcer::mluvcas(const QString& timeText) {
    announce(timeSentence(timeText));
}

void Announcer::announce(const QString& text) {
    m_lastText = text;
    m_queue.append(text);
    emit lastTextChanged(text);
    emit queueChanged();
}

void Announcer::append(const QString& text) {
    m_queue.append(text);
    emit queueChanged();
}

void Announcer::flush() {
    if (m_queue.isEmpty())
        return;
    // With speech on, a running program holds the whole queue back untouched; with speech off the
    // texts are dropped below instead.
    if (m_speechEnabled && m_speaking)
        return;
    // Texts queued by listeners of the signals below land in the emptied queue and wait for a
    // later flush.
    const QStringList texts = m_queue;
    m_queue.clear();
    if (m_speechEnabled) {
        const QString program = sayProgram();
        const QStringList arguments = sayArguments(spokenText(texts));
        // Set before starting: a start that fails at once reports its end right away.
        m_speaking = true;
        emit speechStarted(program, arguments);
        m_process->start(program, arguments);
    }
    // Emitted whether or not speech is on, since the queue was emptied either way.
    emit queueChanged();
}

void Announcer::startFlushTimer() {
    m_timer.start();
}

void Announcer::stopFlushTimer() {
    m_timer.stop();
}

void Announcer::onProcessEnded() {
    // Clearing the flag lets the next tick speak whatever was queued in the meantime.
    m_speaking = false;
    emit speechEnded();
}
