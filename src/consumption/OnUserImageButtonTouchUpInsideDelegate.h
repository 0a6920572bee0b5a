#pragma once

// Taps on a consumption panel's controls, by tag: 1010 asks for the customer chooser,
// 1020 for a real-time balance.
class OnUserImageButtonTouchUpInsideDelegate {
public:
    static constexpr int kChooseCustomer = 1010;
    static constexpr int kRealTimeBalance = 1020;
    virtual ~OnUserImageButtonTouchUpInsideDelegate() = default;
    virtual void onImageTouchUpInside(int tag) = 0;
};
