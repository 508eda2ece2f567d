/*
 * Checks the whole-file helpers against a real filesystem: existence, byte-exact writing and
 * reading, deletion, the permission mode a write applies, and the text of the exceptions thrown
 * when a file can't be opened or created. SetUp gives each test a fresh directory from mkdtemp,
 * and TearDown removes it with rm -rf. WorkingDirectoryScope lets a test work with a relative path
 * inside that directory.
 */
#include "platform/sys/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/exception.h"

namespace kx {
namespace {

// Makes a directory the working one for the rest of a scope; the old one comes
// back however the scope ends, a failed assertion's early return among the ways.
class WorkingDirectoryScope {
 public:
  explicit WorkingDirectoryScope(const std::string& dir) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectoryScope() {
    std::error_code ignored;
    std::filesystem::current_path(m_old, ignored);
  }
  WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
  WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

 private:
  std::filesystem::path m_old;
};

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/kestrix-files-XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

TEST_F(FilesTest, WriteReadDeleteRoundTrip) {
  std::string path = dir + "/qev.log";
  EXPECT_FALSE(FileExists(path));
  // The explicit length 15 keeps the embedded NUL. Together with the CR LF pairs, the round trip
  // shows that bytes are neither cut off nor translated.
  WriteWholeFile(path, std::string("login\r\npass\0x\r\n", 15));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadWholeFile(path), std::string("login\r\npass\0x\r\n", 15));
  WriteWholeFile(path, "short");
  EXPECT_EQ(ReadWholeFile(path), "short");
  EXPECT_TRUE(DeleteFile(path));
  EXPECT_FALSE(DeleteFile(path));
  EXPECT_FALSE(FileExists(dir));  // a directory is no file
}

TEST_F(FilesTest, OwnerOnlyModeAppliesToNewAndExistingFiles) {
  std::string path = dir + "/secret";
  WriteWholeFile(path, "a");
  // Widening the mode to 0644 first shows that the 0600 write narrows the mode of an existing
  // file, not only of a new one.
  chmod(path.c_str(), 0644);
  WriteWholeFile(path, "b", 0600);
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, ErrorsNameTheFullPathAndTheSystemText) {
  std::string missing = dir + "/missing.txt";
  try {
    ReadWholeFile(missing);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + missing + "\". No such file or directory");
  }
  const std::filesystem::path before = std::filesystem::current_path();
  {
    WorkingDirectoryScope inDir(dir);
    try {
      WriteWholeFile("nodir/qev.log", "x");
      FAIL();
    } catch (const EFCreateError& e) {
      // The relative path shows up joined to the working directory, dir.
      EXPECT_EQ(std::string(e.what()),
                "Cannot create file \"" + dir + "/nodir/qev.log\". No such file or directory");
    }
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace kx
