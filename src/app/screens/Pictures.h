#pragma once
// Small pictures drawn in code: the language flags and the tips picture.

#include <QPixmap>

namespace pictures {

enum class Flag { Czech, English, French, German };
QPixmap flag(Flag which, int width = 60);
// The picture that opens the tips window (a light bulb).
QPixmap tipsBulb(int size = 48);

} // namespace pictures
