/*
 * Writes small WAV files into a scratch folder and reads them back with a separate parser,
 * comparing header fields and samples with what went in. A writer is opened, written to as often
 * as needed, then finished by Close or by its destructor. The sizes in the header are checked only
 * after that point.
 */
#include "engine/audio/WavFileWriter.h"

#include "ClipFixtures.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

TEST(WavFileWriterTest, HeaderSaysFloatStereoAndItsSizesOnceClosed) {
    const auto path = testing::ScratchPath("stereo.wav");
    WavFileWriter writer(48000, 2);
    ASSERT_TRUE(writer.Open(path));
    const std::vector<float> frames = {0.0f, 1.0f, -1.0f, 0.25f, 0.123456789f, -0.5f};
    writer.Write(frames);
    // This span holds two floats, which is one stereo frame, so the total is 3 + 1 = 4 frames.
    writer.Write(std::span(frames).first(2));
    EXPECT_EQ(writer.FramesWritten(), 4u);
    ASSERT_TRUE(writer.Close());

    std::string error;
    const auto wav = bulwark::test::ReadWav(path, error);
    ASSERT_TRUE(wav) << error;
    // In a WAV header, format 3 means IEEE float samples.
    EXPECT_EQ(wav->format, 3);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->bitsPerSample, 32);
    EXPECT_EQ(wav->dataBytes, 4u * 2u * 4u);
    // The RIFF size leaves out the first 8 bytes of the file, the tag and the size field itself.
    EXPECT_EQ(wav->riffSize, std::filesystem::file_size(path) - 8);
    EXPECT_EQ(std::filesystem::file_size(path), WavFileWriter::HEADER_BYTES + wav->dataBytes);
    EXPECT_EQ(wav->factFrames, 4u);
    const std::vector<float> expected = {0.0f, 1.0f, -1.0f, 0.25f, 0.123456789f, -0.5f, 0.0f, 1.0f};
    EXPECT_EQ(wav->samples, expected) << "samples are stored bit for bit";
}

TEST(WavFileWriterTest, TheDestructorFinalisesAnOpenFile) {
    const auto path = testing::ScratchPath("unclosed.wav");
    {
        // The inner block ends the writer's life before the file is read.
        WavFileWriter writer(8000, 1);
        ASSERT_TRUE(writer.Open(path));
        writer.Write(std::vector<float>(100, 0.5f));
    }
    std::string error;
    const auto wav = bulwark::test::ReadWav(path, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->Frames(), 100u);
    EXPECT_EQ(wav->factFrames, 100u);
}

TEST(WavFileWriterTest, APathThatCannotBeWrittenFailsNamingIt) {
    const auto folder = testing::ScratchPath("a-folder");
    std::filesystem::create_directories(folder);
    // The first path is an existing folder; the second lies in a folder that does not exist, which
    // Open must report rather than create.
    const std::filesystem::path cases[] = {folder, folder / "missing" / "out.wav"};
    for (const auto& path : cases) {
        WavFileWriter writer(48000, 2);
        const Status opened = writer.Open(path);
        ASSERT_FALSE(opened) << path;
        EXPECT_NE(opened.Error().find(path.string()), std::string::npos) << opened.Error();
        EXPECT_FALSE(writer.IsOpen());
        writer.Write(std::vector<float>(4, 0.1f)); // ignored
        EXPECT_EQ(writer.FramesWritten(), 0u);
    }
}

} // namespace
} // namespace engine
