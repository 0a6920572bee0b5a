#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace pf {

// The platform's user defaults: typed values by key, kept in one file in the
// data directory and written through on every change so they survive restarts.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Drops the in-memory copy; the next access reads the file of the current home.
    static void reset();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;       // empty when absent
    bool boolForKey(const QString& key) const;            // false when absent
    qint64 integerForKey(const QString& key) const;       // 0 when absent
    double doubleForKey(const QString& key) const;        // 0 when absent
    QByteArray dataForKey(const QString& key) const;
    bool hasKey(const QString& key) const;

    void setObject(const QVariant& value, const QString& key); // invalid QVariant removes
    void setString(const QString& value, const QString& key) { setObject(value, key); }
    void setBool(bool value, const QString& key) { setObject(value, key); }
    void setInteger(qint64 value, const QString& key) { setObject(value, key); }
    void setDouble(double value, const QString& key) { setObject(value, key); }
    void removeObjectForKey(const QString& key);
    bool synchronize();
    QVariantMap dictionaryRepresentation() const { return values_; }
    QString filePath() const { return file_; }

private:
    explicit UserDefaults(const QString& file);
    void load();
    QString file_;
    QVariantMap values_;
};

} // namespace pf
