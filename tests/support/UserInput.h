#pragma once
// What a person's mouse and keyboard give a screen, for the screen tests: every helper sends
// real input events through QTest at the place on the control where a person would press (a
// list row's visual rectangle in the viewport, a check box's indicator, a tab's title, the
// entry of an open drop-down), so that a screen reacting to the wrong signal fails here as it
// fails for staff. Setters are for arranging a fixture only. Header only (Qt Widgets, QTest).
//
// A helper that cannot reach its target (a hidden control, a row or text that is not there)
// records a test failure naming it; the calling test stops at its next check.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace testsupport {

namespace input_detail {

inline bool reachable(const QWidget* widget, const char* what) {
    if (widget && widget->isVisible() && widget->isEnabled())
        return true;
    const QString name = widget ? widget->objectName() : QStringLiteral("(none)");
    QTest::qFail(qPrintable(QStringLiteral("%1 %2 is not visible and enabled: a person could "
                                           "not press it")
                                .arg(QLatin1String(what), name)),
                 __FILE__, __LINE__);
    return false;
}

// The point inside a check box or radio button that toggles it: its indicator.
inline QPoint toggleSpot(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect r = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    return r.isValid() ? r.center() : button->rect().center();
}

// The widget that takes the keys typed into a field: a spin box's or editable drop-down's
// line edit, or the field itself.
inline QWidget* keyTarget(QWidget* field) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        return spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        return combo->lineEdit();
    return field;
}

} // namespace input_detail

// A press and release of the left button on the middle of a button (or any widget).
inline void click(QWidget* widget) {
    if (!input_detail::reachable(widget, "control"))
        return;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void doubleClick(QWidget* widget, QPoint at = {}) {
    if (!input_detail::reachable(widget, "control"))
        return;
    if (at.isNull())
        at = widget->rect().center();
    // A double click as the window system delivers it: press, release, double-click, release.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// A click on a check box's or radio button's indicator.
inline void tick(QAbstractButton* box) {
    if (!input_detail::reachable(box, "check box"))
        return;
    QTest::mouseClick(box, Qt::LeftButton, {}, input_detail::toggleSpot(box));
}

// Ticks the box only when it is not in the wanted state.
inline void setTicked(QAbstractButton* box, bool wanted) {
    if (box && box->isChecked() != wanted)
        tick(box);
}

// A click on a row of a list (or table, or tree) at its rectangle in the viewport, scrolled
// into view first as a person would scroll to it.
inline void clickIndex(QAbstractItemView* view, const QModelIndex& index) {
    if (!input_detail::reachable(view, "list"))
        return;
    if (!index.isValid()) {
        QTest::qFail("no such row in the list", __FILE__, __LINE__);
        return;
    }
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

inline void clickRow(QAbstractItemView* view, int row) {
    clickIndex(view, view ? view->model()->index(row, 0, view->rootIndex()) : QModelIndex());
}

inline void doubleClickRow(QAbstractItemView* view, int row) {
    if (!input_detail::reachable(view, "list"))
        return;
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    if (!index.isValid()) {
        QTest::qFail("no such row in the list", __FILE__, __LINE__);
        return;
    }
    view->scrollTo(index);
    doubleClick(view->viewport(), view->visualRect(index).center());
}

// For a list widget: a literal 0 would otherwise also match the overload by text below.
inline void clickRow(QListWidget* list, int row) {
    clickRow(static_cast<QAbstractItemView*>(list), row);
}

// A click on the first row of a list widget that reads `text`.
inline void clickRow(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found =
        list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no row \"%1\" in the list").arg(text)), __FILE__,
                     __LINE__);
        return;
    }
    clickIndex(list, list->indexFromItem(found.first()));
}

// Opens a drop-down with a click and clicks the entry that reads `text` in its pop-up.
inline void choose(QComboBox* combo, const QString& text) {
    if (!input_detail::reachable(combo, "drop-down"))
        return;
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("no entry \"%1\" in drop-down %2").arg(text, combo->objectName())),
            __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView* popup = combo->view();
    if (!popup->isVisible())
        combo->showPopup(); // an editable drop-down opens at its arrow; the list is what counts
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    const QModelIndex entry =
        popup->model()->index(index, combo->modelColumn(), popup->rootIndex());
    popup->scrollTo(entry);
    // The pop-up ignores a release that comes too soon after it opened (the release of the
    // click that opened it); a person's second click comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(entry).center());
    if (popup->isVisible() || combo->currentIndex() != index)
        QTest::qFail(qPrintable(QStringLiteral("the click on \"%1\" did not choose it in %2")
                                    .arg(text, combo->objectName())),
                     __FILE__, __LINE__);
}

// A click on a tab's title.
inline void chooseTab(QTabWidget* tabs, int index) {
    if (!input_detail::reachable(tabs, "tab widget"))
        return;
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A click into a field, everything in it selected with the keyboard and replaced by `text`
// typed key by key.
inline void typeInto(QWidget* field, const QString& text) {
    if (!input_detail::reachable(field, "field"))
        return;
    QWidget* target = input_detail::keyTarget(field);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    // Key by key. QTest knows no key for a letter beyond ASCII (č, ř, €): such a letter comes
    // as a key carrying its text, as a Czech keyboard sends it.
    for (const char32_t c : text.toUcs4()) {
        if (c == '\n')
            QTest::keyClick(target, Qt::Key_Return); // a new line of a text area
        else if (c < 0x80)
            QTest::keyClick(target, char(c));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
    }
}

// Types into a field and ends with Enter.
inline void enterInto(QWidget* field, const QString& text) {
    typeInto(field, text);
    QTest::keyClick(input_detail::keyTarget(field), Qt::Key_Return);
}

} // namespace testsupport
