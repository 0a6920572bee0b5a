/*
 * Tests the low-level primitives that the delegate builds on: hex and base64, MD5 and SHA-1, RC4,
 * DES and two-key triple DES, random bytes, PKCS#1 type 2 and length-prefixed padding, the raw RSA
 * public operation on hex strings, and PIN block format 0. Results are checked against published
 * test vectors or the openssl command line. RandomDeviceOverride points RandomSource at a file in
 * a temporary directory for one scope and restores the default path on destruction, so later tests
 * read the normal device again.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "Des.h"
#include "Digest.h"
#include "Encoding.h"
#include "OpenSslCli.h"
#include "Padding.h"
#include "PinBlock.h"
#include "RandomSource.h"
#include "Rc4.h"
#include "RsaPublic.h"
#include "TestBytes.h"

using namespace kb;

namespace {
// Points the random source at a file for the length of a test.
class RandomDeviceOverride {
public:
    // With create false, no file is written, so the source path points at nothing and opening it
    // fails.
    explicit RandomDeviceOverride(const QByteArray& contents, bool create = true) {
        path_ = dir_.filePath("random");
        if (create) {
            QFile f(path_);
            f.open(QIODevice::WriteOnly);
            f.write(contents);
        }
        // Set before the test's first randomBytes call. Padding that draws random filler then
        // reads this file too.
        RandomSource::setDevicePath(path_.toStdString());
    }
    ~RandomDeviceOverride() { RandomSource::resetDevicePath(); }

private:
    QTemporaryDir dir_;
    QString path_;
};
}

TEST(Encoding, HexAndBase64) {
    const uint8_t bytes[] = {0x0A, 0xFF};
    EXPECT_STREQ(hexEncode(bytes, 2).c_str(), "0AFF");
    EXPECT_STREQ(hexEncode(bytes, 2, HexCase::Lower).c_str(), "0aff");

    SecureBuffer decoded;
    // An odd-length input gets an implied leading zero, so "ABC" decodes to 0A BC.
    ASSERT_TRUE(hexDecode("ABC", &decoded));
    EXPECT_EQ(toBytes(decoded), fromHex("0ABC"));
    ASSERT_TRUE(hexDecode("00aBfF", &decoded));
    EXPECT_EQ(toBytes(decoded), fromHex("00ABFF"));
    ASSERT_TRUE(hexDecode("", &decoded));
    EXPECT_EQ(decoded.size(), 0u);
    // A null input, a null output, a non-hex digit and an embedded space are each refused.
    EXPECT_FALSE(hexDecode(nullptr, &decoded));
    EXPECT_FALSE(hexDecode("AB", nullptr));
    EXPECT_FALSE(hexDecode("AG", &decoded));
    EXPECT_FALSE(hexDecode("12 4", &decoded));

    // The lengths cover 0 to 3 bytes and the 54 and 55 boundary, and the output must never contain
    // a line break.
    for (int n : {0, 1, 2, 3, 54, 55, 200}) {
        QByteArray data(n, '\0');
        for (int i = 0; i < n; ++i) data[i] = char(i * 37 + 11);
        const SecureBuffer text = base64Encode(u8(data), size_t(n));
        EXPECT_EQ(QByteArray(text.c_str()), data.toBase64()) << n;
        EXPECT_EQ(QByteArray(text.c_str()).indexOf('\n'), -1);
    }
    // 54 bytes is 18 full groups of 3, giving 72 characters. 55 adds one byte, so there are 76
    // characters ending in "==".
    EXPECT_EQ(base64Encode(u8(QByteArray(54, 'x')), 54).size(), 72u);
    const SecureBuffer of55 = base64Encode(u8(QByteArray(55, 'x')), 55);
    EXPECT_EQ(of55.size(), 76u);
    EXPECT_TRUE(QByteArray(of55.c_str()).endsWith("=="));
}

TEST(Digests, MatchOpensslDgstOverBlockBoundaries) {
    QByteArray long_(1000, '\0');
    for (int i = 0; i < long_.size(); ++i) long_[i] = char(i * 7 + 3);
    // 55 bytes is the longest input whose padding still fits one block, 64 fills a block exactly,
    // and 1000 spans many blocks.
    for (const QByteArray& data : {QByteArray(""), QByteArray("abc"), QByteArray(55, 'a'), QByteArray(64, 'b'), long_}) {
        DigestContext m;
        md5Init(m);
        // Fed in uneven pieces: the state must carry across updates.
        int done = 0;
        // Piece sizes run 1, 4, 13, 40, 25 and so on, so updates cut across block boundaries
        // unevenly.
        for (int piece = 1; done < data.size(); piece = piece * 3 % 97 + 1) {
            const int n = std::min(piece, int(data.size()) - done);
            md5Update(m, u8(data) + done, n);
            done += n;
        }
        // Zero-length and negative-length updates must leave the state unchanged, or the final
        // digest would not match.
        md5Update(m, u8(data), 0);
        md5Update(m, u8(data), -5);
        uint8_t md[kMd5Length];
        ASSERT_TRUE(md5Final(m, md));
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(md), 16).toHex(), OpenSslCli::digestHex("md5", data));

        DigestContext s;
        sha1Init(s);
        // SHA-1 is fed in two halves. For the empty input both are zero length.
        sha1Update(s, u8(data), size_t(data.size() / 2));
        sha1Update(s, u8(data) + data.size() / 2, size_t(data.size() - data.size() / 2));
        uint8_t sd[kSha1Length];
        ASSERT_TRUE(sha1Final(s, sd));
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(sd), 20).toHex(), OpenSslCli::digestHex("sha1", data));
    }
}

TEST(Rc4, KeystreamAtRfc6229Offsets) {
    struct Vector { const char* key; int offset; const char* stream; };
    const Vector vectors[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 496, "42b7d0cdd918a8a33dd51781c81f4041"},
        {"0102030405", 512, "6459844432a7da923cfb3eb4980661f6"},
        {"0102030405", 1520, "3294f744d8f9790507e70f62e5bbceea"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 496, "b6d1e6c4a5e4771cad79538df295fb11"},
        {"0102030405060708090a0b0c0d0e0f10", 512, "c68c1d5c559a974123df1dbc52a43b89"},
        {"0102030405060708090a0b0c0d0e0f10", 768, "eccbe13de1fcc91c11a0b26c0bc8fa4d"},
        {"0102030405060708090a0b0c0d0e0f10", 4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
    };
    for (const Vector& v : vectors) {
        const QByteArray key = fromHex(v.key);
        Rc4State state = rc4Setup(u8(key), size_t(key.size()));
        ASSERT_TRUE(state.isValid());
        // Discard in two uneven calls, as a drop does, then read 16 bytes.
        QByteArray scratch(v.offset, '\0');
        ASSERT_TRUE(rc4Crypt(reinterpret_cast<uint8_t*>(scratch.data()), size_t(v.offset / 3), state));
        ASSERT_TRUE(rc4Crypt(reinterpret_cast<uint8_t*>(scratch.data()), size_t(v.offset - v.offset / 3), state));
        QByteArray block(16, '\0');
        ASSERT_TRUE(rc4Crypt(reinterpret_cast<uint8_t*>(block.data()), 16, state));
        EXPECT_EQ(block.toHex(), QByteArray(v.stream)) << v.key << " @" << v.offset;
    }
    // A null key gives an invalid state.
    EXPECT_FALSE(rc4Setup(nullptr, 0).isValid());
}

TEST(Des, FipsVectorsParityAndTripleDesAgainstCli) {
    struct Vector { const char* key; const char* plain; const char* cipher; };
    const Vector vectors[] = {
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"}, // "Now is t"
        {"0123456789ABCDEF", "68652074696D6520", "6A271787AB8883F9"}, // "he time "
        {"0123456789ABCDEF", "666F7220616C6C20", "893D51EC4B563B53"}, // "for all "
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    };
    for (const Vector& v : vectors) {
        const QByteArray key = fromHex(v.key), plain = fromHex(v.plain);
        DesContext des = desSetKeyEnc(u8(key));
        uint8_t out[8];
        ASSERT_TRUE(desEcb(des, u8(plain), out));
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 8).toHex().toUpper(), QByteArray(v.cipher));
    }

    // Each low bit is set so the byte has an odd count of ones. 0x00 becomes 0x01, 0x03 becomes
    // 0x02, 0xFF becomes 0xFE, and 0x02, 0xFE, 0x80 and 0x7F already qualify.
    uint8_t parity[] = {0x00, 0x01, 0x02, 0x03, 0xFE, 0xFF, 0x80, 0x7F};
    desSetOddParity(parity, sizeof parity);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(parity), 8).toHex(), QByteArray("01010202fefe807f"));

    const QByteArray key16 = fromHex("0123456789ABCDEFFEDCBA9876543210");
    const QByteArray data = fromHex("0123456789ABCDEF");
    DesContext enc = des3SetTwoKeyEnc(u8(key16));
    uint8_t cipher[8];
    ASSERT_TRUE(des3Ecb(enc, u8(data), cipher));
    const QByteArray cipherBytes(reinterpret_cast<char*>(cipher), 8);
    EXPECT_EQ(cipherBytes, OpenSslCli::des3TwoKeyEcb(key16, data));
    // Decrypting with the separate decrypt schedule must return the plaintext.
    DesContext dec = des3SetTwoKeyDec(u8(key16));
    uint8_t back[8];
    ASSERT_TRUE(des3Ecb(dec, cipher, back));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back), 8), data);
}

TEST(RandomBytes, FillsFullyOrFails) {
    uint8_t a[32] = {}, b[32] = {};
    ASSERT_TRUE(randomBytes(a, sizeof a));
    ASSERT_TRUE(randomBytes(b, sizeof b));
    // Two 32-byte draws are expected to differ.
    EXPECT_NE(QByteArray(reinterpret_cast<char*>(a), 32), QByteArray(reinterpret_cast<char*>(b), 32));
    {
        // A source that runs dry after five bytes must not pass for sixteen.
        RandomDeviceOverride shortDevice("12345");
        uint8_t key[16];
        // A source with only five bytes fails a 16-byte request as a whole, yet still serves
        // exactly five.
        EXPECT_FALSE(randomBytes(key, sizeof key));
        EXPECT_TRUE(randomBytes(key, 5));
    }
    {
        RandomDeviceOverride missing({}, false);
        uint8_t key[16];
        EXPECT_FALSE(randomBytes(key, sizeof key));
        const QByteArray data("secret");
        // Both paddings need random filler, so they fail when the device is missing.
        EXPECT_TRUE(padPkcs1Type2(128, u8(data), 6).isNull());
        EXPECT_TRUE(padLenpad(128, u8(data), 6).isNull());
    }
}

TEST(Padding, Pkcs1Type2AndLenpadLayout) {
    const QByteArray data(117, 'd');
    // A 128-byte block holds at most 117 data bytes, after 0x00, 0x02, eight filler bytes and the
    // 0x00 separator.
    EXPECT_TRUE(padPkcs1Type2(128, u8(QByteArray(118, 'd')), 118).isNull());
    EXPECT_TRUE(padPkcs1Type2(128, u8(data), 0).isNull());
    EXPECT_TRUE(padPkcs1Type2(128, nullptr, 5).isNull());
    const SecureBuffer full = padPkcs1Type2(128, u8(data), 117);
    ASSERT_EQ(full.size(), 128u);
    EXPECT_EQ(full[0], 0x00);
    EXPECT_EQ(full[1], 0x02);
    // The minimum filler of eight bytes must contain no zero, since a zero marks where the data
    // starts.
    for (int i = 2; i < 10; ++i) EXPECT_NE(full[size_t(i)], 0x00);
    EXPECT_EQ(full[10], 0x00);
    EXPECT_EQ(toBytes(full).mid(11), data);

    // Filler bytes that come out zero are drawn again (each redraw reopens this
    // test device and reads its first byte, 0x05), never turned into 0x01.
    const QByteArray pin("1234");
    {
        RandomDeviceOverride mixed(QByteArray("\x05\x00\x06\x00\x00\x08\x09\x0a\x0b", 9));
        // A 16-byte block with 4 data bytes needs 9 filler bytes. From the device 05 00 06 00 00
        // 08 09 0a 0b, each 00 is replaced by a redraw of 05, giving 05 05 06 05 05 08 09 0a 0b.
        const SecureBuffer block = padPkcs1Type2(16, u8(pin), 4);
        ASSERT_FALSE(block.isNull());
        EXPECT_EQ(toBytes(block).toHex(), QByteArray("0002" "050506050508090a0b" "00" "31323334"));
    }
    {
        // A source of nothing but zeros fails rather than pad with a fixed byte.
        RandomDeviceOverride zeros(QByteArray(64, '\0'));
        // Every redraw reads zero again, so padding gives up and returns null.
        EXPECT_TRUE(padPkcs1Type2(16, u8(pin), 4).isNull());
    }

    const QByteArray secret("pass12");
    const SecureBuffer lenpad = padLenpad(128, u8(secret), 6);
    ASSERT_EQ(lenpad.size(), 128u);
    // The block starts with the data length as two decimal digits, then the data, then nonzero
    // random filler.
    EXPECT_EQ(toBytes(lenpad).left(8), QByteArray("06pass12"));
    for (size_t i = 8; i < 128; ++i) EXPECT_NE(lenpad[i], 0x00);
    // The two-digit length caps the data at 99 bytes. A 10-byte block separately limits it to 8,
    // after the two length digits.
    EXPECT_FALSE(padLenpad(128, u8(QByteArray(99, 'x')), 99).isNull());
    EXPECT_TRUE(padLenpad(128, u8(QByteArray(100, 'x')), 100).isNull());
    EXPECT_TRUE(padLenpad(10, u8(QByteArray(9, 'x')), 9).isNull());
    EXPECT_FALSE(padLenpad(10, u8(QByteArray(8, 'x')), 8).isNull());
}

TEST(RsaPublic, KeyLengthAndRawOperationMatchPkeyutl) {
    const TestKeyPair& k1024 = testKey(1024);
    const TestKeyPair& k2048 = testKey(2048);
    const TestKeyPair& k1020 = testKey(1020);
    // A leading 00 byte and lower-case digits do not change the length, and a 1020-bit modulus
    // still needs 128 bytes.
    EXPECT_EQ(modulusByteLength(k1024.modulusHex.constData()), 128u);
    EXPECT_EQ(modulusByteLength(("00" + k1024.modulusHex).constData()), 128u);
    EXPECT_EQ(modulusByteLength(k1024.modulusHex.toLower().constData()), 128u);
    EXPECT_EQ(modulusByteLength(k2048.modulusHex.constData()), 256u);
    EXPECT_EQ(modulusByteLength(k1020.modulusHex.constData()), 128u);
    // Three hex digits fill two bytes. A null, all-zero or non-hex modulus gives 0.
    EXPECT_EQ(modulusByteLength("1FF"), 2u);
    EXPECT_EQ(modulusByteLength(nullptr), 0u);
    EXPECT_EQ(modulusByteLength("00"), 0u);
    EXPECT_EQ(modulusByteLength(("Z" + k1024.modulusHex.mid(1)).constData()), 0u);

    for (const TestKeyPair* key : {&k1024, &k2048}) {
        QByteArray message(key->bytes, '\0');
        // Byte 0 stays zero, so the message is below the modulus and is not reduced.
        for (int i = 1; i < message.size(); ++i) message[i] = char(i * 31 + 5);
        const SecureBuffer ours = rsaPublicHex(key->modulusHex.constData(), message.toHex().constData());
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.size(), size_t(2 * key->bytes));
        // openssl's raw operation with the key file gives the reference, and the output must be
        // upper-case hex of exactly 2k digits.
        EXPECT_EQ(QByteArray(ours.c_str()), OpenSslCli::rsaEncryptRaw(key->privateKeyPath, message).toHex().toUpper());
        EXPECT_EQ(QByteArray(ours.c_str()), QByteArray(ours.c_str()).toUpper());
    }

    // A short message is a small number: the result still has 2k digits.
    const SecureBuffer zero = rsaPublicHex(k1024.modulusHex.constData(), "00");
    // Zero raised to any power is zero, left-padded to 256 digits.
    EXPECT_EQ(QByteArray(zero.c_str()), QByteArray(256, '0'));
    const SecureBuffer small = rsaPublicHex(k1024.modulusHex.constData(), "02");
    ASSERT_EQ(small.size(), 256u);
    // Raw decryption recovers the number, so its last byte is 02.
    EXPECT_EQ(OpenSslCli::rsaDecryptRaw(k1024.privateKeyPath, QByteArray::fromHex(small.c_str())).toHex().right(2),
              QByteArray("02"));
}

TEST(RsaPublic, RefusesBadModulusAndMessagesNotBelowIt) {
    const TestKeyPair& key = testKey(1024);
    const QByteArray& n = key.modulusHex;
    // A modulus with any character besides hex digits is refused outright.
    for (const QByteArray& bad : {QByteArray("G") + n.mid(1), n.left(100) + " " + n.mid(101), n + "\n", QByteArray("")})
        EXPECT_TRUE(rsaPublicHex(bad.constData(), "02").isNull()) << bad.constData();
    EXPECT_TRUE(rsaPublicHex(nullptr, "02").isNull());
    EXPECT_TRUE(rsaPublicHex(n.constData(), nullptr).isNull());
    // A message with a non-hex digit is refused.
    EXPECT_TRUE(rsaPublicHex(n.constData(), "0X").isNull());
    // The modulus itself and anything above it would come out reduced.
    EXPECT_TRUE(rsaPublicHex(n.constData(), n.constData()).isNull());
    EXPECT_TRUE(rsaPublicHex(n.constData(), ("01" + n).constData()).isNull());
    // An RSA modulus is odd, so its last byte is at least 1 and subtracting 1 never borrows. The
    // result is the largest value accepted.
    QByteArray below = QByteArray::fromHex(n);
    below[below.size() - 1] = char(below[below.size() - 1] - 1);
    EXPECT_FALSE(rsaPublicHex(n.constData(), below.toHex().constData()).isNull());
}

TEST(PinBlock, FormatZeroWithAndWithoutCardNumber) {
    SecureArray<kPinBlockLength> block;
    auto hex = [&] { return QByteArray(reinterpret_cast<const char*>(block.data()), 8).toHex().toUpper(); };
    ASSERT_TRUE(buildPinBlock("1234", nullptr, block));
    // Format 0 without a card number is nibble 0, the PIN length, the digits, then F fill.
    EXPECT_EQ(hex(), QByteArray("041234FFFFFFFFFF"));
    ASSERT_TRUE(buildPinBlock("12345", nullptr, block));
    EXPECT_EQ(hex(), QByteArray("0512345FFFFFFFFF"));
    ASSERT_TRUE(buildPinBlock("123456789012", nullptr, block));
    EXPECT_EQ(hex(), QByteArray("0C123456789012FF"));
    // PIN field 041234FFFFFFFFFF XOR 0000 + 12 digits before the check digit.
    ASSERT_TRUE(buildPinBlock("1234", "4000001234567899", block));
    EXPECT_EQ(hex(), QByteArray("041234FEDCBA9876"));
    // Only the digits before the check digit count, right-aligned, so "123" contributes "12" in
    // the last two nibbles.
    ASSERT_TRUE(buildPinBlock("1234", "123", block)); // contributes "12"
    EXPECT_EQ(hex(), QByteArray("041234FFFFFFFFED"));
    ASSERT_TRUE(buildPinBlock("1234", "7", block)); // a single digit contributes nothing
    EXPECT_EQ(hex(), QByteArray("041234FFFFFFFFFF"));

    // A PIN must be 4 to 12 decimal digits.
    for (const char* badPin : {"123", "1234567890123", "12a4", ""})
        EXPECT_FALSE(buildPinBlock(badPin, nullptr, block)) << badPin;
    EXPECT_FALSE(buildPinBlock(nullptr, nullptr, block));
    // A null card number means none, but an empty one or one with a dash is refused.
    EXPECT_FALSE(buildPinBlock("1234", "", block));
    EXPECT_FALSE(buildPinBlock("1234", "4000-0012", block));
}
