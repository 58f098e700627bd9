#pragma once
// Where the user acted, an operation that fails is caught: a button handler runs its work
// through guarded(), which shows a data file, printer or mailer error in the one error box
// (naming the file or the cause) and returns false. No exception crosses the event loop.
//
//     guarded(this, [&] { m_book.addItem(code); });

#include <functional>

class QWidget;

bool guarded(QWidget* parent, const std::function<void()>& operation);
