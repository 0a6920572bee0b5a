#pragma once
#include "WalvexBaseViewController.h"

// The order step, never on screen: it sends the host's order to the wallet service on the
// channel of its flag, keeps the order reply in the session entity and presents the
// module's first screen in a navigation container over the host's page. It deletes itself
// once its reply or failure is handled (or at once when the flag names no channel).
class WalvexOrderViewController : public WalvexBaseViewController {
    Q_OBJECT
public:
    static constexpr const char* kNetworkError = "网络异常!";

    explicit WalvexOrderViewController(QObject* parent = nullptr);
    ~WalvexOrderViewController() override;

    // Whether an order step is waiting for its reply: the module takes no second order
    // then (its reply would replace the order being opened).
    static bool isOpening() { return opening_ > 0; }

    QString orderxml;
    QString sFlag;

    // Sends the order and keeps the flag, exactly as given, in the session entity.
    void getOrderDic();

protected:
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

private:
    bool getOrder();
    void storeOrder(const QJsonObject& reply);
    // The class name of the module's first screen for the reply; empty when it names none.
    QString firstScreen(const QJsonObject& reply) const;
    void present(const QString& className);
    void alertView();

    // The reply came (or the step goes): this step no longer counts as opening.
    void stopCounting();

    static inline int opening_ = 0;
    bool counted_ = false;
};
