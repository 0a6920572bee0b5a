#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QString>
#include <array>

// Text fields of a record that is filled from the enterprise service's JSON by key name and
// archived under the same names. A null text is "no value": it is left out of the archive.
template <class Model>
struct ModelField {
    const char* name;
    QString Model::*member;
};

// A JSON value as text: texts as they are, numbers in their shortest form; anything else is no value.
inline QString modelFieldText(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

template <class Model, std::size_t N>
Model modelFromJson(const QJsonObject& object, const std::array<ModelField<Model>, N>& fields) {
    Model model;
    for (const auto& f : fields) model.*(f.member) = modelFieldText(object.value(QLatin1String(f.name)));
    return model;
}

template <class Model, std::size_t N>
QJsonObject modelToJson(const Model& model, const std::array<ModelField<Model>, N>& fields) {
    QJsonObject object;
    for (const auto& f : fields)
        if (!(model.*(f.member)).isNull()) object.insert(QLatin1String(f.name), model.*(f.member));
    return object;
}
