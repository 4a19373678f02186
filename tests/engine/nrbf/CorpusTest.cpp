#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace engine::nrbf;

// The fuzzer's seed corpus, replayed on every test run: real save files (game and formatter
// written) must read and re-encode stably; anything else must be refused cleanly.
TEST(NrbfCorpus, ReplaysTheSeedCorpus) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(NRBF_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const ReadResult read = Reader::Read(bytes);
        ++files;
        if (entry.path().filename().string().starts_with("valid-")) {
            ASSERT_TRUE(read.Ok()) << entry.path() << ": " << read.error->Describe();
            const std::vector<std::uint8_t> once = Writer::Write(read.document);
            const ReadResult again = Reader::Read(once);
            ASSERT_TRUE(again.Ok()) << entry.path();
            EXPECT_EQ(Writer::Write(again.document), once) << entry.path();
        } else if (!read.Ok()) {
            EXPECT_LE(read.error->offset, bytes.size()) << entry.path();
        }
    }
    EXPECT_GT(files, 0u);
}

} // namespace
