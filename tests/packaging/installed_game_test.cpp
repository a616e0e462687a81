// The game as a person installs it: `cmake --install` into a temporary prefix, the installed podem
// run under Xvfb from a moved prefix and another working folder, the desktop entry, AppStream
// metainfo and manual page checked by their own validators, and the Debian package built by CPack
// and read back with dpkg-deb.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// SetUpTestSuite deletes this folder with all it holds, so the macro must name a place used for
// nothing else.
const fs::path kTemp = PODEM_PACKAGING_TEMP;
const fs::path kPrefix = kTemp / "prefix";
// One id names the desktop entry and the metainfo file and is also the window's class, so a change
// here has to be made in all of them.
const std::string kAppId = "com.mossgate.podem3";
constexpr const char* kIconSizes[] = {"16x16", "22x22",   "24x24",   "32x32",  "48x48",
                                      "64x64", "128x128", "256x256", "512x512"};

// A status of -1 stands for a command that could not be started or did not exit by itself.
struct Outcome {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs the command through the shell and reads until the end of its output before pclose, so the
// child cannot block on a full pipe. The added redirection belongs to the last command of the
// line: in "gzip | groff" it is groff's messages that land in the output.
Outcome run(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, read);
  const int status = pclose(pipe);
  // WEXITSTATUS has a meaning only after a normal exit. Exit statuses run from 0 to 255, so -1
  // cannot be mistaken for one.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// One shell word holding `text` exactly.
std::string quoted(const std::string& text) {
  // Between single quotes the shell gives no character a meaning but the closing quote. Each quote
  // in the text therefore ends the word, adds an escaped quote and opens the word again: it's
  // becomes 'it'\''s'.
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}
std::string quoted(const fs::path& path) {
  return quoted(path.string());
}

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How many different colours the PNG holds; zero when it cannot be read.
size_t distinctColours(const fs::path& png) {
  // On failure cairo returns a surface in an error state and not a null pointer, so the status
  // decides whether to read it and the destroy below is right either way.
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  std::set<uint32_t> colours;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
      // The stride is in bytes and may be longer than the row's pixels, so each row is found by
      // stride and only width pixels are read from it.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      colours.insert(row, row + cairo_image_surface_get_width(image));
    }
  }
  cairo_surface_destroy(image);
  return colours.size();
}

// The launch keys and options `podem --help` lists: the first word of each indented line.
std::vector<std::string> helpKeys(const std::string& help) {
  std::vector<std::string> keys;
  std::istringstream lines(help);
  // The whole line must match: two spaces, a word, a space and the rest. "  --help shows this"
  // gives "--help". A line indented by three spaces fails, because the word cannot start with a
  // space, and so does a word with nothing after it.
  const std::regex entry("  (\\S+) .*");
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, entry)) keys.push_back(match[1]);
  }
  return keys;
}

// All tests share one installation in kPrefix, so a test that moves or hides part of it has to put
// it back before it ends.
class InstalledGameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Files left by an earlier run would hide one that the install no longer delivers, so the
    // folder is emptied first.
    fs::remove_all(kTemp);
    fs::create_directories(kTemp / "elsewhere");
    fs::create_directories(kTemp / "data");
    install = run("cmake --install " + quoted(fs::path(PODEM_BINARY_DIR)) + " --prefix " + quoted(kPrefix));
  }

  // The install is checked before each test, so a failed one shows its own output in place of a
  // trail of missing files.
  void SetUp() override { ASSERT_EQ(install.status, 0) << install.output; }

  // Runs a shell command line under its own Xvfb display, from the folder "elsewhere", with a
  // fresh data folder, no asset folder given and a silent audio driver (a test machine has no
  // sound card, and the game would say so).
  static Outcome runUnderX(const std::string& commandLine) {
    // The command line may already hold quoted words. Quoting it once more as a whole makes it a
    // single argument of sh -c, and the inner shell then sees those words unchanged. With -a,
    // xvfb-run looks for a free display number by itself.
    return run("cd " + quoted(kTemp / "elsewhere") +
               " && env -u PODEM_ASSET_DIR SDL_AUDIODRIVER=dummy PODEM_DATA_DIR=" + quoted(kTemp / "data") +
               " xvfb-run -a sh -c " + quoted(commandLine));
  }

  static fs::path installed(const std::string& relative) { return kPrefix / relative; }

  static Outcome install;
};

Outcome InstalledGameTest::install;

TEST_F(InstalledGameTest, MovedPrefixRunsFromAnotherFolderAndShowsAFrame) {
  const fs::path moved = kTemp / "moved";
  // Once the prefix has another name, a path fixed at install time leads nowhere.
  fs::rename(kPrefix, moved);
  const fs::path shot = kTemp / "elsewhere/shot.png";
  const Outcome game = runUnderX(quoted(moved / "bin/podem") + " --frames=3 --screenshot=" + quoted(shot));
  // The fonts hidden, the game names the folder it looked in: the moved prefix's, not the build tree's.
  const fs::path fonts = moved / "share/podem/assets/fonts";
  fs::rename(fonts, kTemp / "hidden-fonts");
  const Outcome withoutFonts = runUnderX(quoted(moved / "bin/podem") + " --frames=1");
  fs::rename(kTemp / "hidden-fonts", fonts);
  // Both renames are undone before the first check, fonts first and then the prefix, because the
  // fonts path lies inside the moved folder. The checks below use only recorded outcomes and the
  // screenshot, which is stored outside the prefix.
  fs::rename(moved, kPrefix);

  EXPECT_EQ(game.status, 0) << game.output;
  // The output is compared whole, so an additional warning, such as one about a font, fails the
  // test too.
  EXPECT_EQ(game.output, "podem: no audio output (SDL's dummy audio driver); continuing without sound\n");
  // An unreadable picture counts as 0 colours and a blank one as 1, so the limit of 100 asks for a
  // frame with something drawn in it.
  EXPECT_GT(distinctColours(shot), 100u);
  EXPECT_EQ(withoutFonts.status, 0) << withoutFonts.output;
  EXPECT_NE(withoutFonts.output.find("font Inter not found in " + fonts.string()), std::string::npos)
      << withoutFonts.output;
}

// Starts the game in the background, gives xdotool at most 60 seconds to find its window and has
// xprop print two of its properties. The icon data can be long, and its first 80 bytes are enough
// to tell whether it is set.
TEST_F(InstalledGameTest, WindowCarriesTheDesktopEntryClassAndTheIconWhenThereIsOne) {
  // The game runs until the window has been read, then closes on SIGTERM as on any quit request.
  const Outcome window = runUnderX(quoted(installed("bin/podem")) +
                                   " & game=$!; id=$(timeout 60 xdotool search --sync --classname " + kAppId +
                                   " | head -1); xprop -id \"$id\" WM_CLASS; xprop -id \"$id\" _NET_WM_ICON "
                                   "| head -c 80; echo; kill $game; wait $game");
  // The command line ends with "wait $game", so this is the game's own exit status. Dying from
  // SIGTERM would give 143, so 0 means that it closed in an orderly way.
  EXPECT_EQ(window.status, 0) << window.output;
  EXPECT_NE(window.output.find("WM_CLASS(STRING) = \"" + kAppId + "\", \"" + kAppId + "\""),
            std::string::npos)
      << window.output;
  // xprop prints the type and an equals sign only for a property that exists, so the bare name
  // would not be enough to search for.
  const bool iconShown = window.output.find("_NET_WM_ICON(CARDINAL) =") != std::string::npos;
  // This checks both directions: the icon has to be there when icons were generated and absent
  // when they were not.
  EXPECT_EQ(iconShown, PODEM_ICONS_GENERATED == 1) << window.output;
  const std::string entry = readText(installed("share/applications/" + kAppId + ".desktop"));
  EXPECT_NE(entry.find("\nStartupWMClass=" + kAppId + "\n"), std::string::npos) << entry;
}

TEST_F(InstalledGameTest, DesktopEntryAndMetainfoPassTheirValidators) {
  const Outcome entry =
      run("desktop-file-validate " + quoted(installed("share/applications/" + kAppId + ".desktop")));
  EXPECT_EQ(entry.status, 0) << entry.output;
  // The validator can print warnings and still exit with 0, so its output has to be empty as well.
  EXPECT_EQ(entry.output, "");
  const Outcome metainfo = run("appstreamcli validate --no-net " +
                               quoted(installed("share/metainfo/" + kAppId + ".metainfo.xml")));
  EXPECT_EQ(metainfo.status, 0) << metainfo.output;
}

TEST_F(InstalledGameTest, MetainfoNamesThisVersionAndScreenshotsFromTheGallery) {
  const std::string metainfo = readText(installed("share/metainfo/" + kAppId + ".metainfo.xml"));
  const Outcome version = run(quoted(installed("bin/podem")) + " --version");
  std::smatch newest;
  // The search stops at the first release element, so the current version has to stand first in
  // the metainfo.
  ASSERT_TRUE(std::regex_search(metainfo, newest, std::regex("<release version=\"([^\"]+)\" date=\"")));
  EXPECT_EQ(newest[1].str() + "\n", version.output);

  const std::string gallery = readText(fs::path(PODEM_SOURCE_DIR) / "tools/podem-render/gallery");
  // Captures the file name after the last slash, without ".png": an address ending in
  // "/shots/title.png" gives "title".
  const std::regex image("<image[^>]*>[^<]*/([^/<]+)\\.png</image>");
  int screenshots = 0;
  for (std::sregex_iterator match(metainfo.begin(), metainfo.end(), image), end; match != end; ++match) {
    ++screenshots;
    // The line break before and the space after make the name match whole, so "title" is not found
    // in "title-dark".
    EXPECT_NE(gallery.find("\nmoment " + (*match)[1].str() + " "), std::string::npos) << (*match)[1];
  }
  EXPECT_GE(screenshots, 3);
}

TEST_F(InstalledGameTest, ManualPageListsEveryLaunchKeyAndFormatsCleanly) {
  const fs::path page = installed("share/man/man6/podem.6.gz");
  const std::string roff = run("gzip -dc " + quoted(page)).output;
  const std::vector<std::string> keys = helpKeys(run(quoted(installed("bin/podem")) + " --help").output);
  // If the help text changed its layout, helpKeys could return an empty list and the loop below
  // would check nothing. The lower limit catches that.
  EXPECT_GE(keys.size(), 30u);
  for (std::string key : keys) {
    // The page writes a hyphen in a key as a backslash and a hyphen, so "--frames" is looked up as
    // "\-\-frames".
    key = std::regex_replace(key, std::regex("-"), "\\-");
    EXPECT_NE(roff.find("\n.B " + key + "\n"), std::string::npos) << key;
  }
  EXPECT_NE(roff.find(".SH CONTROLS"), std::string::npos);
  // With -z groff prints no formatted page and with -ww it turns on all warnings, so any output at
  // all is a complaint.
  const Outcome format = run("gzip -dc " + quoted(page) + " | groff -man -ww -z");
  EXPECT_EQ(format.status, 0);
  EXPECT_EQ(format.output, "");
}

TEST_F(InstalledGameTest, DebianPackageHoldsEveryInstalledFileAndNamesItsDependencies) {
  const fs::path output = kTemp / "deb";
  const Outcome pack =
      run("cpack -G DEB --config " + quoted(fs::path(PODEM_BINARY_DIR) / "CPackConfig.cmake") + " -B " +
          quoted(output));
  ASSERT_EQ(pack.status, 0) << pack.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(output)) {
    // The output folder can hold cpack's working files too, so the package is picked by its
    // extension.
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << pack.output;
  const std::string contents = run("dpkg-deb -c " + quoted(deb)).output;

  // These names are required even if the install itself lost them. The files found in the prefix
  // are added below, and a name listed twice is merely checked twice.
  std::vector<std::string> expected = {
      "bin/podem", "share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
      "share/man/man6/podem.6.gz", "share/podem/assets/fonts/Inter-Regular.otf"};
  if (PODEM_ICONS_GENERATED) {
    for (const char* size : kIconSizes)
      expected.push_back(std::string("share/icons/hicolor/") + size + "/apps/podem.png");
    expected.push_back("share/icons/hicolor/scalable/apps/podem.svg");
  }
  for (const auto& entry : fs::recursive_directory_iterator(kPrefix)) {
    if (!entry.is_directory()) expected.push_back(fs::relative(entry.path(), kPrefix).string());
  }
  for (const std::string& file : expected) {
    // The listing ends a plain file's line after its name and shows a link as "name -> target".
    // The fonts therefore have to be links and every other file a plain one.
    EXPECT_NE(contents.find(" ./usr/" + file + (file.ends_with(".otf") ? " -> " : "\n")), std::string::npos)
        << file;
  }
  // The package links Inter from fonts-inter, whose files are there.
  std::smatch link;
  ASSERT_TRUE(std::regex_search(contents, link, std::regex("fonts/Inter-Regular\\.otf -> (\\S+)")));
  // A relative target counts from the folder that holds the link. The path is normalised as text
  // only, because the package's own folder need not exist on this machine, while fonts-inter has
  // to be installed.
  EXPECT_TRUE(fs::exists((fs::path("/usr/share/podem/assets/fonts") / link[1].str()).lexically_normal()))
      << link[1];

  const std::string depends = run("dpkg-deb -f " + quoted(deb) + " Depends").output;
  for (const char* package : {"fonts-inter", "libc6", "libsdl2-2.0-0", "libcairo2", "libpango-1.0-0",
                              "libsqlite3-0", "libavcodec59", "libcurl4"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  }
}

}  // namespace
