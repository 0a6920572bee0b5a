/*
 * Stores the row number, type, month scope and the three price texts unchanged.
 */
#include "QXPeriod.h"

QXPeriod::QXPeriod(int ROW_ID, const QString& TYPE, const QString& MONTHSCOPE, const QString& PRICE_F,
                   const QString& PRICE_G, const QString& PRICE_P)
    : ROW_ID_(ROW_ID), TYPE_(TYPE), MONTHSCOPE_(MONTHSCOPE), PRICE_F_(PRICE_F), PRICE_G_(PRICE_G), PRICE_P_(PRICE_P) {}
