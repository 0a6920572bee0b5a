/*
 * Maps a result code to its fixed text by indexing a table whose positions are the code values.
 */
#include "ResultCode.h"

namespace kb {

// The returned pointers are string literals that live for the whole program, and the function
// never returns null.
const char* errorMessage(unsigned code) {
    // The texts are shown and logged as they are, spelling included.
    static const char* const messages[] = {
        "No Error!",
        "The application platform modulus is missing!",
        "The encryption platform modulus is missing!",
        "Both the application platform modulus and the encryption platform modulus are missing!",
        "The timestamp is missing!",
        "The text is missing!",
        "The ciphered text is missing!",
        "Encyption failed!",
        "The encryption type (or bank id) is unknown!",
        "Generating random number failed!",
        "Converting password to ansi x9.8 pin blok failed!",
        "Allocating memory failed!",
        "Adding PKCS1 padding failed!",
        "Adding Lenpad padding failed!",
        "Base64 encoding failed!",
        "Base64 decoding failed!",
        "Converting hexdecimal string to binary failed!",
        "Converting binary to hexdecimal string failed!",
        "The format of the text is wrong!",
        "Adding SDHS padding failed!",
        "Decyption failed!",
        "The parameters is invalid!",
        "The context is invalid!",
        "The sm2 public key is invalid!",
        "The sm2 private key is invalid!",
        "The signature verification failed!",
        nullptr, // 26 has no message
        "The interface is not implemented!",
    };
    // The table has 28 entries, so codes 0 to 27 index it. Code 26 hits the null entry and, like
    // codes 28 and above, gets the fallback text. Code 27 gets the not-implemented message.
    constexpr unsigned count = sizeof(messages) / sizeof(messages[0]);
    if (code < count && messages[code]) return messages[code];
    return "Error message does not exist!";
}

} // namespace kb
