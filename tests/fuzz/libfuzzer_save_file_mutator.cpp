// The save-file target's mutator. Mutations of the Base64 text mostly break the encoding, and
// a changed letter scrambles three bytes of the JSON inside; so half the time the text is
// decoded, the JSON is mutated and the result encoded again, and the reader sees records that
// are nearly right as often as broken files.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "game/core/encryptor.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
    std::string text =
        game::Encryptor::DecryptBase64(std::string_view(reinterpret_cast<char*>(data), size));
    if (text.empty() || seed % 2 == 0) return LLVMFuzzerMutate(data, size, max_size);
    const size_t room = max_size / 4 * 3;  // Base64 takes four letters for three bytes
    if (text.size() > room) return LLVMFuzzerMutate(data, size, max_size);
    const size_t used = text.size();
    text.resize(room);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(text.data()), used, room));
    const std::string encoded = game::Encryptor::EncryptBase64(text);
    if (encoded.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, encoded.data(), encoded.size());
    return encoded.size();
}
