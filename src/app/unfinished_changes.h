#pragma once
// What a run cut short leaves behind, dealt with at the next start before
// the office's files are used: side files of every writer go (each target
// is whole, old or new, so they hold nothing that is needed), and every
// change that spans files and left its intent is finished or undone, said
// once each.
#include <filesystem>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "platform/drives.h"
#include "platform/shell.h"
#include "platform/terminal.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace app {

// Whether a name in the office directory is a writer's side file: NAME.TMP,
// a file being built (CLIENTS.ND$), a data file rebuilt beside its own
// (CLIENEW.DBF, EXPONEW.DBF).
bool isOfficeSideFile(const std::string& name);

// Removes the office's side files and the book's side files (APPT*.TMP) on
// the floppy drives. Runs only while this run holds the office.
void removeSideFiles(const std::filesystem::path& officeDir, const platform::Drives& drives);

struct UnfinishedEnv {
  ui::Toolkit& tk;
  records::RecordFiles& files;
  book::Store& store;
  settings::RunState& run;
  std::filesystem::path officeDir;
  // A program update cut short may run its disk's script again.
  platform::Terminal& terminal;
  platform::Shell& shell;
  const platform::Drives& drives;
};

// Before the tables load: a program update, a re-index, a provider code change.
void finishBeforeLoad(const UnfinishedEnv& env);
// With the book loaded: Delete old between its archive and its book.
void finishAfterLoad(const UnfinishedEnv& env);

}  // namespace app
