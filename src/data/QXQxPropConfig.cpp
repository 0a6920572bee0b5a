/*
 * Builds a row value from its id and five column texts, copying each into its own field.
 */
#include "QXQxPropConfig.h"

QXQxPropConfig::QXQxPropConfig(qint32 rowId, const QString& QX_PROP_TYPE, const QString& QX_PROP_ID,
                               const QString& QX_PROP_NAME, const QString& QX_ORDER_ID, const QString& QX_PROP_VERSION)
    : ROW_ID_(rowId), QX_PROP_TYPE_(QX_PROP_TYPE), QX_PROP_ID_(QX_PROP_ID), QX_PROP_NAME_(QX_PROP_NAME),
      QX_ORDER_ID_(QX_ORDER_ID), QX_PROP_VERSION_(QX_PROP_VERSION) {}
