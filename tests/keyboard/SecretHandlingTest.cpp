#include <QFile>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include "Envelope.h"
#include "OpenSslCli.h"
#include "PasswordEncryption.h"
#include "PasswordGrade.h"
#include "PasswordRules.h"
#include "RandomSource.h"
#include "SecretScan.h"
#include "SecureBuffer.h"
#include "TestBytes.h"

using namespace kb;

TEST(SecureBuffer, GrowsTruncatesAndMovesWithoutCopies) {
    SecureBuffer text = SecureBuffer::fromText("abc");
    ASSERT_FALSE(text.isNull());
    EXPECT_STREQ(text.c_str(), "abc");
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(text.append('x'));
    EXPECT_EQ(text.size(), 103u);
    EXPECT_EQ(text.c_str()[103], '\0');
    text.truncate(2);
    EXPECT_STREQ(text.c_str(), "ab");
    // The cut-off bytes are zero, not just hidden behind the new end.
    for (size_t i = 2; i < 103; ++i) EXPECT_EQ(text.data()[i], 0) << i;

    SecureBuffer moved = std::move(text);
    EXPECT_TRUE(text.isNull());
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_FALSE(text.append("more"));
    EXPECT_STREQ(moved.c_str(), "ab");
    moved = SecureBuffer::fromText(nullptr);
    EXPECT_TRUE(moved.isNull());
    EXPECT_FALSE(SecureBuffer(0).isNull());
}

TEST(SecretHandling, NoFreedBlockKeepsPasswordKeyOrDigest) {
    ASSERT_TRUE(SecretScan::watchesOpenSsl());
    const TestKeyPair& key = testKey(1024);
    const PlatformKeys keys{key.modulusHex.constData(), key.modulusHex.constData()};

    // A known random source, so the one-time key is known and can be looked
    // for. Secrets stay on the stack here: see SecretScan. The bytes come from a
    // small generator rather than a counting pattern, which another test's
    // freed buffers may hold as well and which the scan would then find.
    std::array<char, 4096> source;
    uint32_t state = 0x5eed1234u;
    for (size_t i = 0; i < source.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        source[i] = char((state >> 24) % 255 + 1);
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath("random").toStdString();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, source.data(), source.size()), ssize_t(source.size()));
    ::close(fd);
    RandomSource::setDevicePath(path);
    char keyHex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(keyHex + 2 * i, 3, "%02X", unsigned(uint8_t(source[size_t(i)])));
    const char password[] = "Zq7!marker#9";
    const char salted[] = "Zq7!marker#9::::::::::salt::::::::::F";
    PasswordRules rules;
    buildRules(&rules, 6, "[:print:]+", 7, "a,b");
    {
        SecretScan scan({password, "marker#9", std::string_view(source.data(), 16), keyHex});
        for (uint32_t type : {92u, 1u, 88u, 10u, 2u, 12u, 8u, 46u, 5u, 19u, 47u, 3u, 4u}) {
            SecureBuffer out;
            EXPECT_EQ(encryptPasswordByType(type, keys, &out, password, "20240101120000"), kNoError) << type;
        }
        SecureBuffer out;
        EXPECT_EQ(encryptPasswordByType(48, keys, &out, salted, "t"), kNoError);
        EXPECT_EQ(checkPassword(92, password, true, rules), kPasswordAccepted);
        EXPECT_EQ(gradePassword(34, password), 'S');
        EXPECT_EQ(gradePassword(0, password), 'S');
        EXPECT_EQ(scan.leaks(), 0);
    }
    freeRules(&rules);
    RandomSource::resetDevicePath();
}
