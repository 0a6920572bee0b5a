/*
 * Shows bank logos in image views. Each address is fetched once and its bytes are kept in a
 * documents-folder file named by the address's MD5 hex. A call records the address on the view as
 * a property and serves the cached file at once when there is one. Otherwise it shows the
 * placeholder and sends a GET. The reply is kept whenever it is a valid image, but it is shown
 * only if the view still asks for that same address.
 */
#include "WalvexLogoLoader.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include "ImageView.h"
#include "Paths.h"
#include "QXNetwork.h"
#include "WalvexAddress.h"
#include "WalvexLook.h"

Q_DECLARE_LOGGING_CATEGORY(qxWallet)

namespace {
constexpr const char* kAskedFor = "walvexLogoUrl";

// QSaveFile writes to a temporary file and replaces `path` only on commit. A failed or short write
// therefore leaves no partial file that a later exists() check would take for a cached logo.
void keep(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qCDebug(qxWallet) << "bank logo not kept";
}
} // namespace

QString WalvexLogoLoader::MD5Hash(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Bytes from the first zero byte on are dropped before hashing, so a text with an embedded
    // zero shares its cache file with the text before the zero.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString WalvexLogoLoader::cachePath(const QString& url) {
    return QDir(pf::Paths::documentsDirectory()).filePath(MD5Hash(url));
}

void WalvexLogoLoader::WVXKsetImageWithURL(pf::ImageView* view, const QString& url, const QPixmap& placeholder) {
    if (!view) return;
    // Set before any early return, so even a cached or failed call makes this address the view's
    // latest one. An older download then sees a mismatch and is not shown.
    view->setProperty(kAskedFor, url);
    const QString folder = pf::Paths::documentsDirectory();
    if (!QDir().mkpath(folder)) {
        qCDebug(qxWallet) << "no documents folder for the bank logos";
        return;
    }
    const QString path = cachePath(url);
    if (QFileInfo::exists(path)) {
        view->setImage(QPixmap(path));
        return;
    }
    view->setImage(placeholder);

    QNetworkRequest request{QUrl(url)};
    QXNetwork::applyTls(request);
    QNetworkReply* reply = QXNetwork::send(request, "GET", QByteArray(), kTimeout, view);
    QPointer<pf::ImageView> target(view);
    QObject::connect(reply, &QNetworkReply::finished, view, [reply, target, url, path] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        QPixmap logo;
        // Anything but a completed 2xx reply whose body loads as an image keeps nothing. The
        // placeholder stays and the next call fetches again.
        if (!QXNetwork::completed(reply) || status < 200 || status > 299 || !logo.loadFromData(body)) {
            qCDebug(qxWallet) << "bank logo not loaded" << status;
            return;
        }
        keep(path, body);
        // A row reused for another bank asks for another address: this logo is no longer its own.
        if (target && target->property(kAskedFor).toString() == url) target->setImage(logo);
    });
}

void WalvexLogoLoader::setBankLogo(pf::ImageView* view, const QString& bankNo) {
    WVXKsetImageWithURL(view, WalvexAddress::bankLogoUrl(bankNo), WalvexLook::image(QStringLiteral("bank2_ic.png")));
}
