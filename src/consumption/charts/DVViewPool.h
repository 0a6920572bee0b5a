#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include "View.h"

// Redrawing a chart of a few hundred bars or points must not create and destroy as many
// widgets each time: a draw keeps the views of the last one and only makes or removes the
// difference. `made` runs once for every new view with its position in the list.
template <class T>
void resizeViewPool(QList<T*>& pool, qsizetype count, QWidget* parent, const std::function<void(T*, int)>& made = {}) {
    while (pool.size() > count) delete pool.takeLast();
    while (pool.size() < count) {
        auto* view = new T(parent);
        if (made) made(view, int(pool.size()));
        pf::addSubview(parent, view);
        pool.append(view);
    }
}
