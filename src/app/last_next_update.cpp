#include "app/last_next_update.h"

#include <string>

#include "app/client_dates.h"
#include "clients/client_picker.h"
#include "platform/ascii_text.h"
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

// One client's record as read: settles its two dates and writes the record
// back when they changed. False after a reported failure; `settled` tells
// whether the record had a last name.
bool settleRecord(const LastNextEnv& env, const records::RecordView& client, const BookDatesByClient& byClient,
                  PackedDate today, bool& settled) {
  records::RecordFile& clients = env.files.clients;
  settled = false;
  const std::string_view lastAppt = client.field(LastApptField), nextAppt = client.field(NextApptField);
  if (nextAppt.empty()) return true;
  if (platform::isBlank(client.field(LastNameField))) return true;
  const LastNext dates = settleLastNext(dates::packRecordDate(lastAppt), dates::packRecordDate(nextAppt),
                                        byClient.of(client.number()), today);
  const std::string newLast = dates.last == PackedDate{} ? std::string(8, ' ') : dates::recordDate(dates.last);
  const std::string newNext = dates.next == dates::NoDate ? std::string(8, ' ') : dates::recordDate(dates.next);
  settled = true;
  // An unchanged record is not written again: the file holds the same bytes.
  if (newLast == lastAppt && newNext == nextAppt) return true;
  records::Record changed = clients.copyOf(client);
  changed.set(LastApptField, newLast);
  changed.set(NextApptField, newNext);
  return static_cast<bool>(clients.save(changed, client));
}

// One client read on its own (the chosen client).
bool settleClient(const LastNextEnv& env, double record, const BookDatesByClient& byClient, PackedDate today,
                  bool& settled) {
  const records::Step read = env.files.clients.read(record);
  return read && settleRecord(env, read.record.view(), byClient, today, settled);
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
  ui::PopupMenu(tk, 18, 0, {" SELECT ", "Continue updating", "Return to main menu"}, {.saveScreen = true});
  if (tk.MenuChoice == 1) return false;
  ui::ErrorBox(tk, "Folders may not be current - redo at another time!", {8, 0, 0, true});
  return true;
}

}  // namespace

UpdateCounts updateAllClients(const LastNextEnv& env, bool interactive) {
  UpdateCounts counts;
  const PackedDate today = env.run.workingDate;
  const BookDatesByClient byClient(env.book, today);
  // Record order reads the file front to back in blocks; the order of the
  // clients does not change any client's result.
  records::RecordFile& clients = env.files.clients;
  platform::Ticks lastAsked = -1;
  const bool read = clients.forEach(1, clients.count(), [&](const records::RecordView& client) {
    bool settled = false;
    if (!settleRecord(env, client, byClient, today, settled)) {
      counts.failed = true;
      return false;
    }
    if (settled) showDone(env.tk, ++counts.clientsDone);
    if (interactive && stopAsked(env.tk, lastAsked)) {
      counts.interrupted = true;
      return false;
    }
    return true;
  });
  if (!read) counts.failed = true;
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
  ui::HelpScope help(tk, "MENU4-3", " UPDATE ");
  std::vector<std::string> items{" UPDATE ", "All clients", "Skip for now"};
  if (fromMenu) items.push_back("Selected client");
  ui::PopupMenu(tk, 0, 0, items, {.saveScreen = true});
  const int choice = tk.MenuChoice;
  if (choice == 1) {
    tk.ShowStatusLine("Press any key to interrupt");
    ui::MessageBox(tk, "Updating client       /" + records::NumberText(env.files.clients.count()), {0, 25, -1, false});
    updateAllClients(env, true);
  } else if (choice == 3 && fromMenu) {
    env.client.record = 0;
    if (env.pickClient && env.pickClient() && env.client.record > 0) {
      const PackedDate today = env.run.workingDate;
      const BookDatesByClient byClient(env.book, today);
      bool settled = false;
      if (settleClient(env, env.client.record, byClient, today, settled) && settled) showDone(tk, 1);
    }
  }
  env.client = clients::CurrentClient{};
}

}  // namespace app
