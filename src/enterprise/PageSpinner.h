#pragma once

// The spinner of one page's request: dismissed once however the request ends, and never
// left behind by the page that showed it (a member of the page).
class PageSpinner {
public:
    PageSpinner() = default;
    ~PageSpinner() { hide(); }
    PageSpinner(const PageSpinner&) = delete;
    PageSpinner& operator=(const PageSpinner&) = delete;

    void show();
    void hide();

private:
    bool spinning_ = false;
};
