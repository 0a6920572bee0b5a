#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <functional>

// The bytes and texts in which a service may give a picture back, made from the picture as it
// was uploaded.
namespace answers {

inline QByteArray encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return out;
}
inline QByteArray resaved(const QByteArray& jpeg, int quality) { return encoded(QImage::fromData(jpeg), "JPEG", quality); }
// Cut by a column of pixels at its right edge, then saved again, as a service that crops may.
inline QByteArray croppedAndResaved(const QByteArray& jpeg, int quality) {
    const QImage image = QImage::fromData(jpeg);
    return encoded(image.copy(0, 0, image.width() - 1, image.height()), "JPEG", quality);
}
inline QByteArray asPng(const QByteArray& picture) { return encoded(QImage::fromData(picture), "PNG"); }
// A comment segment right after the start mark: the same pixels in other bytes.
inline QByteArray withComment(const QByteArray& jpeg) {
    const QByteArray text = "re-saved by the service";
    const int length = int(text.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xFE", 2) + char(length >> 8) + char(length & 0xFF) + text + jpeg.mid(2);
}
// Bytes no decoder takes for a marker between the start mark and the first segment, as a
// decoder passes over them: a line break, a 0xFF stuffed with 0x00, blanks.
inline QByteArray withStrayBytes(const QByteArray& jpeg) {
    return jpeg.left(2) + QByteArray("\r\n\xFF\x00  ", 6) + jpeg.mid(2);
}
// Fill bytes 0xFF before the first segment and before the end marker.
inline QByteArray withFillBytes(const QByteArray& jpeg) {
    return jpeg.left(2) + QByteArray("\xFF\xFF", 2) + jpeg.mid(2, jpeg.size() - 4) + QByteArray("\xFF\xFF\xFF\xD9", 4);
}
// The coded data of a JPEG's one scan: after its scan header, up to its end marker.
inline QByteArray codedData(const QByteArray& jpeg) {
    const qsizetype scan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2)) + 2;
    const qsizetype start = scan + ((quint8(jpeg.at(scan)) << 8) | quint8(jpeg.at(scan + 1)));
    return jpeg.mid(start, jpeg.size() - 2 - start);
}
// `grey`, a row of 8 x 8 blocks, as a JPEG written with a restart after each block. Qt's writer
// writes no restarts; a restart starts the coding afresh, so the coded data between two is that
// of the block written alone (the same standard tables at the same quality).
inline QByteArray withRestarts(const QImage& grey) {
    const QByteArray plain = encoded(grey, "JPEG", 90);
    const qsizetype scan = plain.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray restartInterval("\xFF\xDD\x00\x04\x00\x01", 6);
    QByteArray out = plain.left(scan) + restartInterval + plain.mid(scan, plain.size() - 2 - scan - codedData(plain).size());
    for (int block = 0; block < grey.width() / 8; ++block) {
        if (block > 0) out += QByteArray("\xFF") + char(0xD0 + (block - 1) % 8);
        out += codedData(encoded(grey.copy(block * 8, 0, 8, 8), "JPEG", 90));
    }
    return out + QByteArray("\xFF\xD9", 2);
}
// Base64 in lines of 76 letters, each ended by CRLF, as MIME encoders write it.
inline QByteArray inLines(const QByteArray& picture) {
    const QByteArray text = picture.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += 76) out += text.mid(i, 76) + "\r\n";
    return out;
}
// The Base64 of the first half of the picture, cut on a whole group of letters.
inline QByteArray firstHalf(const QByteArray& picture) {
    const QByteArray text = picture.toBase64();
    return text.left(text.size() / 2 / 4 * 4);
}

// What a photograph shows as the last version kept it (its record's text): whole levels of
// brightness and two colour differences in 48 x 48 cells, as smooth scaling averaged them.
inline QByteArray lastVersionsLook(const QByteArray& picture) {
    const QImage small = QImage::fromData(picture).convertToFormat(QImage::Format_RGB32).scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray cells;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb p = small.pixel(x, y);
            const int luma = (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000;
            cells.append(char(luma));
            cells.append(char(qBound(0, 128 + (qBlue(p) - luma) / 2, 255)));
            cells.append(char(qBound(0, 128 + (qRed(p) - luma) / 2, 255)));
        }
    return cells.toBase64();
}

// One row of what a fetch of a held picture is answered with: the reply's text from the
// picture as uploaded, and whether it shows that picture whole.
struct GivenBack {
    const char* name;
    std::function<QByteArray(const QByteArray&)> text;
    enum Shows { Same, Nothing, Another } shows;
};
// `another`: the bytes of a different photograph, given back in place of `replaced` (the others
// as they are).
inline QList<GivenBack> givenBack(const QByteArray& another, const QByteArray& replaced) {
    return {
        {"as given", [](const QByteArray& p) { return p.toBase64(); }, GivenBack::Same},
        {"re-saved at 70", [](const QByteArray& p) { return resaved(p, 70).toBase64(); }, GivenBack::Same},
        {"as PNG", [](const QByteArray& p) { return asPng(p).toBase64(); }, GivenBack::Same},
        {"a comment added", [](const QByteArray& p) { return withComment(p).toBase64(); }, GivenBack::Same},
        {"Base64 in lines of 76", [](const QByteArray& p) { return inLines(p); }, GivenBack::Same},
        {"a trailing CRLF", [](const QByteArray& p) { return p.toBase64() + "\r\n"; }, GivenBack::Same},
        {"half a JPEG", [](const QByteArray& p) { return firstHalf(p); }, GivenBack::Nothing},
        {"half a PNG", [](const QByteArray& p) { return firstHalf(asPng(p)); }, GivenBack::Nothing},
        {"another photograph", [another, replaced](const QByteArray& p) { return (p == replaced ? another : p).toBase64(); },
         GivenBack::Another},
    };
}

// A certificate-like card: text on a coloured ground beside a portrait, as a customer
// photographs one; `shift` moves all but the ground.
inline QImage card(const QString& name, const QString& number, int shift = 0) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColor(235, 232, 220));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 400, 400);
    ground.setColorAt(0, QColor(180, 200, 230));
    ground.setColorAt(1, QColor(230, 210, 190));
    p.fillRect(QRect(20 + shift, 60, 360, 260), ground);
    p.setBrush(QColor(120, 90, 70));
    p.drawEllipse(QRect(270 + shift, 110, 80, 100));
    QFont font;
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(40 + shift, 120, name);
    p.drawText(40 + shift, 170, QStringLiteral("1990.01.01"));
    p.drawText(40 + shift, 270, number);
    return image;
}
// A scene with many shapes and grain, as photographs have; `shift` moves the shapes.
inline QImage scene(quint32 seed, int shift = 0) {
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(100, 150, 220));
    sky.setColorAt(1, QColor(60, 120, 40));
    p.fillRect(image.rect(), sky);
    QRandomGenerator shapes(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(shapes.bounded(256), shapes.bounded(256), shapes.bounded(256), 180));
        p.drawEllipse(shapes.bounded(400) + shift, shapes.bounded(400), 10 + shapes.bounded(80), 10 + shapes.bounded(80));
    }
    p.end();
    QRandomGenerator grain(seed * 7 + 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int d = grain.bounded(21) - 10;
            image.setPixel(x, y, qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255), qBound(0, qBlue(c) + d, 255)));
        }
    return image;
}

// A photograph as a camera takes one: soft shapes under a sky, and the grain of that one shot
// (`grain`). Another shot of the same `subject` a few pixels to the side (`dx`), or with a little
// more light (`light`), shows nearly the same; `night` takes it at night, near black (mean
// brightness 2 to 5 of 255).
inline QImage photograph(quint32 subject, int dx = 0, double light = 1.0, quint32 grain = 1, bool night = false);

// The same at dusk or at night, `dark` the share of daylight that reaches the lens at its
// brightest (0.05: mean brightness about 3 of 255; 0.25: about 16), with a sensor's grain or
// smooth (as a phone's noise filter leaves it).
inline QImage dimPhotograph(quint32 subject, double dark, bool grainy, int dx = 0, double light = 1.0, quint32 grain = 1);

namespace detail {
inline QImage shot(quint32 subject, int dx, double light, quint32 grain, double dark, double grainFloor) {
    QImage wide(440, 400, QImage::Format_RGB32);
    QPainter p(&wide);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(150, 170, 200));
    sky.setColorAt(1, QColor(90, 80, 60));
    p.fillRect(wide.rect(), sky);
    QRandomGenerator shapes(subject);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 25; ++i) {
        p.setBrush(QColor(shapes.bounded(256), shapes.bounded(256), shapes.bounded(256)));
        const QRect r(shapes.bounded(440), shapes.bounded(400), 20 + shapes.bounded(120), 20 + shapes.bounded(120));
        if (i % 2) p.drawEllipse(r);
        else p.drawRect(r);
    }
    p.end();
    // A lens draws nothing sharper than a few pixels.
    QImage image = wide.scaled(66, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .scaled(440, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .copy(20 + dx, 0, 400, 400)
                       .convertToFormat(QImage::Format_RGB32);
    QRandomGenerator noise(grain);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto at = [&](int c) {
                double v = c / 255.0;
                v = dark > 0 ? 255 * dark * std::pow(v, 2.2) * light : 255 * v * light;
                return qBound(0, int(std::lround(v + (noise.generateDouble() * 2 - 1) * grainFloor * 1.7)), 255);
            };
            line[x] = qRgb(at(qRed(line[x])), at(qGreen(line[x])), at(qBlue(line[x])));
        }
    }
    return image;
}
} // namespace detail

inline QImage photograph(quint32 subject, int dx, double light, quint32 grain, bool night) {
    return detail::shot(subject, dx, light, grain, night ? 0.05 : 0, night ? 0.6 : 2.0);
}

inline QImage dimPhotograph(quint32 subject, double dark, bool grainy, int dx, double light, quint32 grain) {
    return detail::shot(subject, dx, light, grain, dark, grainy ? 0.6 : 0);
}

} // namespace answers
