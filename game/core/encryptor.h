// Encryptor: the save file's text encoding. Despite the name there is no cipher and no key:
// the text is standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks) of UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Encryptor {
  public:
    // Empty text gives empty text.
    static std::string EncryptBase64(std::string_view value);
    // Empty text on any failure: characters outside the alphabet, a bad length or padding,
    // bytes that are not UTF-8, or a NUL byte anywhere in the decoded text. ASCII white space
    // between the characters is skipped.
    static std::string DecryptBase64(std::string_view value);
};

}  // namespace game
