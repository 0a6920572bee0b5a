#include "WalvexPaySDK.h"
#include "WalvexOrderViewController.h"
#include "WalvexUserEntity.h"

void WalvexPaySDK::makeOrder(pf::ViewController* host) const { makeOrder(orderxml, sFlag, host); }

void WalvexPaySDK::makeOrder(const QString& orderxml, const QString& sFlag, pf::ViewController* host) {
    auto* step = new WalvexOrderViewController; // lives until its reply is handled
    step->orderxml = orderxml;
    step->sFlag = sFlag;
    WalvexUserEntity::Instance().control = host;
    step->getOrderDic();
}
