#pragma once

// Class names of the wallet screens the payment screens open (WalvexScreens).
namespace WalvexPayScreenNames {
inline constexpr const char* kChooser = "nonassociationMainViewController";
inline constexpr const char* kPayMain = "NonassocialPayMainViewController";
inline constexpr const char* kSucceed = "WalvexPaySucceedController";
inline constexpr const char* kFailed = "WalvexPayFailedViewController";
inline constexpr const char* kUnite = "UniteViewController";
inline constexpr const char* kLogin = "WalvexLoginController";
inline constexpr const char* kBankList = "WalvexBankListViewController";
// Shown when a screen of the module is not part of this build.
inline constexpr const char* kUnavailable = "暂不支持该支付方式";
} // namespace WalvexPayScreenNames
