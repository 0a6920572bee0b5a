#pragma once
#include <QString>

// One item of the home page's menu wheel: its icon, caption, optional red dot and the
// tag it reports when tapped (unique, non-zero).
struct waitshow {
    QString viewid;        // the item's name; the wheel does not read it
    QString isShowRed;     // "Y" shows the red dot
    QString showimagename; // icon image
    QString redimagename;  // red-dot image
    QString showtitle;     // caption under the icon
    unsigned itemtag = 0;
};
