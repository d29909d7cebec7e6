/*
 * Maps a record-file status code to the lines, wait and fatal flag of an error box, then shows
 * that box with the bell and its own colours. The tests name particular codes and end in a
 * fallback, so a code that none of them names is treated as fatal. The caller must act on the
 * returned flag, since nothing here ends the program.
 */
#include "records/record_file_error.h"

#include <algorithm>
#include <initializer_list>

#include "dbase/key_expression.h"
#include "dbase/status.h"
#include "ui/boxes.h"

namespace records {

namespace {

bool among(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

RecordErrorBox DescribeRecordFileError(int code, const std::string& currentFileName) {
  const std::string title = " ERROR " + std::to_string(code) + " has occurred ";
  const std::string text = dbase::UpperKey(dbase::DbErrorText(code));
  const std::string file = "FILE: " + currentFileName;
  const std::string inUse = "File " + currentFileName + " in use - retry later.";
  // Here and for 5 and 33 the title is empty, which leaves the code number out of the box, and the
  // wait is 4 where the titled boxes pass 0.
  if (among(code, {122, 123, 124})) return {{"", text}, 4, false};
  if (code == 1) return {{title, text, "Has SHARE.EXE been installed?"}, 0, false};
  if (among(code, {106, 119}) || (code >= 131 && code <= 149))
    return {{title, text, "Check expression syntax."}, 0, false};
  if (among(code, {2, 3, 4, 15, 18, 19, 20, 21, 80, 102, 103, 115, 120})) return {{title, text, file}, 0, false};
  if (among(code, {5, 33})) return {{"", inUse}, 4, false};
  if (code == 61) return {{title, text, file}, 0, false};
  if (code == 104) return {{title, text, currentFileName + " is not a file."}, 0, false};
  // The system refused the file to this user: say so, not "in use".
  if (code == 70) return {{title, text, "File " + currentFileName + " cannot be written."}, 0, false};
  if (code == 36) return {{title, text, "Increase number of SHARE locks."}, 0, false};
  if (among(code, {113, 154, 155})) return {{title, text, "Try re-indexing"}, 0, false};
  if (among(code, {23, 25, 26, 27, 29, 30}))
    return {{title, text, file, "This may be a hardware problem.", "Note error information.",
             "Program cannot continue."},
            0,
            true};
  // Code 24, for example, matches no test and lands here: the same fatal box as 23 gets, without
  // the hardware line.
  return {{title, text, file, "Note error information.", "Program cannot continue."}, 0, true};
}

bool ShowRecordFileErrorBox(ui::Toolkit& tk, int code, const std::string& currentFileName) {
  // These two codes show no box and count as not fatal, so a caller may pass a status on without
  // testing it first.
  if (code == dbase::status::Ok || code == dbase::status::Reported) return false;
  const RecordErrorBox box = DescribeRecordFileError(code, currentFileName);
  tk.Bell();
  tk.SetBoxColours(4);
  ui::ListBox(tk, box.lines, {.wait = box.wait});
  tk.SetBoxColours(7);
  return box.fatal;
}

}  // namespace records
