/*
 * Shows the progress overlay and, through a flag, dismisses it at most once per show.
 */
#include "PageSpinner.h"
#include "ProgressHUD.h"

void PageSpinner::show() {
    pf::ProgressHUD::show();
    spinning_ = true;
}

void PageSpinner::hide() {
    if (!spinning_) return;
    spinning_ = false;
    pf::ProgressHUD::dismiss();
}
