// The one rule of where a display file may go. ZEL writes the menu, its UTF-8
// twin, the bulletins and the web page over whatever their names lead to, so none
// may lead to a file ZEL keeps for itself (zel_files.h): ZEL.CFG, ZEL.DAT,
// USAGE.LOG, its summary USAGE.SUM (and any file in its USAGESUM directory of
// each door's callers), VISITS.DAT, ERROR.LOG, their temporaries
// (".zel-new", ".zel-old") and journals (".zel-journal"), the new ZEL.DAT of
// init (ZEL-NEW.DAT), the ZEL directory itself, nor the file (or
// twin) of another setting. Names are compared as the host finds them: "." and
// ".." resolved, drive letters mapped, links followed; two files that exist by
// their identity on the host, and otherwise by their full paths with case folded,
// as the DOS names match them without regard to case.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bbsinput/configuration.h"
#include "foundation/files/written_names.h"
#include "foundation/run_error.h"
#include "foundation/text/text.h"
#include "host/host_file.h"

namespace zel {

// A display file a configuration names: the name zel-setup config gives its
// setting ("menu", "top-doors", "web", ...) and whether it is that file's UTF-8
// twin (named by the "utf8" setting).
struct DisplayTarget {
  Text setting;
  Text path;
  bool twin = false;

  // The setting a sysop changes to move it: "utf8" for a twin.
  Text settingName() const { return twin ? Text("utf8") : setting; }
};

// Every display file of `configuration`: the menu, the files that runs write
// (writtenByRuns), then those that only zel-setup bulletins writes (door 1's
// file for top-players-door), each twin after its file.
std::vector<DisplayTarget> displayTargets(const Configuration& configuration);

class DisplayTargets {
 public:
  // ZEL's own files of `zelDirectory` and the display files of `configuration`.
  // ZEL's own files are looked at once, when a clash first meets a target that
  // could be one of them. Throws nothing.
  DisplayTargets(const Text& zelDirectory, const Configuration& configuration,
                 const WrittenNames& written = {});

  // What writing `target` would overwrite ("ZEL.CFG", "the ZEL directory", "the
  // file of web", ...), or nothing where it may be written. Of two display
  // files that name one file, the one earlier in targets() keeps it (the menu,
  // then each file a run writes); a target not among them (a door's own file of
  // top-players-door, web's file named on zel-setup's command line) is compared
  // with every one of another setting. A name that cannot be resolved is no
  // clash: its writer reports that. Throws nothing.
  std::optional<Text> clash(const DisplayTarget& target) const;

  // Throws RunError 55 naming target.path, its setting that of the target, where
  // clash finds something.
  void refuse(const DisplayTarget& target) const;

  // Whether `target` may be written; where it may not, the first such target is
  // kept for refuseKept, so that a run writes the others first.
  bool mayWrite(const DisplayTarget& target) const;
  // refuse for the first target mayWrite turned down; nothing when there was none.
  // A failure kept (keep) before it is thrown first.
  void refuseKept() const;
  // Keeps `failure` of a file the run could do without (a template, whose file is
  // then written in ZEL's own layout) for refuseKept, so that the run writes its
  // files first and the failure still reaches ERROR.LOG. The first kept stays.
  void keep(const RunError& failure) const;

  const WrittenNames& written() const { return written_; }

  const std::vector<DisplayTarget>& targets() const { return targets_; }

  // A file as the host knows it: its identity where it exists, and in any case
  // its full path, links followed as far as they lead, in upper case.
  struct HostKey {
    bool found = false;
    FileIdentity identity;
    std::string folded;
  };

 private:
  struct Known {
    Text what;
    HostKey key;
  };
  std::optional<HostKey> keyOfTarget(std::size_t index) const;
  bool anyOwnFileIsLink() const;
  const std::vector<Known>& ownFiles() const;

  Text zelDirectory_;
  std::optional<std::string> directoryPath_;
  std::optional<HostKey> directory_;
  mutable std::optional<bool> ownLink_;
  mutable std::optional<std::vector<Known>> own_;
  std::vector<DisplayTarget> targets_;
  WrittenNames written_;
  mutable std::optional<DisplayTarget> turnedDown_;
  mutable std::optional<RunError> kept_;
};

// The message of a refused display file, for the screen, ERROR.LOG and
// zel-setup: "top-doors: FILE is ZEL's own file or another display file's, so
// ZEL does not write it".
Text refusedTargetText(const Text& setting, const Text& fileName);

}  // namespace zel
