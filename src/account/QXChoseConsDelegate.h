#pragma once
#include <QtGlobal>

// The owner of a customer chooser hears the chosen row through this.
class QXChoseConsDelegate {
public:
    virtual ~QXChoseConsDelegate() = default;
    // The index into the list the chooser was generated from.
    virtual void LastChoseCons(qint64 index) = 0;
};
