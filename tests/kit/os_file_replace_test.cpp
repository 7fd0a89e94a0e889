// Replacing a file through a temporary file: the new contents arrive whole
// or not at all, and a failure leaves the old file and no temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "os/file_replace.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file can't be opened, so a missing file looks like an empty one.
// The comparisons below are all with non-empty text or sizes, so both cases fail them.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test works in a fresh folder of its own under /tmp, so a count of its entries is exact:
// whatever the test didn't make itself must come from the routine.
class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kit_replace_XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a writable
    // array and not a pointer to a literal.
    dir_ = fs::path(::mkdtemp(pattern));
  }
  void TearDown() override {
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Files in the folder, so that a temporary file left behind shows.
  std::size_t entries() const {
    // The iterator leaves out "." and ".." but counts other names that begin with a dot, as the
    // temporary files' names do. It doesn't descend: a subfolder counts as one entry.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  void write_old(const fs::path& p) {
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the caller goes on.
    std::ofstream(p, std::ios::binary) << "old contents\n";
  }
  fs::path dir_;
};

TEST_F(ReplaceFileTest, NewAndReplacedFilesHoldTheNewContents) {
  const fs::path target = dir_ / "settings";
  std::string reason;
  ASSERT_TRUE(kit::os::replace_file(target.string(), "first\n", reason)) << reason;
  EXPECT_EQ(read_text(target), "first\n");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(kit::os::replace_file(target.string(), std::string("second\n"), reason)) << reason;
  EXPECT_EQ(read_text(target), "second\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode. With the usual umask of 022 a newly made file
  // would get 0644, so 0640 here has to come from the file that was replaced.
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, StreamedContentsArriveWhole) {
  const fs::path target = dir_ / "table.cal";
  const std::string line(100, 'x');
  std::string reason;
  ASSERT_TRUE(kit::os::replace_file(
      target.string(),
      [&](std::ostream& out) {
        // 1000 lines of 100 characters and a newline make the 101000 bytes checked below.
        for (int i = 0; i < 1000; ++i) out << line << '\n';  // beyond one buffer
        return true;
      },
      reason))
      << reason;
  EXPECT_EQ(read_text(target).size(), 101000u);
}

TEST_F(ReplaceFileTest, FailuresKeepTheOldFileAndLeaveNoTemporaryFile) {
  const fs::path target = dir_ / "keep.eos";
  write_old(target);
  const fs::path plain = dir_ / "plain";
  write_old(plain);
  const fs::path folder = dir_ / "folder";
  fs::create_directories(folder);
  // Three entries at this point: target, plain and folder. Each row has to bring the count back to
  // this.
  const std::size_t before = entries();

  struct row {
    const char* name;
    fs::path path;
    std::function<bool(std::ostream&)> write;
  };
  const auto half_then_fail = [](std::ostream& out) {
    out << std::string(20000, 'n');  // part of the new contents reaches the temporary file
    return false;
  };
  const auto stream_fails = [](std::ostream& out) {
    out << "partial";
    // The writer reports success here, so the state of the stream is the one sign of the failure:
    // the routine has to check both.
    out.setstate(std::ios::badbit);
    return true;
  };
  const auto fine = [](std::ostream& out) {
    out << "new";
    return true;
  };
  const row rows[] = {
      {"writer fails half way", target, half_then_fail},
      {"stream fails", target, stream_fails},
      {"parent is a regular file", plain / "settings", fine},
      {"target is a folder", folder, fine},
      {"empty path", fs::path(), fine},
  };
  // All three entries are checked after each row, whichever path the row used, so harm done to a
  // neighbour shows too. Nothing is rebuilt between rows, as no row may change anything.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string reason;
    EXPECT_FALSE(kit::os::replace_file(r.path.string(), r.write, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(read_text(target), "old contents\n");
    EXPECT_EQ(read_text(plain), "old contents\n");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(entries(), before);
  }
}

TEST_F(ReplaceFileTest, FailuresSayWhy) {
  const fs::path plain = dir_ / "plain";
  write_old(plain);
  const fs::path folder = dir_ / "folder";
  fs::create_directories(folder);
  const auto fine = [](std::ostream& out) {
    out << "new";
    return true;
  };
  struct row {
    const char* name;
    fs::path path;
    // Unlike the writers of the test above, these also get the reason string, so that a writer can
    // explain its own failure.
    std::function<bool(std::string&, std::ostream&)> write;
    const char* reason;
  };
  const row rows[] = {
      {"missing folder", dir_ / "missing" / "plot.png", [&](std::string&, std::ostream& o) { return fine(o); },
       "No such file or directory"},
      {"parent is a regular file", plain / "plot.png", [&](std::string&, std::ostream& o) { return fine(o); },
       "Not a directory"},
      {"target is a folder", folder, [&](std::string&, std::ostream& o) { return fine(o); }, "Is a directory"},
      {"writer fails without a reason", dir_ / "a", [](std::string&, std::ostream&) { return false; },
       "the contents could not be written"},
      {"writer gives its reason", dir_ / "b",
       [](std::string& why, std::ostream&) {
         why = "the picture could not be drawn";
         return false;
       },
       "the picture could not be drawn"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string reason;
    // The writer's reason and the routine's last argument are the same string. A text the writer
    // sets before it returns false must survive, and when it sets none, the routine's general
    // sentence must stand there.
    EXPECT_FALSE(kit::os::replace_file(r.path.string(), [&](std::ostream& out) { return r.write(reason, out); },
                                       reason));
    EXPECT_EQ(reason, r.reason);
    // The folder existed beforehand and must stay a folder. The other paths named nothing, and a
    // failed save must not create them.
    if (r.path == folder) EXPECT_TRUE(fs::is_directory(folder));
    else EXPECT_FALSE(fs::exists(r.path));
  }
  // The same writer succeeds on a plain new name in the same folder, so the failures above come
  // from the paths and not from the writer.
  std::string reason;
  EXPECT_TRUE(kit::os::replace_file((dir_ / "c").string(), fine, reason));
}

// ---- What the routine promises the user ------------------------------------

bool save(const fs::path& p, const std::string& text, std::string& reason) {
  return kit::os::replace_file(p.string(), text, reason);
}

// lstat reports on the name itself and doesn't follow a link. A failed lookup gives 0, which
// equals none of the modes the tests expect.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Falls back on the usual Linux number when the system has no such entry in its user table.
uid_t nobody_uid() {
  const passwd* pw = ::getpwnam("nobody");
  return pw ? pw->pw_uid : 65534;
}

// The contents must land in the file at the end of the links. A plain rename over the given name
// would put a regular file in the link's place and leave the real file with its old text.
TEST_F(ReplaceFileTest, SymbolicLinksAreWrittenThroughAndKept) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  struct row {
    const char* name;
    const char* link;         // below dir_
    // A relative text counts from the folder of the link, not from dir_: "../real/a.eos" in
    // links/a.eos leads to real/a.eos.
    std::string points_to;    // as the link holds it
    const char* second_link;  // a link the first leads to, or nullptr
    const char* file;         // the file that gets the contents, below dir_
  };
  const row rows[] = {
      {"relative link", "links/a.eos", "../real/a.eos", nullptr, "real/a.eos"},
      {"absolute link", "links/b.eos", (dir_ / "real/b.eos").string(), nullptr, "real/b.eos"},
      {"chain of two links", "links/c.eos", "c2.eos", "links/c2.eos", "real/c.eos"},
      {"link to a file not yet made", "links/d.eos", "../real/d.eos", nullptr, "real/d.eos"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path link = dir_ / r.link;
    const fs::path file = dir_ / r.file;
    if (r.second_link) {
      fs::create_symlink(r.points_to, link);
      // The chain runs links/c.eos to links/c2.eos to real/c.eos. The second link is relative to
      // links/ as well, hence the "../".
      fs::create_symlink("../" + std::string(r.file), dir_ / r.second_link);
    } else {
      fs::create_symlink(r.points_to, link);
    }
    // In this row the save has to create the file through a dangling link, so there are no old
    // permissions to compare.
    const bool new_file = std::string(r.name) == "link to a file not yet made";
    if (!new_file) {
      write_old(file);
      ::chmod(file.c_str(), 0604);
    }
    std::string reason;
    ASSERT_TRUE(save(link, "new contents\n", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(link));
    // The text of the link is compared too, so a link made anew with another path to the same file
    // would fail.
    EXPECT_EQ(fs::read_symlink(link).string(), r.points_to);
    if (r.second_link) {
      EXPECT_TRUE(fs::is_symlink(dir_ / r.second_link));
    }
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(read_text(file), "new contents\n");
    if (!new_file) {
      EXPECT_EQ(mode_of(file), 0604u) << "the file keeps its permissions";
    }
  }
  // Nothing beside the links or the files but what the rows made.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "links"), fs::directory_iterator()), 5);
  // Five links (a, b, c, c2, d) and four files (a to d). A temporary file left in either folder
  // would raise its count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 4);
}

TEST_F(ReplaceFileTest, AReadOnlyFileIsRefusedAndLeftAlone) {
  // By its mode bits for an ordinary user; for the superuser, whom the bits
  // do not stop, a file with no write bit at all.
  const bool root = ::geteuid() == 0;
  struct row {
    mode_t mode;
    bool refused;
  };
  // 0200 must be accepted: a file that can be written but not read is still one the user may
  // replace.
  const row rows[] = {{0444, true}, {0400, true}, {0555, true}, {0644, false}, {0200, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    // to_string gives the mode in decimal, so 0444 makes the file "mode292". Each row has a file
    // of its own.
    const fs::path target = dir_ / ("mode" + std::to_string(r.mode));
    write_old(target);
    ::chmod(target.c_str(), r.mode);
    std::string reason;
    const bool saved = save(target, "new\n", reason);
    EXPECT_EQ(saved, !r.refused) << reason;
    // The mode must be the same after a refusal and after a save. The chmod that follows lets an
    // ordinary user read back the 0200 file.
    EXPECT_EQ(mode_of(target), r.mode);
    ::chmod(target.c_str(), 0600);
    if (r.refused) {
      EXPECT_EQ(read_text(target), "old contents\n");
      EXPECT_EQ(reason, "Permission denied (the file is read-only)");
    } else {
      EXPECT_EQ(read_text(target), "new\n");
    }
  }
  EXPECT_EQ(entries(), std::size(rows)) << "no temporary file is left";
  // The rest needs the superuser, who alone can turn a child process into another user.
  if (!root) return;

  // A user whose folder lets him rename over a file he may not write (one of
  // the superuser's, 644) must not replace it: run as nobody.
  fs::permissions(dir_, fs::perms::all);
  // mkdtemp makes the folder with mode 0700. Opened to everyone and without a sticky bit, it lets
  // nobody rename over this file, so the refusal has to come from the file's own permissions.
  const fs::path theirs = dir_ / "theirs.eos";
  write_old(theirs);
  ::chmod(theirs.c_str(), 0644);
  // Giving up the superuser's identity can't be undone within a process, so it happens in a child
  // and the test itself stays root for the checks and the clean-up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code and leaves by _exit, so it runs neither the rest of
  // the test program nor its exit handlers. Setuid leaves the group unchanged, but 0644 gives the
  // group no write access either.
  if (child == 0) {
    if (::setuid(nobody_uid()) != 0) ::_exit(2);
    std::string why;
    const bool saved = save(theirs, "new\n", why);
    ::_exit(saved ? 1 : why == "Permission denied (the file is read-only)" ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced; 3: another reason; 2: could not become nobody";
  EXPECT_EQ(read_text(theirs), "old contents\n");
}

// A file made by the superuser belongs to the superuser, so putting a new file in the old one's
// place would change the owner unless it is handed over.
TEST_F(ReplaceFileTest, AFileOfAnotherOwnerKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  const fs::path target = dir_ / "users.eos";
  write_old(target);
  ASSERT_EQ(::chown(target.c_str(), nobody_uid(), nobody_uid()), 0) << std::strerror(errno);
  std::string reason;
  ASSERT_TRUE(save(target, "new\n", reason)) << reason;
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody_uid());
  EXPECT_EQ(read_text(target), "new\n");
}

TEST_F(ReplaceFileTest, AStaleTemporaryFileIsRemovedByTheNextSave) {
  // What a save killed half way leaves, and what someone may plant under the
  // same name: gone after the next save, and nothing followed.
  const fs::path target = dir_ / "settings";
  const fs::path victim = dir_ / "victim";
  const std::string temp = kit::os::temp_path_for(target.string());
  // The temporary name is fixed by the target's name and lies in the same folder. That lets a
  // later save find what an earlier one left, and keeps the final rename within one file system.
  EXPECT_EQ(temp, (dir_ / ".settings.saving").string());
  struct row {
    const char* name;
    std::function<void()> plant;
  };
  const row rows[] = {
      {"half-written file", [&] { std::ofstream(temp, std::ios::binary) << "half a sett"; }},
      {"unreadable file",
       [&] {
         // Mode 0 stops an ordinary user from opening the file, but removing it depends on the
         // folder's permissions, so the save can still clear it away.
         std::ofstream(temp, std::ios::binary) << "x";
         ::chmod(temp.c_str(), 0);
       }},
      {"symbolic link to another file", [&] { fs::create_symlink(victim, temp); }},
      {"dangling symbolic link", [&] { fs::create_symlink(dir_ / "nothing", temp); }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Both files are reset for each row, so that new text from the row before can't pass for this
    // row's result.
    write_old(target);
    write_old(victim);
    r.plant();
    std::string reason;
    ASSERT_TRUE(save(target, "new\n", reason)) << reason;
    EXPECT_EQ(read_text(target), "new\n");
    EXPECT_EQ(read_text(victim), "old contents\n");
    // symlink_status looks at the link itself. A plain exists() follows it and would report a
    // dangling link that is still there as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(dir_ / "nothing"));
  }
  EXPECT_EQ(entries(), 2u);
}

TEST_F(ReplaceFileTest, ATemporaryFileOfASaveUnderWayIsLeftToIt) {
  // Another program saving the same file holds its temporary file locked:
  // the second save waits for it instead of taking it for a stale one.
  const fs::path target = dir_ / "settings";
  write_old(target);
  const std::string temp = kit::os::temp_path_for(target.string());
  // The test plays the other program: it makes the temporary file itself and locks it before the
  // second save starts.
  const int other = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::write(other, "other", 5), 5);
  // A flock lock belongs to the open file, not to the process, so it also holds off a thread of
  // this same process that opens the file anew.
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  bool saved = false;
  std::string reason;
  std::thread second([&] { saved = save(target, "second\n", reason); });
  // Gives the second save time to reach the lock. If the thread is slow the two checks below still
  // pass, they just prove less.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(read_text(temp), "other") << "the running save's file was taken";
  EXPECT_EQ(read_text(target), "old contents\n");
  // The other save ends: its file takes the target's place.
  ASSERT_EQ(::rename(temp.c_str(), target.c_str()), 0);
  ::close(other);
  // The thread writes saved and reason, so they may be read only after the join. By then the
  // locked file has become the target, and the second save must still put its own contents there
  // last.
  second.join();
  EXPECT_TRUE(saved) << reason;
  EXPECT_EQ(read_text(target), "second\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AVeryLongNameGetsATemporaryNameTheSystemTakes) {
  const fs::path target = dir_ / std::string(255, 'n');
  const std::string temp = kit::os::temp_path_for(target.string());
  // 255 bytes is the longest file name Linux file systems commonly take. The dot and ".saving"
  // would add 8 and make 263, so a long name has to be shortened.
  EXPECT_LE(fs::path(temp).filename().string().size(), 255u);
  EXPECT_EQ(kit::os::temp_path_for((dir_ / std::string(255, 'm')).string()).size(), temp.size());
  // Two long names must not end up with one temporary name, or saves of different files would get
  // in each other's way.
  EXPECT_NE(kit::os::temp_path_for((dir_ / std::string(255, 'm')).string()), temp);
  std::string reason;
  ASSERT_TRUE(save(target, "new\n", reason)) << reason;
  EXPECT_EQ(read_text(target), "new\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, WhatIsNoPlainFileIsNotReplaced) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string reason;
  // Opening a pipe for writing normally blocks until a reader comes, and there is none here: the
  // save must refuse by the file's type and not by trying to write.
  EXPECT_FALSE(save(fifo, "new\n", reason));
  EXPECT_EQ(reason, "it is not a plain file");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(entries(), 1u);
}

// A file system of its own, small enough to fill: mounted where the test
// may (as the superuser, as in CI).
class FullFileSystemTest : public ReplaceFileTest {
 protected:
  void SetUp() override {
    ReplaceFileTest::SetUp();
    mount_ = dir_ / "small";
    fs::create_directories(mount_);
    // Without the right to mount, the reason is kept for the test to skip with, and mounted_ stays
    // false so that TearDown unmounts nothing.
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      skip_ = std::string("no small file system could be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  void TearDown() override {
    // Has to come before the base class removes the folder, since a mount point in use can't be
    // removed.
    if (mounted_) ::umount(mount_.c_str());
    ReplaceFileTest::TearDown();
  }
  // Fills the file system to its last byte.
  void fill() {
    std::ofstream out(mount_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Flushing after each block makes a full file system show at once as a failed stream, which
    // ends the loop. At most 16 blocks of 4096 bytes fit into 64k.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
    }
  }
  fs::path mount_;
  bool mounted_ = false;
  std::string skip_;
};

TEST_F(FullFileSystemTest, AFullFileSystemKeepsTheOldFileAndSaysWhy) {
  if (!mounted_) GTEST_SKIP() << skip_;
  const fs::path target = mount_ / "table.cal";
  // Written before the filler, while there is still room for it.
  write_old(target);
  fill();
  std::string reason;
  // 100000 bytes are more than the whole 64k, so this save couldn't fit even without the filler.
  EXPECT_FALSE(save(target, std::string(100000, 'n'), reason));
  EXPECT_EQ(reason, "No space left on device");
  EXPECT_EQ(read_text(target), "old contents\n");
  EXPECT_FALSE(fs::exists(kit::os::temp_path_for(target.string())));
  // With room again the same save goes through.
  fs::remove(mount_ / "filler");
  // The 1000 bytes fit once the filler is gone, which also shows that the failed save left nothing
  // behind that blocks the next one.
  EXPECT_TRUE(save(target, std::string(1000, 'n'), reason)) << reason;
}

}  // namespace
