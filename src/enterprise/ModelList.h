#pragma once
#include <QJsonArray>
#include <QJsonValue>
#include <QList>

// The records of an enterprise reply's data: each object of its list, by key name (Model::fromJson);
// data that is not a list gives none.
template <class Model>
QList<Model> modelList(const QJsonValue& data) {
    QList<Model> list;
    for (const QJsonValue& v : data.toArray())
        if (v.isObject()) list.append(Model::fromJson(v.toObject()));
    return list;
}
