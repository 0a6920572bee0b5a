#include "PhotoSource.h"
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include "AlertView.h"
#include "Button.h"
#include "Paths.h"
#include "Screen.h"
#include "ScrollView.h"
#include "Strings.h"
#include "View.h"
#include "ViewController.h"

namespace pf {

namespace {
constexpr int kColumns = 4;
constexpr double kHeaderHeight = 64;

// The grid page of the album: one button a picture, named "album_N", and "album_cancel".
class AlbumPage : public ViewController {
public:
    AlbumPage(const QStringList& files, std::function<void(const QString&)> chosen)
        : files_(files), chosen_(std::move(chosen)) {}

protected:
    void viewDidLoad() override {
        QWidget* root = view();
        root->setObjectName(QStringLiteral("photo_album"));
        setBackgroundColor(root, Qt::white);
        const double w = Screen::width();
        auto* cancel = new Button(QRectF(w - 70, 24, 60, 36), root);
        cancel->setObjectName(QStringLiteral("album_cancel"));
        cancel->setTitle(QStringLiteral("取消"));
        cancel->setTitleColor(QColor(0, 122, 255));
        cancel->onTouchUpInside(this, [this] { dismissViewController(true); });
        auto* scroll = new ScrollView(QRectF(0, kHeaderHeight, w, Screen::height() - kHeaderHeight));
        scroll->setObjectName(QStringLiteral("album_grid"));
        addSubview(root, scroll);
        // Four columns with 4-point gaps at both outer edges and between cells: on a 320-wide
        // screen, side = (320 - 20) / 4 = 75.
        const double side = (w - (kColumns + 1) * 4) / kColumns;
        for (int i = 0; i < files_.size(); ++i) {
            // Cell i sits at column i % 4 and row i / 4: with side 75, cell 5 is at column 1, row
            // 1, so x = y = 4 + 79.
            auto* cell = new Button(QRectF(4 + (i % kColumns) * (side + 4), 4 + (i / kColumns) * (side + 4), side, side));
            cell->setObjectName(QStringLiteral("album_%1").arg(i));
            const QImage thumb = PhotoSource::readUpright(files_.at(i));
            // An unreadable file still gets a cell, only without an image; tapping it reaches
            // pickFile, which then delivers nothing.
            if (!thumb.isNull())
                cell->setImage(QPixmap::fromImage(thumb.scaled(int(side) * 2, int(side) * 2, Qt::KeepAspectRatioByExpanding,
                                                               Qt::SmoothTransformation)));
            cell->setImageContentMode(ContentMode::ScaleAspectFill);
            const QString file = files_.at(i);
            cell->onTouchUpInside(this, [this, file] {
                // Copies the callback so the dismissal closure does not reach back into the page.
                auto chosen = chosen_;
                dismissViewController(true, [chosen, file] { chosen(file); });
            });
            addSubview(scroll, cell);
        }
        // Rows are rounded up: 5 files make 2 rows, giving a content height of 8 + 2 × (side + 4).
        scroll->setContentSize(QSizeF(w, 8 + ((files_.size() + kColumns - 1) / kColumns) * (side + 4)));
    }

private:
    QStringList files_;
    std::function<void(const QString&)> chosen_;
};

// Each shot of a run is a picture of its own, as a real camera's are: the card turns its
// colour a step further every time.
QImage testCard() {
    // The counter persists for the whole process, so each call steps the hue another 47 degrees,
    // modulo 360.
    static int shots = 0;
    const QColor first(0x2e, 0x7d, 0x32);
    QImage card(640, 480, QImage::Format_RGB32);
    card.fill(QColor::fromHsv((first.hsvHue() + 47 * shots++) % 360, first.hsvSaturation(), first.value()));
    QPainter p(&card);
    p.setPen(QPen(Qt::white, 8));
    p.drawRect(40, 40, 560, 400);
    p.drawLine(40, 40, 600, 440);
    return card;
}
} // namespace

PhotoSource::PhotoSource(QObject* parent, Picked picked) : QObject(parent), picked_(std::move(picked)) {}

namespace {
bool g_hasCamera = true;
}

bool PhotoSource::hasCamera() { return g_hasCamera; }
void PhotoSource::setHasCamera(bool has) { g_hasCamera = has; }

void PhotoSource::ask(ViewController* presenter, const QString& title) {
    // Button indices shift with the camera: 0 cancels; 1 is the camera only when there is one; the
    // album is 1 without a camera and 2 with one.
    QStringList buttons{QStringLiteral("取消")};
    const bool camera = hasCamera();
    if (camera) buttons << QStringLiteral("拍照");
    buttons << QStringLiteral("从相册选择");
    // If the presenter is gone by the time the user answers, the guarded pointer turns the album
    // option into a no-op.
    QPointer<ViewController> page(presenter);
    AlertView::show(title, QString(), buttons, this, [this, page, camera](int index) {
        if (index == 0) return;
        // camera is captured when the sheet opens, so a later setHasCamera call cannot remap the
        // indices of a sheet already shown.
        if (camera && index == 1) openCamera();
        else if (page) openAlbum(page);
    });
}

void PhotoSource::openAlbum(ViewController* presenter) {
    QPointer<PhotoSource> self(this);
    // The grid may outlive the source; through the guarded pointer, a pick is dropped once the
    // source is destroyed.
    presenter->presentViewController(new AlbumPage(albumFiles(), [self](const QString& file) {
                                         if (self) self->pickFile(file);
                                     }),
                                     true);
}

void PhotoSource::openCamera() {
    const QString file = Strings::valueOrEmpty(QString::fromLatin1(kCameraImageKey));
    // An empty entry and an unreadable file both fall back to the test card, so the camera always
    // delivers an image.
    const QImage image = file.isEmpty() ? QImage() : readUpright(file);
    deliver(image.isNull() ? testCard() : image);
}

bool PhotoSource::pickFile(const QString& path) {
    const QImage image = readUpright(path);
    // An unreadable path delivers nothing and reports false.
    if (image.isNull()) return false;
    deliver(image);
    return true;
}

void PhotoSource::deliver(const QImage& image) {
    if (picked_) picked_({image, centredSquare(image.size())});
}

QStringList PhotoSource::albumFiles() {
    // The documents album comes first, then the optional extra folder; each folder is sorted by
    // name on its own, not the combined list.
    QStringList folders{Paths::documentsDirectory() + QStringLiteral("/album")};
    if (const QString extra = Strings::valueOrEmpty(QString::fromLatin1(kAlbumFolderKey)); !extra.isEmpty()) folders << extra;
    QStringList files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({"*.jpg", "*.jpeg", "*.png", "*.JPG", "*.JPEG", "*.PNG"}, QDir::Files,
                                                 QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

QImage PhotoSource::readUpright(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the image comes back upright.
    reader.setAutoTransform(true);
    return reader.read();
}

QRect PhotoSource::centredSquare(const QSize& size) {
    // For 640×480, the square is 480 wide at x 80, y 0; an empty size gives an empty rectangle at
    // 0,0.
    const int side = qMin(size.width(), size.height());
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

} // namespace pf
