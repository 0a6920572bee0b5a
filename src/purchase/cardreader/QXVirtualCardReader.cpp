/*
 * Stands in for the audio route and the card reader. play waits out the image's length on a timer,
 * then hear decodes what was sent at 44.1 or 8 kHz, logs the frame in heard_, and prepares the
 * card's answer as audio when the reader is plugged in. A later record at the same rate mixes that
 * answer into a silent recording with gain, offset and noise, saves it and drops the answer, so
 * each sent frame gets at most one reply. options_ adds faults: silent answers, battery low,
 * checksum errors, inversion and noise.
 */
#include "QXVirtualCardReader.h"
#include "Clock.h"
#include "QXReaderSound8k.h"
#include "QXSound44k.h"
#include "QXSound8k.h"
#include "QXVoiceParser.h"
#include "QXWaveFile.h"

namespace {
constexpr double kAnswerDelay = 0.05; // seconds from the start of recording to the answer

QObject* failWith(const QString& reason, QString* error) {
    if (error) *error = reason;
    return nullptr;
}
} // namespace

QXVirtualCardReader::QXVirtualCardReader(quint32 seed) : random_(seed) {}

QString QXVirtualCardReader::routeName() const {
    return plugged_ ? QStringLiteral("Headset") : QStringLiteral("Speaker");
}

void QXVirtualCardReader::setPlugged(bool plugged) {
    // routeChanged is emitted only on a real change.
    if (plugged_ == plugged) return;
    plugged_ = plugged;
    emit routeChanged();
}

bool QXVirtualCardReader::setPlayAndRecord(QString* error) {
    // An empty sessionError_ means success; a set one makes the call fail with that text.
    if (sessionError_.isEmpty()) return true;
    if (error) *error = sessionError_;
    return false;
}

QObject* QXVirtualCardReader::play(const QByteArray& wavImage, QObject* owner, Done done, QString* error) {
    if (!playerError_.isEmpty()) return failWith(playerError_, error);
    // A sample rate of zero or less fails at once, before any timer starts.
    if (QXWaveFile::sampleRate(wavImage) <= 0) return failWith(QStringLiteral("not a WAV image"), error);
    // The timer runs for the sound's length, so hear and done come when playback would end. The
    // lambda holds its own copy of the image.
    return pf::Timer::singleShot(owner, QXWaveFile::seconds(wavImage), [this, wavImage, done] {
        hear(wavImage);
        if (done) done(true);
    });
}

QObject* QXVirtualCardReader::record(const QString& file, int sampleRate, double seconds, QObject* owner, Done done,
                                     QString* error) {
    if (!recorderError_.isEmpty()) return failWith(recorderError_, error);
    return pf::Timer::singleShot(owner, seconds, [this, file, sampleRate, seconds, done] {
        // The answer is mixed in only if the reader is still plugged in and the recording rate
        // matches the rate the frame was heard at. In every case the pending answer is dropped
        // after this recording.
        const bool answers = plugged_ && sampleRate == pendingRate_;
        const QByteArray image = recording(answers ? pendingAnswer_ : QByteArray(), sampleRate, seconds);
        pendingAnswer_.clear();
        pendingRate_ = 0;
        const bool ok = QXWaveFile::save(file, image);
        if (done) done(ok);
    });
}

void QXVirtualCardReader::hear(const QByteArray& image) {
    // Drops any earlier answer first, so a frame that gets no reply leaves nothing for the next
    // recording.
    pendingAnswer_.clear();
    const int rate = QXWaveFile::sampleRate(image);
    const QByteArray bytes = rate == QXSound44k::kRate ? QXSound44k::demodulate(image) : QXReaderSound8k::hear(image);
    int length = 0;
    const int start = QXVoiceParser::FindFrame(bytes, &length);
    // With length as L, length + 12 spans from the first 68 to the end byte: 68, six address
    // bytes, 68, control, L, body, CS and 16. A frame that is not found is logged as empty, with
    // its rate.
    heard_.append({rate, start < 0 ? QByteArray() : bytes.mid(start, length + 12)});
    // An onlyRate of 0 accepts any rate; otherwise frames heard at other rates get no answer.
    if (!plugged_ || start < 0 || (options_.onlyRate && options_.onlyRate != rate)) return;
    // Each silentAnswers count swallows one frame that would be answered, leaving the recording
    // empty.
    if (options_.silentAnswers > 0) {
        --options_.silentAnswers;
        return;
    }
    const QByteArray frame = answerFrame(bytes.mid(start), length);
    pendingAnswer_ = rate == QXSound44k::kRate ? QXSound44k::modulate(frame.constData(), int(frame.size()))
                                               : QXReaderSound8k::answer(frame);
    pendingRate_ = rate;
}

QByteArray QXVirtualCardReader::answerFrame(const QByteArray& frame, int length) {
    // Offsets count from the first 68: control at 8, L at 9, the command at 10-13 and the data
    // after it, L - 4 bytes long.
    const auto control = quint8(frame[8]);
    QByteArray reply = options_.batteryLow ? QXVirtualCard::batteryLowReply(control)
                                           : card_.reply(control, frame.mid(10, 4), frame.mid(14, length - 4));
    if (options_.checksumErrors > 0) {
        --options_.checksumErrors;
        // XOR with 0x5A always changes the checksum byte, the one just before 16.
        reply[reply.size() - 2] = char(reply[reply.size() - 2] ^ 0x5A);
    }
    return reply;
}

QByteArray QXVirtualCardReader::recording(const QByteArray& answer, int rate, double seconds) {
    // The recording is rate × seconds zero samples; 8000 × 0.5 gives 4000 samples.
    const int total = qMax(0, int(rate * seconds));
    QByteArray image = QXWaveFile::begin(total);
    image.append(QByteArray(2 * total, '\0'));
    const int answerSamples = QXWaveFile::sampleCount(answer);
    if (answerSamples > 0) {
        const int room = qMax(0, total - answerSamples);
        // Without randomOffset the answer starts 0.05 s in (400 samples at 8 kHz), moved earlier
        // if it would not fit. randomOffset picks any start from 0 to room. The loop bound cuts
        // samples past the end.
        const int offset = options_.randomOffset ? int(random_.bounded(room + 1)) : qMin(room, int(kAnswerDelay * rate));
        // inverted negates the gain, which flips the answer's polarity.
        const double gain = options_.inverted ? -options_.gain : options_.gain;
        for (int k = 0; k < answerSamples && offset + k < total; ++k) {
            const double v = QXWaveFile::sampleAt(answer, QXWaveFile::kHeaderBytes + 2 * k) * gain;
            QXWaveFile::setSampleAt(image, QXWaveFile::kHeaderBytes + 2 * (offset + k), v);
        }
    }
    addNoise(image);
    QXWaveFile::finish(image, rate);
    return image;
}

void QXVirtualCardReader::addNoise(QByteArray& image) {
    if (options_.noiseLevel <= 0) return;
    const int n = QXWaveFile::sampleCount(image);
    for (int k = 0; k < n; ++k) {
        const int pos = QXWaveFile::kHeaderBytes + 2 * k;
        // Adds even noise from -noiseLevel to +noiseLevel to every sample, the answer and the
        // silence alike.
        const int noise = int(random_.bounded(2 * options_.noiseLevel + 1)) - options_.noiseLevel;
        QXWaveFile::setSampleAt(image, pos, QXWaveFile::sampleAt(image, pos) + noise);
    }
}
