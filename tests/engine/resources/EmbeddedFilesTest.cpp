/*
 * Checks lookups of embedded files by path.
 */
#include <gtest/gtest.h>

#include "engine/resources/EmbeddedFiles.h"

TEST(EmbeddedFiles, UnknownPathIsEmpty) {
    EXPECT_TRUE(engine::GetEmbeddedFile("no/such/file.tsv").empty());
}

TEST(EmbeddedFiles, ListedPathsAreReadable) {
    for (std::string_view path : engine::ListEmbeddedFiles()) {
        EXPECT_FALSE(path.empty());
        // Reads the byte just past the reported size: the terminator is not counted in it.
        EXPECT_EQ(engine::GetEmbeddedFile(path).data()[engine::GetEmbeddedFile(path).size()], '\0') << path;
    }
}
