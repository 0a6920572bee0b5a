#pragma once
#include <QPixmap>
#include <QString>

namespace pf { class ImageView; }

// The bank logos: each address is fetched once and kept as a file of the documents folder
// named by the address's MD5Hash; from then on every image view asking for it is served
// from that file without going to the network.
//
// Only a 2xx answer whose body reads as an image is shown and kept; anything else leaves
// the placeholder and keeps nothing, so the next call tries again. An image view shows
// the logo of the address it asked for last: a download started for an address it no
// longer shows (a reused row) is dropped when it arrives.
class WalvexLogoLoader {
public:
    static constexpr double kTimeout = 60;

    static void WVXKsetImageWithURL(pf::ImageView* view, const QString& url, const QPixmap& placeholder);
    // The logo of bank `bankNo` from the wallet's logo host, "bank2_ic.png" until it is there.
    static void setBankLogo(pf::ImageView* view, const QString& bankNo);
    // 32 upper-case hexadecimal digits of the MD5 of the text's UTF-8 bytes (up to a zero byte).
    static QString MD5Hash(const QString& text);
    // Where the logo of `url` is kept.
    static QString cachePath(const QString& url);
};
