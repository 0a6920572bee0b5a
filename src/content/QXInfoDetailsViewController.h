/*
 * Declares the article page; the article is held by value, and the title label and text view are
 * held through QPointer, which reads as null once those widgets are destroyed.
 */
#pragma once
#include <QPointer>
#include "Label.h"
#include "QXUserGuide.h"
#include "TextView.h"
#include "View.h"
#include "ViewController.h"

// One published article, presented by the article lists.
class QXInfoDetailsViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXInfoDetailsViewController";

    explicit QXInfoDetailsViewController(QObject* parent = nullptr);

    const QXUserGuide& txtViewDetail() const { return txtViewDetail_; }
    void setTxtViewDetail(const QXUserGuide& article) { txtViewDetail_ = article; }
    void backToMain();

protected:
    void viewDidLoad() override;

private:
    QXUserGuide txtViewDetail_;
    QPointer<pf::Label> lbTitle_;
    QPointer<pf::TextView> txtView_;
};
