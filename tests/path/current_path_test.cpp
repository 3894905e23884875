/*
 * Checks CurrentPath, which holds the path being edited, tracks whether it is saved, saves and
 * loads path files, and mirrors the path on a map page. The fixture wires it to scripted dialogs,
 * which record messages and questions and return queued answers, and to a map page that records
 * each call with its arguments. The tests follow the saved flag through edits, saves, cancels,
 * deletes and loads. They also check the map calls made on a load and the messages shown on
 * failures.
 */
#include "path/current_path.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using Call = test::RecordingMapPage::Call;

// Builds a point with only position and altitude set; the other fields keep their defaults.
SkywayPoint at(double lon, double lat, int32_t alt = kDefaultAltitude) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  p.altitude = alt;
  return p;
}

// Members build in declaration order, so dialogs and map exist before current is constructed with
// them and are destroyed after it.
struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  CurrentPath current{dialogs, map};
  std::string file(const std::string& name) const { return (dir / name).string(); }
};

TEST(CurrentPath, TheSavedFlagFollowsChangesSavesAndLoads) {
  Fixture f;
  // A new, empty path counts as saved.
  EXPECT_TRUE(f.current.saved()) << "the empty path needs no saving";

  f.current.path().append(at(116.4, 39.9));  // a click on the map
  EXPECT_FALSE(f.current.saved());
  ASSERT_TRUE(f.current.save(f.file("trip.skw")));
  EXPECT_TRUE(f.current.saved());
  // One line per point: longitude and latitude to six decimals, altitude (kDefaultAltitude here is
  // written as 9999), four more values, CR LF.
  EXPECT_EQ(test::readFile(f.dir / "trip.skw"), "116.400000 39.900000 9999 0 90 0 0\r\n");

  f.current.path().set(0, at(116.5, 39.9));
  EXPECT_FALSE(f.current.saved());
  // Cancelling a save also sets the flag, as a save would.
  f.current.saveCancelled();
  EXPECT_TRUE(f.current.saved());

  f.current.path().append(at(116.6, 39.9));
  EXPECT_FALSE(f.current.saved());
  // Deleting empties the path and counts as saved.
  f.current.deleteFromMap();
  EXPECT_TRUE(f.current.saved());
  EXPECT_TRUE(f.current.path().empty());

  f.current.path().append(at(1, 2));
  EXPECT_FALSE(f.current.saved());
  ASSERT_TRUE(f.current.load(f.file("trip.skw")));
  EXPECT_TRUE(f.current.saved());
  // A loaded point carries the file's kind in its note.
  EXPECT_EQ(f.current.path().points(), (std::vector<SkywayPoint>{[] {
              SkywayPoint p = at(116.4, 39.9);
              p.note = "skw";
              return p;
            }()}));
  EXPECT_EQ(f.current.path().kind(), "skw");

  f.current.setSaved(false);  // the path editor opened
  EXPECT_FALSE(f.current.saved());
  // None of these steps shows a message.
  EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(CurrentPath, ALoadRedrawsThePathAndBringsItIntoView) {
  Fixture f;
  test::writeFile(f.dir / "two.skw", "116.397128 39.916527 9999 0 90 0 4\r\n116.5 40 120 0 90 0 5\r\n");
  ASSERT_TRUE(f.current.load(f.file("two.skw")));
  // The map is cleared, then each point is sent as latitude, longitude, altitude, the line's last
  // value and its index from 0, with six decimals. The view then moves to the first point.
  EXPECT_EQ(f.map.calls, (std::vector<Call>{
                             {"delskyway", {}},
                             {"setskyway", {"39.916527", "116.397128", "9999", "4", "0"}},
                             {"setskyway", {"40.000000", "116.500000", "120", "5", "1"}},
                             {"setpttomap", {"39.916527", "116.397128"}},
                         }));

  // An empty file empties the path; there is no first point to show.
  f.map.calls.clear();
  test::writeFile(f.dir / "empty.skw", "");
  ASSERT_TRUE(f.current.load(f.file("empty.skw")));
  EXPECT_TRUE(f.current.path().empty());
  EXPECT_EQ(f.map.functions(), (std::vector<std::string>{"delskyway"}));
}

TEST(CurrentPath, ARefusedFileLeavesThePathItsRevisionAndTheFlag) {
  Fixture f;
  f.current.path().append(at(116.4, 39.9));
  f.current.path().append(at(116.5, 39.9));
  // A copy of the path and its revision, so the failed loads can be shown to change neither.
  const SkywayPath before = f.current.path();
  const uint64_t revision = f.current.path().revision();
  // The second line stops after 4 of the 7 values.
  test::writeFile(f.dir / "bad.skw", "116.397128 39.916527 9999 0 90 0 0\r\n1 2 3 4\r\n");

  // A malformed file, a missing file and no file at all are each refused.
  for (const std::optional<std::string>& file :
       {std::optional(f.file("bad.skw")), std::optional(f.file("missing.skw")), std::optional<std::string>()}) {
    f.dialogs.messages.clear();
    f.map.calls.clear();
    EXPECT_FALSE(f.current.load(file));
    EXPECT_EQ(f.current.path(), before);
    EXPECT_EQ(f.current.path().revision(), revision);
    EXPECT_FALSE(f.current.saved());
    // Redrawn as it is, whatever the outcome.
    EXPECT_EQ(f.map.functions(), (std::vector<std::string>{"delskyway", "setskyway", "setskyway", "setpttomap"}));
  }
  f.dialogs.messages.clear();
  // The message is the load failure title, then the file name with the line, point and value count
  // where parsing stopped.
  f.current.load(f.file("bad.skw"));
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text,
            "加载数据失败\n" + f.file("bad.skw") + ": line 2, point 2: the file ends after 4 of 7 values");
}

TEST(CurrentPath, AFailedSaveKeepsTheOldFileAndTheFlag) {
  Fixture f;
  test::writeFile(f.dir / "kept.skw", "old");
  f.current.path().append(at(116.4, 39.9));

  // The parent folder does not exist, so the save cannot create its file.
  const std::string missingFolder = (f.dir / "missing" / "a.skw").string();
  EXPECT_FALSE(f.current.save(missingFolder));
  EXPECT_FALSE(f.current.saved());
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text,
            "Save Data Fault\ncannot create a file beside " + missingFolder + ": No such file or directory");

  // Saved before, then a failed save: the flag stays set.
  ASSERT_TRUE(f.current.save(f.file("first.skw")));
  // A directory named like the target stands in the way of the save.
  fs::create_directories(f.dir / "folder.skw" / "inside");
  EXPECT_FALSE(f.current.save(f.file("folder.skw")));
  // The flag set by the save into first.skw survives the failed save.
  EXPECT_TRUE(f.current.saved());
}

TEST(CurrentPath, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndTheFlag) {
  Fixture f;
  test::writeFile(f.dir / "kept.skw", "old");
  f.current.path().append(at(116.4, 39.9));
  ASSERT_TRUE(f.current.save(f.file("first.skw")));
  f.current.path().append(at(116.5, 39.9));
  fs::permissions(f.dir.path(), fs::perms(0555));
  // A read-only folder does not stop the superuser: then the save runs in a
  // child that has become an ordinary user.
  pid_t child = geteuid() == 0 ? fork() : -1;
  if (child == 0) {
    // The child reports through its exit status, since test expectations there would not reach the
    // parent's results.
    bool refused = setgid(65534) == 0 && setuid(65534) == 0 && !f.current.save(f.file("kept.skw")) &&
                   !f.current.saved() && f.dialogs.messages.size() == 1 &&
                   f.dialogs.messages[0].text.rfind("Save Data Fault\n", 0) == 0;
    // _exit skips destructors and exit handlers, so the child does not remove the shared temporary
    // directory.
    _exit(refused ? 0 : 1);
  }
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not refused as it should be";
  } else {
    EXPECT_FALSE(f.current.save(f.file("kept.skw")));
    EXPECT_FALSE(f.current.saved());
  }
  // Write access is restored so the directory can be read, then removed.
  fs::permissions(f.dir.path(), fs::perms::owner_all);
  EXPECT_EQ(test::readFile(f.dir / "kept.skw"), "old");
  // Only kept.skw and first.skw remain, so the refused save left no other file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 2);
}

TEST(CurrentPath, DeleteClearsTheMapsCopy) {
  Fixture f;
  f.current.path().append(at(116.4, 39.9));
  f.current.deleteFromMap();
  EXPECT_EQ(f.map.calls, (std::vector<Call>{{"delskyway", {}}}));
}

TEST(CurrentPath, ClosingAsksOnlyAboutAnUnsavedPath) {
  Fixture f;
  // An empty path is saved, so closing asks nothing.
  EXPECT_TRUE(f.current.mayClose());
  EXPECT_TRUE(f.dialogs.questions.empty());

  f.current.path().append(at(116.4, 39.9));
  // Queues the answer to the next question; a "no" refuses the close.
  f.dialogs.answer(false);
  EXPECT_FALSE(f.current.mayClose());
  f.dialogs.answer(true);
  EXPECT_TRUE(f.current.mayClose());
  EXPECT_EQ(f.dialogs.questions, (std::vector<std::string>{"Path is not Saved,Quit?", "Path is not Saved,Quit?"}));
}

}  // namespace
}  // namespace tarsel
