#pragma once
#include <QString>

// One content-version row of the table QxPropConfig.
class QXQxPropConfig {
public:
    QXQxPropConfig() = default;
    // initWithValues: the row id, then the five texts in column order.
    QXQxPropConfig(qint32 rowId, const QString& QX_PROP_TYPE, const QString& QX_PROP_ID, const QString& QX_PROP_NAME,
                   const QString& QX_ORDER_ID, const QString& QX_PROP_VERSION);

    qint32 GetRowId() const { return ROW_ID_; }

    QString QX_PROP_TYPE() const { return QX_PROP_TYPE_; }
    void setQX_PROP_TYPE(const QString& value) { QX_PROP_TYPE_ = value; }
    // The content type key of the row.
    QString QX_PROP_ID() const { return QX_PROP_ID_; }
    void setQX_PROP_ID(const QString& value) { QX_PROP_ID_ = value; }
    // Display name of the content type.
    QString QX_PROP_NAME() const { return QX_PROP_NAME_; }
    void setQX_PROP_NAME(const QString& value) { QX_PROP_NAME_ = value; }
    QString QX_ORDER_ID() const { return QX_ORDER_ID_; }
    void setQX_ORDER_ID(const QString& value) { QX_ORDER_ID_ = value; }
    // The locally held version.
    QString QX_PROP_VERSION() const { return QX_PROP_VERSION_; }
    void setQX_PROP_VERSION(const QString& value) { QX_PROP_VERSION_ = value; }

private:
    qint32 ROW_ID_ = 0;
    QString QX_PROP_TYPE_;
    QString QX_PROP_ID_;
    QString QX_PROP_NAME_;
    QString QX_ORDER_ID_;
    QString QX_PROP_VERSION_;
};
