/*
 * Builds the wallet's standard input field: white, with a clear button and the text indented on
 * the left by kIndent.
 */
#include "WalvexNormalTextField.h"
#include "Screen.h"
#include "View.h"

WalvexNormalTextField::WalvexNormalTextField(QWidget* parent)
    : pf::TextField(QRectF(0, 18, pf::Screen::bounds().width(), 50), parent) {
    pf::setBackgroundColor(this, Qt::white);
    setClearButtonEnabled(true);
    setTextMargins(int(kIndent), 0, 0, 0);
}
