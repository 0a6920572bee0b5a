#pragma once

// A parsed colour text: red, green and blue 0 to 255 and the opacity the caller gave.
struct Color {
    int WVXKR = 0;
    int WVXKG = 0;
    int WVXKB = 0;
    float WVXKalpha = 1;
};
