#include "WalvexPaySDK.h"
#include "WalvexOrderViewController.h"
#include "WalvexUserEntity.h"
#include "ViewController.h"

void WalvexPaySDK::makeOrder(pf::ViewController* host) const { makeOrder(orderxml, sFlag, host); }

void WalvexPaySDK::makeOrder(const QString& orderxml, const QString& sFlag, pf::ViewController* host) {
    // One order at a time: a second one while the first opens or is shown is not taken.
    if (WalvexOrderViewController::isOpening() || (host && host->presentedViewController())) return;
    auto* step = new WalvexOrderViewController; // lives until its reply is handled
    step->orderxml = orderxml;
    step->sFlag = sFlag;
    WalvexUserEntity::Instance().control = host;
    step->getOrderDic();
}
