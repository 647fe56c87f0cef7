// The orbital-sample command as a user runs it: its files, its errors and exit codes, the
// outputs it must not replace, and that it never leaves a partial file behind (and
// removes those that killed runs left).
#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "orbital_sampler.h"
#include "random_source.h"
#include "fitting_scale.h"
#include "sampled_point_file.h"
#include "state_expression.h"

// Runs the orbital-sample binary as a child process and judges it by its exit code, its two
// streams and the files it leaves. Start sends the streams to hidden files in a ScratchFolder;
// Finish waits for the child, reads those files and unlinks them, so that a later listing shows
// only what the test and the command put there. Other tests compare the output with the sampler
// library called in this process, with fixed bytes or with the shipped media files. Each Start
// needs one Finish on the same folder while that folder still exists.
extern char** environ;

namespace orbital {
namespace {

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened reads as an
// empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces earlier contents. The temporary stream is closed at the end of the statement, so a
// child started next sees the whole text.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A private, empty folder for one test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = ::testing::TempDir() + "orbital_sample_XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    for (const std::string& name : Entries()) {
      const std::string entry = path + "/" + name;
      if (unlink(entry.c_str()) != 0) rmdir(entry.c_str());  // a test's folders are empty
    }
    rmdir(path.c_str());
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    if (DIR* folder = opendir(path.c_str())) {
      while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(folder);
    }
    return names;
  }

  std::string path;
};

struct RunResult {
  int exitCode;  // -1 when killed by a signal
  std::string out;
  std::string err;
};

// Starts the command with its error stream going to a file in `scratch`, and its output
// too unless another file is named.
pid_t Start(const std::vector<std::string>& arguments, const ScratchFolder& scratch,
            const std::string& outputStream = "") {
  std::vector<std::string> all = {ORBITAL_SAMPLE_COMMAND};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // posix_spawn wants writable char pointers ending in a null one. They point into the strings of
  // `all`, which must therefore stay unchanged until the spawn is done.
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outPath = outputStream.empty() ? scratch / ".stdout" : outputStream;
  const std::string errPath = scratch / ".stderr";
  // These opens happen in the child, so the test itself holds no descriptor to the files. O_TRUNC
  // clears whatever an earlier run left under the same name.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = -1;
  // posix_spawn returns its error number instead of setting errno. The check is an EXPECT because
  // GoogleTest's ASSERT macros work only in functions that return void.
  EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Blocks until the child ends, and only then reads the streams, so they are complete. When the
// output went to another file there is no .stdout here: `out` is then empty and its unlink does
// nothing.
RunResult Finish(pid_t child, const ScratchFolder& scratch) {
  int status = 0;
  waitpid(child, &status, 0);
  RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(scratch / ".stdout"),
                   ReadFile(scratch / ".stderr")};
  unlink((scratch / ".stdout").c_str());
  unlink((scratch / ".stderr").c_str());
  return result;
}

RunResult RunCommand(const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  return Finish(Start(arguments, scratch), scratch);
}

// While it exists, files this process and the commands it starts write stop at `bytes`
// (a write past it fails with EFBIG rather than ending the writer with SIGXFSZ).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous);
    const rlimit limit{bytes, previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    previousAction = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousAction);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous{};
  sighandler_t previousAction = SIG_DFL;
};

struct ErrorCase {
  std::vector<std::string> arguments;
  int exitCode;
  std::string message;
};

TEST(Command, RejectsBadArgumentsClearlyWithoutTouchingTheOutputFile) {
  const ErrorCase cases[] = {
      {{"--n", "3", "--l", "3"}, 2, "l must be less than n (n=3, l=3, m=0)"},
      {{"--n", "3", "--l", "2", "--m", "-3"}, 2, "|m| must not exceed l"},
      {{"--n", "17"}, 2, "n must be at most 16"},
      {{"--n", "0"}, 2, "n must be at least 1"},
      {{"--n", "two"}, 2, "needs an integer, not 'two'"},
      {{"--l", "1"}, 2, "--l and --m need --n"},
      {{}, 2, "no orbital given"},
      {{"2p_q"}, 2, "unknown orbital '2p_q'"},
      {{"2s", "3s"}, 2, "more than one orbital"},
      {{"2s", "--n", "2"}, 2, "not both"},
      {{"2s", "--count", "0"}, 2,
       "the count must be a whole number of points such as 100000 or 1e6, at least 1, not '0'"},
      {{"2s", "--count", "-5"}, 2, "not '-5'"},
      {{"2s", "--count", "1.5"}, 2, "such as 100000 or 1e6, at least 1, not '1.5'"},
      {{"2s", "--count", "1e-3"}, 2, "not '1e-3'"},
      {{"2s", "--count", "2.05e1"}, 2, "not '2.05e1'"},
      {{"2s", "--count", "1e20"}, 2, "not '1e20'"},
      {{"2s", "--count", "inf"}, 2, "not 'inf'"},
      {{"2s", "--count", "1e"}, 2, "not '1e'"},
      {{"2s", "--count", "99999999999999999999999"}, 2, "the count"},
      // tens of petabytes, which no file system here holds
      {{"2s", "--count", "1e15"}, 1, " PB and its file system has "},
      {{"2s", "--count"}, 2, "option --count needs a value"},
      {{"2s", "--seed", "-1"}, 2, "the seed must be a whole number"},
      {{"2s", "--scale", "0"}, 2, "the scale must be a positive number"},
      {{"2s", "--scale", "-2"}, 2, "the scale"},
      {{"2s", "--scale", "nan"}, 2, "the scale"},
      {{"2s", "--scale", "inf"}, 2, "the scale"},
      {{"2s", "--bogus"}, 2, "unknown option '--bogus'"},
      {{"2s", "--axes", "y-up"}, 2, "the axes must be 'z-up' or 'physics', not 'y-up'"},
      {{"2s", "--axes"}, 2, "option --axes needs a value"},
      {{"2s + 2p_q"}, 2, "unknown orbital '2p_q'"},
      {{"2s", "+", "2p_x"}, 2, "quote a sum as one argument"},
      {{"1.2.3*2s"}, 2, "malformed coefficient '1.2.3'"},
      {{"2s 3s"}, 2, "expected + or - before '3s'"},
      {{"2s - 2s"}, 2, "all coefficients are zero"},
      {{"2s + (17,0,0)"}, 2, "n must be at most 16"},
      {{"10s", "--scale", "1e37"}, 1, "does not fit a 32-bit float at --scale 1e+37"},
      {{"10s + sp3", "--scale", "1e37"}, 1, "does not fit a 32-bit float"},
      {{"2s", "--time"}, 2, "option --time needs a value"},
      {{"2s", "--time", "8 fs"}, 2, "the time must be a number of atomic units or a number with"},
      {{"2s", "--time", "3s"}, 2, "not '3s'"},
      {{"2s", "--time", "nan"}, 2, "the time must be"},
      {{"(0.6+0.8)*2s"}, 2, "malformed coefficient '(0.6+0.8)'"},
      {{"[2,2,0]"}, 2, "l must be less than n"}};
  // Should a count that does not fit be written all the same, its file stops at 64 MB
  // (and fails the case) instead of filling the disk.
  const FileSizeLimit limit(64 << 20);
  for (const ErrorCase& c : cases) {
    ScratchFolder scratch;
    const std::string output = scratch / "points.dat";
    WriteFile(output, "earlier contents\n");
    std::vector<std::string> arguments = {"-o", output};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = RunCommand(arguments, scratch);
    std::string shown;
    for (const std::string& a : arguments) shown += a + " ";
    EXPECT_EQ(result.exitCode, c.exitCode) << shown;
    EXPECT_NE(result.err.find("orbital-sample: "), std::string::npos) << shown;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << "\n" << result.err;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_EQ(ReadFile(output), "earlier contents\n") << shown;
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"points.dat"}) << shown;
  }
}

TEST(Command, ReportsOutputFilesItCannotWriteAndLeavesNothing) {
  ScratchFolder scratch;
  mkdir((scratch / "folder").c_str(), 0755);
  for (const std::string& path : {scratch / "missing/points.dat", scratch / "folder"}) {
    const RunResult result = RunCommand({"2s", "-o", path}, scratch);
    EXPECT_EQ(result.exitCode, 1) << path;
    EXPECT_NE(result.err.find("orbital-sample: cannot write " + path + ": "), std::string::npos)
        << result.err;
  }
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"folder"});

  // A path through a regular file, which no user, root included, can write.
  const std::string file = scratch / "file.dat";
  WriteFile(file, "keep\n");
  const std::string throughFile = file + "/points.dat";
  const RunResult result = RunCommand({"2s", "-o", throughFile}, scratch);
  EXPECT_EQ(result.exitCode, 1);
  // "Not a directory" is the system's text for ENOTDIR, so this also checks that the reason for
  // the failure reaches the user.
  EXPECT_NE(result.err.find("orbital-sample: cannot write " + throughFile + ": Not a directory"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(ReadFile(file), "keep\n");
  EXPECT_THAT(scratch.Entries(), testing::UnorderedElementsAre("file.dat", "folder"));
}

TEST(Command, ReportsAStandardOutputThatCannotBeWritten) {
  // /dev/full opens normally and then fails writes with ENOSPC. With buffered output the error may
  // appear only at the final flush, so a command that ignored the flush's result would wrongly
  // exit with 0.
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "no /dev/full to write to";
  ScratchFolder scratch;
  const RunResult result = Finish(Start({"2s"}, scratch, "/dev/full"), scratch);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("orbital-sample: cannot write standard output: "), std::string::npos)
      << result.err;
}

TEST(Command, LeavesNoFileWhenStoppedHalfway) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    ScratchFolder scratch;
    // 700 MB, busy for seconds and sure to fit where the test writes.
    const pid_t child = Start({"16s", "--count", "2e7", "-o", scratch / "points.dat"}, scratch);
    // Wait until the temporary file has been created, then stop the command.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (scratch.Entries().size() < 3 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (scratch.Entries().size() != 3u) {
      kill(child, SIGKILL);  // its points would keep it busy long after the test
      Finish(child, scratch);
      FAIL() << "no temporary file appeared";
    }
    kill(child, signalNumber);
    const RunResult result = Finish(child, scratch);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_TRUE(scratch.Entries().empty()) << scratch.Entries().front();
  }
}

std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A count may be written as 2e5; from 200000 points on, the size is said before the work
// starts, and said truly.
TEST(Command, SaysWhatALargeCountWillWriteAndTakesScientificNotation) {
  ScratchFolder scratch;
  const std::string output = scratch / "points.dat";
  const RunResult large = RunCommand({"3d_z2", "--count", "2e5", "-o", output}, scratch);
  ASSERT_EQ(large.exitCode, 0) << large.err;
  const std::string written = ReadFile(output);
  EXPECT_EQ(CountLines(written), 200000u);
  const std::string said = "orbital-sample: 200000 points, about ";
  const std::size_t at = large.err.find(said);
  ASSERT_NE(at, std::string::npos) << large.err;
  const double megabytes = std::strtod(large.err.c_str() + at + said.size(), nullptr);
  EXPECT_EQ(large.err.substr(large.err.find(' ', at + said.size()), 4), " MB\n") << large.err;
  EXPECT_NEAR(megabytes, static_cast<double>(written.size()) / 1e6, 0.5) << large.err;

  const RunResult small = RunCommand({"3d_z2", "--count", "2.5e3", "--scale", "1"}, scratch);
  ASSERT_EQ(small.exitCode, 0) << small.err;
  EXPECT_EQ(CountLines(small.out), 2500u);
  EXPECT_EQ(small.err, "");
}

// A FIFO or a device cannot be replaced, so it is written as it is; a symlink stays, and
// the file it names is replaced.
TEST(Command, WritesADeviceOrFifoInPlaceAndReplacesWhatASymlinkNames) {
  ScratchFolder scratch;
  const std::string fifo = scratch / "points.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 1 << 20), 0);  // room for every point
  ASSERT_EQ(RunCommand({"2s", "--scale", "1", "-o", fifo}, scratch).exitCode, 0);
  std::string piped(1 << 20, '\0');
  piped.resize(static_cast<std::size_t>(std::max<ssize_t>(read(reader, piped.data(), piped.size()), 0)));
  close(reader);
  EXPECT_EQ(CountLines(piped), 10000u);
  struct stat status;
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  // A second name of the null device, where root may make one (a test must never risk
  // /dev/null itself).
  const std::string device = scratch / "null";
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    const RunResult result = RunCommand({"2s", "--scale", "1", "-o", device}, scratch);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    unlink(device.c_str());
  }

  WriteFile(scratch / "target.dat", "earlier contents\n");
  ASSERT_EQ(symlink("target.dat", (scratch / "link.dat").c_str()), 0);
  ASSERT_EQ(RunCommand({"2s", "--scale", "1", "-o", scratch / "link.dat"}, scratch).exitCode, 0);
  ASSERT_EQ(lstat((scratch / "link.dat").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(CountLines(ReadFile(scratch / "target.dat")), 10000u);
}

// Sets a file's times an hour back, as a killed run's leftover would be.
void MakeOld(const std::string& path) {
  const timespec anHourAgo{time(nullptr) - 3600, 0};
  const timespec times[2] = {anHourAgo, anHourAgo};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A killed run's temporary file (the target's name, a dot, six letters or digits) is
// removed the next time the target is written; nothing else is, and no temporary file a
// live run may be writing: a recent one, or one whose writer holds its lock.
TEST(Command, RemovesTheTemporaryFilesOfKilledRunsAndNothingElse) {
  ScratchFolder scratch;
  const std::vector<std::string> leftOver = {"points.dat.Ab3xYz", "points.dat.000000"};
  const std::vector<std::string> kept = {
      "points.dat.Ab3xY", "points.dat.Ab3xYz0", "other.dat.Ab3xYz", "points.datXAb3xYz",
      "points.dat.Ab-xYz"};
  for (const std::string& name : leftOver) WriteFile(scratch / name, "");
  for (const std::string& name : kept) WriteFile(scratch / name, "");
  for (const std::string& name : leftOver) MakeOld(scratch / name);
  for (const std::string& name : kept) MakeOld(scratch / name);
  const std::string recent = scratch / "points.dat.R3cent";
  WriteFile(recent, "");
  const std::string locked = scratch / "points.dat.L0cked";
  WriteFile(locked, "");
  MakeOld(locked);
  const int lock = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  ASSERT_EQ(symlink("points.dat.Ab3xYz", (scratch / "points.dat.L1nked").c_str()), 0);
  MakeOld(scratch / "points.dat.L1nked");
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"points.dat", "points.dat.R3cent", "points.dat.L0cked",
                                   "points.dat.L1nked"});
  if (geteuid() == 0) {  // root writes among other users' files too
    const std::string others = scratch / "points.dat.0thers";
    WriteFile(others, "");
    ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    MakeOld(others);
    expected.push_back("points.dat.0thers");
  }

  const RunResult result = RunCommand({"2s", "--scale", "1", "-o", scratch / "points.dat"}, scratch);
  close(lock);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(scratch.Entries(), testing::UnorderedElementsAreArray(expected));
}

TEST(Command, WritesTheViewersTenThousandPointsReadableByTheLoader) {
  ScratchFolder scratch;
  const std::string output = scratch / "orbital_3d_z2.dat";
  const RunResult result =
      RunCommand({"3d_z2", "--seed", "8", "--scale", "0.25", "-o", output}, scratch);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");

  // The loader's extraction gives back the sampler's points, rounded to float, physics z
  // as the viewer's y.
  const OrbitalSampler sampler({3, 2, 0});
  RandomSource random(8);
  std::ifstream file;
  file.imbue(std::locale::classic());
  file.open(output);
  for (int i = 0; i < 10000; ++i) {
    float x, y, z;
    int sign;
    file >> x >> y >> z >> sign;
    ASSERT_TRUE(file) << "point " << i;
    const OrbitalPoint expected = sampler.Sample(random);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(x),
              std::bit_cast<std::uint32_t>(static_cast<float>(expected.x * 0.25)))
        << i;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(y),
              std::bit_cast<std::uint32_t>(static_cast<float>(expected.z * 0.25)))
        << i;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(z),
              std::bit_cast<std::uint32_t>(static_cast<float>(expected.y * 0.25)))
        << i;
    ASSERT_EQ(sign, expected.sign) << i;
  }
  std::string rest;
  EXPECT_FALSE(file >> rest) << "more than 10000 points";

  // A normal file, as if made with open(2).
  struct stat info;
  ASSERT_EQ(stat(output.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(Command, SameSeedGivesTheSameBytesOnStandardOutputAndInFiles) {
  ScratchFolder scratch;
  const std::vector<std::string> arguments = {"--n", "5",       "--l",  "3",      "--m",
                                              "-2",  "--count", "3000", "--seed", "99"};
  const RunResult first = RunCommand(arguments, scratch);
  const RunResult second = RunCommand(arguments, scratch);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  std::vector<std::string> toFile = arguments;
  toFile.insert(toFile.end(), {"-o", scratch / "points.dat"});
  ASSERT_EQ(RunCommand(toFile, scratch).exitCode, 0);
  EXPECT_EQ(ReadFile(scratch / "points.dat"), first.out);
  std::vector<std::string> otherSeed = arguments;
  // This works because the seed's value is the last argument; keep it last when adding options.
  otherSeed.back() = "100";
  EXPECT_NE(RunCommand(otherSeed, scratch).out, first.out);
}

// Texts draw z up: the file's axis of largest spread is the viewer's up (y) for 2p_z and
// 3d_z2, and stays x for 2p_x; the physics frame keeps z as the file's z.
TEST(Command, StandsZUpInTheViewersFrame) {
  const struct {
    const char* state;
    std::vector<std::string> axes;
    int widestAxis;  // 0, 1, 2: the file's x, y, z
  } cases[] = {{"2p_z", {}, 1}, {"3d_z2", {}, 1}, {"2p_x", {}, 0},
               {"2p_z", {"--axes", "physics"}, 2}, {"3d_z2", {"--axes", "physics"}, 2}};
  ScratchFolder scratch;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {c.state, "--count", "4000", "--scale", "1"};
    arguments.insert(arguments.end(), c.axes.begin(), c.axes.end());
    const RunResult result = RunCommand(arguments, scratch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream points(result.out);
    double spread[3] = {0, 0, 0}, value[3];
    int sign;
    while (points >> value[0] >> value[1] >> value[2] >> sign)
      for (int axis = 0; axis < 3; ++axis) spread[axis] += value[axis] * value[axis];
    const int widest = static_cast<int>(std::max_element(spread, spread + 3) - spread);
    EXPECT_EQ(widest, c.widestAxis) << c.state << " " << ::testing::PrintToString(c.axes);
  }
}

// Without --scale the cloud is sized to the viewer's start view, and the scale chosen is
// said, so that giving it again makes the same file.
TEST(Command, ChoosesAndSaysTheScaleThatFitsTheView) {
  ScratchFolder scratch;
  const RunResult fitted = RunCommand({"4f_z3", "--count", "50"}, scratch);
  ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
  EXPECT_EQ(fitted.err, "orbital-sample: --scale 0.0784 (fits the viewer's start view)\n");
  const RunResult given = RunCommand({"4f_z3", "--count", "50", "--scale", "0.0784"}, scratch);
  EXPECT_EQ(given.err, "");
  EXPECT_EQ(given.out, fitted.out);
}

// The scale fits the state at the time asked for: half a beat on, 3s + 4s is 3s - 4s up to
// a phase, whose radial cross term has the other sign.
TEST(Command, ChoosesTheScaleOfTheStateAtItsTime) {
  ScratchFolder scratch;
  const auto said = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--count", "1"});
    const RunResult result = RunCommand(arguments, scratch);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.err;
  };
  const std::string halfBeat = "129.25409774769434";  // pi / (1/18 - 1/32)
  const std::string atHalfBeat = said({"3s + 4s", "--time", halfBeat});
  EXPECT_EQ(atHalfBeat, said({"3s - 4s"}));
  EXPECT_NE(atHalfBeat, said({"3s + 4s"}));
}

TEST(Command, GivesTheseExactBytesOnEveryMachine) {
  // Fixed output of the portable generator and arithmetic, for one orbital and for a sum
  // (whose rejection step decides with portable arithmetic too): a change here changes
  // the shipped files. The physics frame's bytes are those of the tool before z stood up.
  const struct {
    const char* state;
    const char* time;  // "" for none
    const char* axes;
    const char* points;
  } cases[] = {{"2p_x", "", "physics",
                "-2.8061569 0.083368376 -0.89714646 -1\n"
                "4.8195443 0.805253 3.2480822 1\n"
                "1.6156175 -0.78132814 -1.0582012 1\n"},
               {"2p_x", "", "z-up",
                "-2.8061569 -0.89714646 0.083368376 -1\n"
                "4.8195443 3.2480822 0.805253 1\n"
                "1.6156175 -1.0582012 -0.78132814 1\n"},
               {"sp3 - 0.3*3d_xy", "", "physics",
                "0.13025 1.7228082 -0.34120566 1\n"
                "1.5698069 0.96297956 -0.07469094 1\n"
                "-2.0083005 -4.9563327 -1.183023 -1\n"},
               // A state in time, and complex coefficients: the phases, the pick of the real
               // or imaginary part and the sign of Re psi are portable too.
               {"1s + 2p_z", "8", "physics",
                "0.08905204 0.09157864 -1.1482764 -1\n"
                "-0.013972469 0.33181223 0.040739786 -1\n"
                "-0.0649131 0.32820967 0.11891597 -1\n"},
               {"(0.6+0.8i)*[3,2,1] - i*2p_z", "0.2fs", "physics",
                "-2.7860236 -0.87783784 -6.548466 -1\n"
                "-0.25809652 0.9345235 -1.0283761 -1\n"
                "-1.1679465 -0.14949794 2.037246 1\n"}};
  ScratchFolder scratch;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {c.state, "--count", "3",    "--seed", "7",
                                          "--scale", "0.5",   "--axes", c.axes};
    if (*c.time) arguments.insert(arguments.end(), {"--time", c.time});
    const RunResult result = RunCommand(arguments, scratch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.points) << c.state << " " << c.axes;
  }
}

TEST(Command, NamesTheSameStateInEveryWayAndASignFlipsOnlyTheSigns) {
  ScratchFolder scratch;
  const std::vector<std::string> options = {"--count", "500", "--seed", "3"};
  // Appends the same count and seed to every spelling, so any difference in the output comes from
  // the state alone.
  const auto run = [&](std::vector<std::string> state) {
    state.insert(state.end(), options.begin(), options.end());
    const RunResult result = RunCommand(state, scratch);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  };
  const std::string named = run({"3d_xy"});
  EXPECT_EQ(run({"(3,2,-2)"}), named);
  EXPECT_EQ(run({"--n", "3", "--l", "2", "--m", "-2"}), named);
  // A positive factor on a lone term changes neither where the points fall nor their signs, and
  // the blanks must not matter.
  EXPECT_EQ(run({" 2.5 * 3d_xy"}), named);
  // Negated, every point stays and only its sign changes.
  std::string flipped = run({"-3d_xy"});
  std::string expected;
  std::istringstream lines(named);
  for (std::string line; std::getline(lines, line);) {
    // The sign is what follows the last blank. A line ending in "0.5 -1" becomes "0.5 1", with the
    // coordinates copied as text; a sign of 0 stays 0.
    const std::size_t blank = line.rfind(' ');
    const std::string sign = line.substr(blank + 1);
    expected += line.substr(0, blank + 1) + (sign == "1" ? "-1" : sign == "-1" ? "1" : "0") + "\n";
  }
  EXPECT_EQ(flipped, expected);
}

// One state written in its several forms is sampled alike, and --time 0 is no --time.
TEST(Command, ComplexFormsOfOneStateGiveOneFileAndTimeZeroIsNoTime) {
  ScratchFolder scratch;
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--count", "500", "--seed", "11"});
    const RunResult result = RunCommand(arguments, scratch);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  };
  const std::string eigenstate = run({"[2,1,1]"});
  EXPECT_TRUE(run({"2p_x + i*2p_y"}) == eigenstate);
  EXPECT_TRUE(run({"(0.5+0i)*2p_x + 0.5i*2p_y"}) == eigenstate);
  EXPECT_TRUE(run({"[2,1,1]", "--time", "0"}) == eigenstate);
  for (const char* state : {"3d_xy", "sp3 - 0.3*3d_xy", "1s + 2p_z"})
    EXPECT_TRUE(run({state, "--time", "0fs"}) == run({state})) << state;
  // Two energies move the cloud; a lone orbital only turns its phase, here not yet past a
  // quarter turn (2/18 rad), so its file stays.
  EXPECT_TRUE(run({"1s + 2p_z", "--time", "2"}) != run({"1s + 2p_z"}));
  EXPECT_TRUE(run({"3d_xy", "--time", "2"}) == run({"3d_xy"}));
  EXPECT_TRUE(run({"1s + 2p_z", "--time", "8au"}) == run({"1s + 2p_z", "--time", "8"}));
}

// i*2p_z at time 0 has no real part: every sign is 0, which the command says.
TEST(Command, SaysWhenTheRealPartVanishesEverywhere) {
  ScratchFolder scratch;
  const RunResult imaginary = RunCommand({"i*2p_z", "--count", "50"}, scratch);
  ASSERT_EQ(imaginary.exitCode, 0) << imaginary.err;
  EXPECT_NE(imaginary.err.find("the real part of this state is zero everywhere"), std::string::npos)
      << imaginary.err;
  std::istringstream lines(imaginary.out);
  int points = 0;
  for (std::string line; std::getline(lines, line); ++points)
    EXPECT_EQ(line.substr(line.rfind(' ')), " 0") << line;
  EXPECT_EQ(points, 50);
  const RunResult later = RunCommand({"i*2p_z", "--count", "50", "--time", "1"}, scratch);
  EXPECT_EQ(later.err.find("real part"), std::string::npos) << later.err;
  EXPECT_NE(later.out.find(" 1\n"), std::string::npos);
}

// What orbital-render relies on: the library call writes what the command writes.
TEST(Command, WritesTheSameBytesAsTheLibrarysPointFileCall) {
  ScratchFolder scratch;
  const RunResult command = RunCommand(
      {"0.5*3d_xy - (4,3,1) + 2s", "--count", "2000", "--seed", "12", "--scale", "0.22"}, scratch);
  ASSERT_EQ(command.exitCode, 0) << command.err;

  const ParsedStateExpression parsed = ParseStateExpression("0.5*3d_xy - (4,3,1) + 2s");
  ASSERT_EQ(parsed.error, "");
  std::FILE* memory = std::tmpfile();
  ASSERT_NE(memory, nullptr);
  // The count and seed repeat the command's options, and mediaScale takes the place of "--scale
  // 0.22". The bytes agree only while that constant is 0.22, so changing it means changing the
  // command line above.
  EXPECT_EQ(WritePointFile({parsed.terms, 2000, 12, mediaScale}, memory, "memory"), "");
  std::rewind(memory);
  std::string written;
  // fgetc returns an int so that EOF stays distinct from every byte value; storing it in a char
  // first would lose that.
  for (int c; (c = std::fgetc(memory)) != EOF;) written += static_cast<char>(c);
  std::fclose(memory);
  EXPECT_EQ(written, command.out);
}

// Runs a program with arguments and its output discarded; its exit code (-1 when killed
// by a signal).
int RunQuietly(const std::vector<std::string>& command) {
  std::vector<std::string> all = command;
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded. The error stream is inherited, so a program's complaints
  // still reach the test's log.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Command, ShippedPointFilesAreWhatMakeMediaGenerates) {
  ScratchFolder scratch;
  const std::string root = ORBITAL_SOURCE_DIR;
  ASSERT_EQ(
      RunQuietly({root + "/tools/orbital-sample/make-media", ORBITAL_SAMPLE_COMMAND, scratch.path}),
      0);
  const std::vector<std::string> generated = scratch.Entries();
  // The count comes first because the loop below visits only the files that were generated; a
  // script that wrote nothing would otherwise pass.
  ASSERT_EQ(generated.size(), 10u);
  for (const std::string& name : generated) {
    EXPECT_EQ(ReadFile(scratch / name), ReadFile(root + "/media/" + name)) << name;
  }
  std::ifstream viewerDefault(root + "/media/orbital_2s.dat");
  int points = 0;
  // The loop's condition reads the coordinates and the body reads the sign, so reading ends at the
  // first incomplete triple. A line without its sign leaves `sign` at 0, which fails the check.
  for (float x, y, z; viewerDefault >> x >> y >> z;) {
    int sign = 0;
    viewerDefault >> sign;
    EXPECT_TRUE(sign == 1 || sign == -1);
    ++points;
  }
  EXPECT_EQ(points, 10000);
}

TEST(Command, HelpGivesEachHybridsExpansionAndLobe) {
  ScratchFolder scratch;
  const std::string help = RunCommand({"--help"}, scratch).out;
  for (const char* line :
       {"  sp    (-2s + 2p_z)/sqrt(2)            lobe toward +z\n",
        "  sp2   (-2s + sqrt(2) 2p_x)/sqrt(3)    lobe toward +x\n",
        "  sp3   (-2s + 2p_x + 2p_y + 2p_z)/2    lobe toward (1,1,1)/sqrt(3)\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

TEST(Command, HelpGoesToStandardOutput) {
  ScratchFolder scratch;
  const RunResult result = RunCommand({"--help"}, scratch);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("Usage: orbital-sample STATE [options]\n", 0), 0u);
  for (const char* option :
       {"--count", "--seed", "--scale", "-o FILE", "3d_x2-y2", "4f_y(3x2-y2)", "[COEF*]NAME",
        "(n,l,m)", "coefficients are added", "Condon-Shortley", "R_nl > 0 just outside",
        "--time T", "[n,l,m] = ((n,l,m) + i (n,l,-m))/sqrt(2)", "E_n = -1/(2 n^2)", "150as",
        "24.188843 as", "(0.6+0.8i)"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace orbital
