#pragma once
#include <QHashFunctions>

namespace pf {

// The place of a row (table) or item (collection) in a sectioned list: its section and
// its index in that section. `item` and `row` name the same index.
struct IndexPath {
    int section = 0;
    int row = 0;

    int item() const { return row; }
    static IndexPath indexPathForRow(int row, int section) { return IndexPath{section, row}; }
    static IndexPath indexPathForItem(int item, int section) { return IndexPath{section, item}; }

    bool operator==(const IndexPath& other) const { return section == other.section && row == other.row; }
    bool operator!=(const IndexPath& other) const { return !(*this == other); }
    bool operator<(const IndexPath& other) const {
        return section != other.section ? section < other.section : row < other.row;
    }
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) { return qHashMulti(seed, path.section, path.row); }

} // namespace pf
