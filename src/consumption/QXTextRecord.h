#pragma once
#include <QString>
#include <array>
#include <cstddef>

// A table row of texts with its row id. A null QString is a value that was never
// supplied: it is stored as the text "(null)" and read back as that text, which the
// readers treat as no value. A NULL column reads back as the empty text.
template <std::size_t N>
class QXTextRecord {
public:
    static constexpr std::size_t kTextCount = N;
    // Texts the table-reading constructor takes (all of them unless a record says less).
    static constexpr std::size_t kConstructorCount = N;
    using Values = std::array<QString, N>;

    QXTextRecord() = default;
    QXTextRecord(int rowId, Values values) : rowId_(rowId), values_(std::move(values)) {}

    int GetRowId() const { return rowId_; }
    // The texts in column order (the row id excluded).
    const Values& values() const { return values_; }

protected:
    const QString& text(std::size_t i) const { return values_[i]; }
    void setText(std::size_t i, const QString& v) { values_[i] = v; }

private:
    int rowId_ = 0;
    Values values_{};
};

// Getter named like the column and its setter.
#define QX_RECORD_TEXT(Name, Setter, Index)                       \
    const QString& Name() const { return text(Index); }           \
    void Setter(const QString& v) { setText(Index, v); }
