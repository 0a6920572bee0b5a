/*
 * Stores the tier number and the level and surcharge texts unchanged.
 */
#include "QXLadder.h"

QXLadder::QXLadder(int LADDERNO, const QString& LEVEL, const QString& ADDPRICE)
    : LADDERNO_(LADDERNO), LEVEL_(LEVEL), ADDPRICE_(ADDPRICE) {}
