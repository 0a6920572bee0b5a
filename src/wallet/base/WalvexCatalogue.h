/*
 * Fixed names shared by the wallet screens: the request paths they post, the request codes that
 * tell their replies apart, the reply codes they compare against, and the card-type and
 * business-type values they send. A screen posts a path together with a code. Its success and
 * failure handlers compare the code of the reply in hand against that code, so a code only has to
 * be unique among the requests one screen can have in flight. Several codes are reused for that
 * reason.
 */
#pragma once

// Request paths (posted as "<base>/<path>.dom") and the request codes the screens pass
// with them. A code only tells apart the requests of one screen.
namespace WalvexCatalogue {
// Paths are relative: the poster prefixes the base address and appends ".dom".
inline constexpr const char* kQueryData = "shopmobilepay/rest/othermob/querydata";
inline constexpr const char* kLogin = "shopmobilepay/rest/hxuserinfomob/logpwdlogin";
inline constexpr const char* kQueryUserInfo = "shopmobilepay/rest/hxuserinfomob/queryuserinfo";
inline constexpr const char* kCheckLoginId = "shopmobilepay/rest/hxuserinfomob/checkLoginId";
inline constexpr const char* kRegister = "shopmobilepay/rest/hxuserinfomob/register";
inline constexpr const char* kResetLoginPwd = "shopmobilepay/rest/hxuserinfomob/resetlogpwd";
inline constexpr const char* kSendCodeNoSession = "shopmobilepay/rest/phonecodemob/sendphonecodeNoSession";
inline constexpr const char* kSendCode = "shopmobilepay/rest/phonecodemob/sendphonecode";
inline constexpr const char* kCheckCodeNoSession = "shopmobilepay/rest/phonecodemob/checkphonecodeNoSession";
inline constexpr const char* kTransferOrders = "shopmobilepay/rest/consumemob/transferordersforcd";
inline constexpr const char* kWebPayOrder = "shopmobilepay/rest/consumemob/towebpayorder";
inline constexpr const char* kToPay = "shopmobilepay/rest/commonpay/topay";
inline constexpr const char* kOrderPay = "shopmobilepay/rest/consumemob/orderpay";
inline constexpr const char* kQuickPay = "shopmobilepay/rest/consumemob/quickpay";
inline constexpr const char* kBankCardPay = "shopmobilepay/rest/consumemob/bankcardpay";
inline constexpr const char* kRegisterAndBind = "shopmobilepay/rest/consumemob/registerAndBind";
inline constexpr const char* kAuthBind = "shopmobilepay/rest/consumemob/authBind";
inline constexpr const char* kBankList = "shopmobilepay/rest/cardlistmob/querybanklist";
inline constexpr const char* kCardTypeByNo = "shopmobilepay/rest/othermob/queryCardTypeByNo";
inline constexpr const char* kCheckSignInfo = "shopmobilepay/rest/cardlistmob/checkSignInfo";
inline constexpr const char* kBindQuickCard = "shopmobilepay/rest/cardlistmob/bindquickcard";
inline constexpr const char* kBoundCards = "shopmobilepay/rest/cardlistmob/qbindedcard";
inline constexpr const char* kDeleteCard = "shopmobilepay/rest/cardlistmob/delboundcard";

// Codes may repeat across screens. The forgotten-password screen, for example, sends its code
// check with kCodeMallCode and ignores any reply carrying another code.
inline constexpr int kCodeCheckLoginId = 1;
inline constexpr int kCodeSendCode = 3;
inline constexpr int kCodeBindQuickCard = 5;
inline constexpr int kCodeOrderPay = 7;
inline constexpr int kCodeLogin = 9;
inline constexpr int kCodeMallCode = 10;      // mall-member code; forgotten-password check; bound cards
inline constexpr int kCodeQuickPay = 11;
inline constexpr int kCodeMallBind = 12;      // registerAndBind, authBind
inline constexpr int kCodeOrder = 15;         // order step; queryuserinfo
inline constexpr int kCodeToPay = 16;
inline constexpr int kCodeBankList = 28;
inline constexpr int kCodeRegister = 35;
inline constexpr int kCodeCardType = 52;
inline constexpr int kCodeQueryData = 58;
inline constexpr int kCodeDeleteCard = 101;
// Negative values are ordinary codes; they are only compared for equality.
inline constexpr int kCodeBankCardPay = -50;
inline constexpr int kCodeCheckSignInfo = -100;

// Reply codes.
inline constexpr const char* kSuccess = "MCA00000";
// The reply code for a session the service no longer accepts; the other non-success code listed
// here.
inline constexpr const char* kSessionExpired = "MCA00002";

// Card types, business types.
inline constexpr const char* kDebitCard = "130001";
// Card-type values paired with kDebitCard, distinguishing debit from credit cards.
inline constexpr const char* kCreditCard = "130002";
// Business-type values, which select the bank list a request asks for.
inline constexpr const char* kBusBoundCards = "06";
inline constexpr const char* kBusBindBanks = "01";
inline constexpr const char* kBusPayBanks = "08";
} // namespace WalvexCatalogue
