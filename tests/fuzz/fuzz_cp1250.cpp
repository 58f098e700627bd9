// Windows-1250 codec: every byte string survives decode and encode unchanged, and any text the
// codec says it can hold comes back as it was.
#include "Cp1250.h"
#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp1250::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(cp1250::canEncode(text));
    FUZZ_CHECK(cp1250::encode(text) == bytes);

    // The same bytes read as UTF-16 text (any code unit, lone surrogates included).
    const QString wide(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray encoded = cp1250::encode(wide);
    FUZZ_CHECK(encoded.size() == wide.size());
    if (cp1250::canEncode(wide))
        FUZZ_CHECK(cp1250::decode(encoded) == wide);
    return 0;
}
