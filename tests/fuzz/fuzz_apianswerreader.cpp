#include "apianswerreader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// One answer of the sync server, as the network would hand it over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    ApiAnswerReader reader;
    if (!reader.read(answer))
        return 0;
    reader.status();
    reader.errorText();
    reader.serverTime();
    reader.integerPayload();
    reader.objectPayload();
    reader.objectListPayload();
    return 0;
}
