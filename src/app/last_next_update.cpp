#include "app/last_next_update.h"

#include <string>

#include "app/client_dates.h"
#include "clients/client_picker.h"
#include "dbase/status.h"
#include "ui/boxes.h"
#include "ui/popup_menu.h"
#include "ui/help_scope.h"

namespace app {

namespace {

constexpr int LastNameField = 2;  // client fields the update reads and writes
constexpr int LastApptField = 11;
constexpr int NextApptField = 12;

constexpr const char* ExplanationLines[] = {
    "This process is necessary for the Last appt & Next appt data",
    "in the Client folders to be accurate. It should be run on a",
    "regular basis if you wish to use these fields. May also be",
    "run from the Special menu at a more convenient time. This can ",
    "be time consuming so select 'Skip' if RIX must start now.",
};

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

// Where the three fields the update reads lie in a client record.
struct ClientLayout {
  std::size_t lastName = 0, lastAppt = 0, nextAppt = 0;  // offsets, flag included
  std::size_t lastNameWidth = 0;

  explicit ClientLayout(records::RecordFiles& f) {
    std::size_t offset = 1;
    dbase::DbFieldInfoResult info;
    for (int n = 1; n <= NextApptField && f.DbFieldInfo(f.clientFile, n, info) == dbase::status::Ok; ++n) {
      if (n == LastNameField) lastName = offset, lastNameWidth = static_cast<std::size_t>(info.width);
      if (n == LastApptField) lastAppt = offset;
      if (n == NextApptField) nextAppt = offset;
      offset += static_cast<std::size_t>(info.width);
    }
  }
};

// One client's record as read: settles its two dates and writes the record
// back when they changed. False after a reported failure; `settled` tells
// whether the record had a last name.
bool settleRecord(const LastNextEnv& env, double record, std::string_view raw, const ClientLayout& at,
                  const BookDatesByClient& byClient, PackedDate today, bool& settled) {
  records::RecordFiles& f = env.files;
  settled = false;
  if (raw.size() < at.nextAppt + 8) return true;
  if (blank(raw.substr(at.lastName, at.lastNameWidth))) return true;
  const std::string_view lastAppt = raw.substr(at.lastAppt, 8), nextAppt = raw.substr(at.nextAppt, 8);
  const LastNext dates = settleLastNext(dates::packRecordDate(lastAppt), dates::packRecordDate(nextAppt),
                                        byClient.of(record), today);
  const std::string newLast = dates.last == PackedDate{} ? std::string(8, ' ') : dates::recordDate(dates.last);
  const std::string newNext = dates.next == dates::NoDate ? std::string(8, ' ') : dates::recordDate(dates.next);
  settled = true;
  // An unchanged record is not written again: the file holds the same bytes.
  if (newLast == lastAppt && newNext == nextAppt) return true;
  f.RecordBuffer.assign(raw);
  f.RecordBuffer.replace(at.lastAppt, 8, newLast);
  f.RecordBuffer.replace(at.nextAppt, 8, newNext);
  double number = record;
  if (f.DbWrite(f.clientFile, number, f.RecordBuffer) != dbase::status::Ok) {
    f.ShowRecordFileError();
    return false;
  }
  return true;
}

// One client read on its own (the chosen client).
bool settleClient(const LastNextEnv& env, double record, const BookDatesByClient& byClient, PackedDate today,
                  bool& settled) {
  records::RecordFiles& f = env.files;
  f.CurrentFileName = f.dataFileName("CLIENTS");
  std::string raw;
  if (f.DbRead(f.clientFile, record, raw) != dbase::status::Ok) {
    f.ShowRecordFileError();
    return false;
  }
  return settleRecord(env, record, raw, ClientLayout(f), byClient, today, settled);
}

void showDone(ui::Toolkit& tk, int done) {
  tk.PutText(std::to_string(done), 13, 42, ui::MakeAttribute(0, 7));
  tk.presentThrottled();
}

// A key while the run goes on: the user may stop it. True to stop. The
// keyboard is asked once per clock tick: asking the terminal after every
// one of 32000 clients would cost more than the update itself.
bool stopAsked(ui::Toolkit& tk, platform::Ticks& lastAsked) {
  const platform::Ticks now = tk.now();
  if (now == lastAsked) return false;
  lastAsked = now;
  if (!tk.keyWaiting()) return false;
  tk.readKeyUntil(tk.now());  // the key only asked for the question
  ui::PopupMenu(tk, 18, 0, {" SELECT ", "Continue updating", "Return to main menu"}, -2, true, false);
  if (tk.MenuChoice == 1) return false;
  ui::ErrorBox(tk, "Folders may not be current - redo at another time!", {8, 0, 0, true});
  return true;
}

}  // namespace

UpdateCounts updateAllClients(const LastNextEnv& env, bool interactive) {
  UpdateCounts counts;
  records::RecordFiles& f = env.files;
  const PackedDate today = dates::packDate(env.run.todayText);
  const BookDatesByClient byClient(env.book, today);
  // Record order reads the file front to back in blocks; the order of the
  // clients does not change any client's result.
  dbase::DbFileInfo info;
  f.DbInfo(f.clientFile, info);
  const ClientLayout layout(f);
  f.CurrentFileName = f.dataFileName("CLIENTS");
  std::string_view raw;
  platform::Ticks lastAsked = -1;
  for (double record = 1; record <= info.recordCount; ++record) {
    bool settled = false;
    if (f.DbScan(f.clientFile, record, raw) != dbase::status::Ok) {
      f.ShowRecordFileError();
      counts.failed = true;
      break;
    }
    if (!settleRecord(env, record, raw, layout, byClient, today, settled)) {
      counts.failed = true;
      break;
    }
    if (settled) showDone(env.tk, ++counts.clientsDone);
    if (interactive && stopAsked(env.tk, lastAsked)) {
      counts.interrupted = true;
      break;
    }
  }
  if (!counts.failed) f.RecordFileStatus = dbase::status::Ok;
  return counts;
}

LastNextEnv lastNextEnvOf(ui::Toolkit& tk, records::RecordFiles& files, const book::BookTables& book,
                          const settings::RunState& run, clients::CurrentClient& client, ui::FormTable& form) {
  return LastNextEnv{tk, files, book, run, client,
                     [&tk, &files, &form, &run, &client] {
                       return clients::FindClientPicker({tk, files, form, run, client}, 0, 0);
                     }};
}

void updateLastNext(const LastNextEnv& env, bool fromMenu) {
  ui::Toolkit& tk = env.tk;
  tk.DrawScreenFrame("RIX / UPDATE CLIENT LAST-NEXT APPOINTMENTS");
  int row = 18;
  for (const char* line : ExplanationLines) tk.PutText(line, row++, 10, tk.normalAttribute());
  env.files.RecordFileStatus = 0;
  ui::HelpScope help(tk, "MENU4-3", " UPDATE ");
  std::vector<std::string> items{" UPDATE ", "All clients", "Skip for now"};
  if (fromMenu) items.push_back("Selected client");
  ui::PopupMenu(tk, 0, 0, items, -2, true, false);
  const int choice = tk.MenuChoice;
  if (choice == 1) {
    tk.ShowStatusLine("Press any key to interrupt");
    dbase::DbFileInfo info;
    env.files.DbInfo(env.files.clientFile, info);
    ui::MessageBox(tk, "Updating client       /" + records::NumberText(info.recordCount), {0, 25, -1, false});
    updateAllClients(env, true);
  } else if (choice == 3 && fromMenu) {
    env.client.record = 0;
    env.files.currentClientRecord = 0;
    if (env.pickClient && env.pickClient() && env.client.record > 0) {
      const PackedDate today = dates::packDate(env.run.todayText);
      const BookDatesByClient byClient(env.book, today);
      bool settled = false;
      if (settleClient(env, env.client.record, byClient, today, settled) && settled) showDone(tk, 1);
    }
  }
  env.client = clients::CurrentClient{};
  env.files.currentClientRecord = 0;
}

}  // namespace app
