#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The header of the service pages that are not function pages: a band of 64 points
// ("view_backview") with the white title and the back arrow, and a clear back button
// ("btn_back" unless named otherwise) over its left end.
class QXServiceHeader {
public:
    static QWidget* make(QWidget* root, const QString& title, QObject* context, std::function<void()> back,
                         const char* backName = "btn_back");
};
