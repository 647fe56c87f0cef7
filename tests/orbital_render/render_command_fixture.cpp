// The private folder, and the command through the shell.
#include "render_command_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory order is unspecified; sorting lets two listings be compared.
  std::sort(names.begin(), names.end());
  return names;
}

void RenderCommandTest::SetUp() {
  // The process id and test name keep runs side by side out of each other's folder.
  folder_ = fs::temp_directory_path() /
            ("orbital-render-test-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(folder_);
}

void RenderCommandTest::TearDown() { fs::remove_all(folder_); }

std::string RenderCommandTest::Command(const std::string& arguments, const std::string& folder,
                                       const std::string& launcher) const {
  // Relative paths in the arguments resolve against folder, and a failed cd stops the command. The
  // arguments reach the shell as they are, so callers quote their own paths.
  return "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
         launcher + " '" + std::string(ORBITAL_RENDER_PATH) + "' " + arguments;
}

int RenderCommandTest::Run(const std::string& arguments, const std::string& folder,
                           const std::string& launcher) {
  const fs::path errors = folder_ / "stderr.txt";
  const int status =
      std::system((Command(arguments, folder, launcher) + " 2>'" + errors.string() + "'").c_str());
  stderr_ = ContentsOf(errors);
  // Removed before returning, so that tests listing folder_ see only what the command left.
  fs::remove(errors);
  // An exit with 2 returns 2; a shell that did not exit normally, such as one ended by a signal,
  // gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
