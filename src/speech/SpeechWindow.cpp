/*
 * Builds a service window over an Announcer: a list mirroring its queue, a line edit mirroring its
 * last text, and buttons that queue the edit's text, flush at once or hide the window. The window
 * keeps no queue of its own; every queueChanged rebuilds the list from Announcer::queue.
 */
#include "SpeechWindow.h"

#include "Announcer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives a control one name as both object name and accessible description, so it can be found by
// either.
template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleDescription(QString::fromLatin1(name));
    return control;
}

} // namespace

SpeechWindow::SpeechWindow(Announcer& announcer, QWidget* parent)
    : QWidget(parent), m_announcer(announcer) {
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(tr("Text To Speech system implementation module"));

    queLabel = named(new QLabel(tr(" Qued Messages: "), this), "queLabel");
    que = named(new QListWidget(this), "que");
    queLabel->setBuddy(que);
    say = named(new QLineEdit(this), "say");
    AddBut = named(new QPushButton(tr("Add"), this), "AddBut");
    TranslateBut = named(new QPushButton(tr("Translate"), this), "TranslateBut");
    OKBut = named(new QPushButton(tr("OK"), this), "OKBut");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBut);
    buttons->addWidget(TranslateBut);
    buttons->addStretch();
    buttons->addWidget(OKBut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(queLabel);
    layout->addWidget(que, 1);
    layout->addWidget(say);
    layout->addLayout(buttons);
    resize(480, 360);

    connect(AddBut, &QPushButton::clicked, this, &SpeechWindow::AddButClick);
    connect(TranslateBut, &QPushButton::clicked, this, &SpeechWindow::TranslateButClick);
    connect(OKBut, &QPushButton::clicked, this, &SpeechWindow::OKButClick);
    // Only mluv and mluvcas emit lastTextChanged, so texts added here leave the edit as typed.
    connect(&m_announcer, &Announcer::queueChanged, this, &SpeechWindow::refreshQueue);
    connect(&m_announcer, &Announcer::lastTextChanged, say, &QLineEdit::setText);

    // The connections report only later changes, so the current state is filled in once here.
    say->setText(m_announcer.lastText());
    refreshQueue();
}

void SpeechWindow::AddButClick() {
    m_announcer.append(say->text());
}

void SpeechWindow::TranslateButClick() {
    // Flushes without waiting for the timer; while a program still speaks, nothing happens.
    m_announcer.flush();
}

void SpeechWindow::OKButClick() {
    hide();
}

void SpeechWindow::refreshQueue() {
    que->clear();
    que->addItems(m_announcer.queue());
}
