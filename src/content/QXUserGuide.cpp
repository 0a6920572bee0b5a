/*
 * Stores the four given values unchanged.
 */
#include "QXUserGuide.h"

QXUserGuide::QXUserGuide(int SEQUENCENO, const QString& TITLE, const QString& CONTENT, const QString& ISDELETE)
    : SEQUENCENO_(SEQUENCENO), TITLE_(TITLE), CONTENT_(CONTENT), ISDELETE_(ISDELETE) {}
