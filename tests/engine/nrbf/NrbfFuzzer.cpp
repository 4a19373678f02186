// libFuzzer target for the MS-NRBF reader (built by scripts/fuzz-nrbf.sh with clang and the address
// and undefined-behaviour sanitizers). Any input must be read or refused cleanly; what is read must
// write, read again and write again to the same bytes, and the save mapping must not misbehave on it.

#include "save/SaveCodec.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::nrbf;
    const ReadResult read = Reader::Read(std::span<const std::uint8_t>(data, size));
    if (!read.Ok()) {
        if (read.error->offset > size) {
            std::abort(); // an offset outside the input
        }
        return 0;
    }
    try {
        const std::vector<std::uint8_t> once = Writer::Write(read.document);
        const ReadResult again = Reader::Read(once);
        if (!again.Ok() || Writer::Write(again.document) != once) {
            std::abort(); // what the reader accepts, the writer must reproduce
        }
    } catch (const std::invalid_argument&) {
        std::abort(); // the reader produced a document the writer calls malformed
    }
    (void)bulwark::SaveCodec::FromDocument(read.document);
    return 0;
}
