// F7: an appointment for the current client at the cursor row's time, with
// its services and length (or as one more of a group), checked against the
// next entry of the day and against the client's other bookings.
#include <string>

#include "book/booking/booking.h"
#include "book/booking/booking_rules.h"
#include "book/booking/panel.h"
#include "book/day/day_commands.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"
#include "ui/popup_menu.h"

namespace book {

namespace {

namespace keys = platform::keys;

constexpr std::string_view CodeCharacters =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view ServiceStatus = "Type Service Code OR ENTER for none    F9=view code list";

// A service code typed at (row, 65): the row of ServiceTable, 0 for none
// (Enter on an empty field), nothing on Esc. F9 lists the codes and the
// field is entered again, as after any key that does not end it.
std::optional<int> askServiceCode(DaySession& s, int row) {
  ui::Toolkit& tk = s.env.tk;
  for (;;) {
    std::string text;
    for (;;) {
      tk.SetCursor(row, 65);
      const ui::FieldResult field = ui::EditTextField(tk, 0, 3, CodeCharacters, "", true);
      text = field.text;
      if (field.key == keys::Esc) return std::nullopt;
      if (field.key == keys::Enter) break;
      if (field.key == keys::F9) showServiceList(tk, s.tables(), true);
    }
    if (trimRight(text).empty()) return 0;
    if (const int found = findService(s.tables(), text)) return found;
    tk.ErrorTone();
    flashNotice(tk, "INVALID", row, 62, PromptAttribute, OneSecond, 10);
  }
}

void showDescription(DaySession& s, int service, int row) {
  s.env.tk.PutText(s.tables().ServiceTable[static_cast<std::size_t>(service)].description, row, 60,
                   PromptAttribute);
}

// The length of the first service, its own length offered: 1 .. 255 and
// not reaching into the next entry of the day. Nothing on Esc.
std::optional<int> askLength(DaySession& s, int service, Minutes time) {
  ui::Toolkit& tk = s.env.tk;
  std::string text = s.tables().ServiceTable[static_cast<std::size_t>(service)].lengthText;
  for (;;) {
    tk.PutText("Length ", 11, 60, PromptAttribute);
    tk.SetCursor(11, 67);
    const ui::FieldResult field = ui::EditNumberField(tk, 0, 3, text, false);
    if (field.key == keys::Esc) return std::nullopt;
    text = field.text;
    const int value = numberValue(text);
    if (!lengthInRange(value)) {
      tk.ErrorTone();
      flashNotice(tk, "*INVALID*", 12, 62, InvalidAttribute, OneSecond, 16);
      continue;
    }
    if (overlapsNextEntry(s.tables(), s.provider(), s.viewDate(), time, value)) {
      tk.ErrorTone();
      flashNotice(tk, " APPT TIME OVERLAP ", 16, 59, PromptAttribute, 2 * OneSecond, 19);
      continue;
    }
    return value;
  }
}

}  // namespace

bool pickBookableClient(DaySession& s) {
  const clients::CurrentClient kept = s.env.client;
  for (;;) {
    if (!pickClientFromRow(s, 10, 59)) {
      // Esc gives up; a reported failure or a declined new folder asks again.
      if (s.env.tk.LastKey == keys::Esc) break;
      continue;
    }
    // A blanked folder: the deletion mark and the start of the number blank.
    if (s.env.client.loaded.raw().compare(0, 5, "     ") != 0) return true;
  }
  s.env.client = kept;
  return false;
}

std::optional<NewBooking> enterServices(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  const Minutes time = s.cursorRecord().rowTime;
  const DayRange range = s.tables().computeDayRange(s.provider(), s.viewDate());
  const int pos = s.tables().locateAppt(s.provider(), s.viewDate(), time).insertPos;

  if (range.dayLast >= pos && s.cursorRecord().rowClient != 0) {
    ui::HelpScope help(tk, "GROUPAPPT");
    if (ui::AskYesNo(tk, 11, 57, "Add as Group Appt?", true, false) != ui::Answer::Yes) return std::nullopt;
    // The newest entry at that time gives its services and length.
    const ApptEntry& group = s.tables().entry(pos);
    return NewBooking{group.service1, group.service2, group.length};
  }
  return askServicesAndLength(s, time);
}

std::optional<NewBooking> askServicesAndLength(DaySession& s, Minutes time) {
  ui::Toolkit& tk = s.env.tk;
  ui::HelpScope help(tk, "MAKEAPPT");
  NewBooking booking;
  tk.ShowStatusLine(ServiceStatus);
  tk.PutText("Enter Service Code #1", 6, 57, PromptAttribute);
  const std::optional<int> first = askServiceCode(s, 7);
  if (!first) return std::nullopt;
  if (*first == 0) {
    // No service: one increment, and no overlap test.
    booking.length = static_cast<std::uint8_t>(std::clamp(s.env.config.minIncrement, MinLength, MaxLength));
    return booking;
  }
  showDescription(s, *first, 9);
  tk.ShowStatusLine("ENTER=accept current length OR ELSE type new length");
  const std::optional<int> length = askLength(s, *first, time);
  if (!length) return std::nullopt;
  booking.service1 = static_cast<std::uint8_t>(*first);
  booking.length = static_cast<std::uint8_t>(*length);

  tk.ShowStatusLine(ServiceStatus);
  tk.PutText("Enter Service Code #2;", 14, 57, PromptAttribute);
  const std::optional<int> second = askServiceCode(s, 15);
  if (!second) return std::nullopt;
  if (*second != 0) {
    // The second service never changes the length.
    showDescription(s, *second, 17);
    pauseShown(tk, OneSecond);
    booking.service2 = static_cast<std::uint8_t>(*second);
  }
  return booking;
}

std::optional<DayNext> refuseBooking(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (s.env.files.clients.count() == 0) {
    ui::ErrorBox(tk, "No clients!", {.wait = 2});
    return DayNext::RedrawGrid;
  }
  if (s.cursorRecord().rowIsBlock) {
    tk.ErrorTone();
    return DayNext::KeepGrid;
  }
  if (refusedAsFull(tk, s.tables())) return DayNext::RedrawGrid;
  if (s.env.client.record == 0) {
    tk.ErrorTone();
    if (!pickBookableClient(s)) return DayNext::RedrawGrid;
    drawDayHeader(s);
  }
  return std::nullopt;
}

DayNext makeAppointment(DaySession& s) {
  ui::Toolkit& tk = s.env.tk;
  if (const std::optional<DayNext> refused = refuseBooking(s)) return *refused;

  clearPanel(tk);
  NewBooking booking{0, 0, static_cast<std::uint8_t>(std::clamp(s.env.config.minIncrement, MinLength, MaxLength))};
  if (s.tables().serviceCount() > 0) {
    const std::optional<NewBooking> asked = enterServices(s);
    if (!asked) {
      clearPanel(tk);
      return DayNext::RedrawGrid;
    }
    booking = *asked;
  }
  const Minutes time = s.cursorRecord().rowTime;
  clearPanel(tk);

  const clients::CurrentClient& client = s.env.client;
  if (const int q = findDoubleBooking(s.tables(), client.record, s.viewDate(), time, booking.length)) {
    tk.ErrorTone();
    const std::uint8_t normal = tk.normalAttribute();
    tk.PutText("Client already sched-", 6, 57, normal);
    tk.PutText("uled with " + trimRight(s.env.config.shownProviderTitle()), 7, 57,
               normal);
    tk.PutText("(" + s.tables().providerEntry(q).code + ")" + " during this time", 8, 56, normal);
    ui::HelpScope help(tk, "DOUBLEBOOK");
    if (ui::AskYesNo(tk, 11, 58, "Schedule anyway?", true, false) != ui::Answer::Yes) {
      clearPanel(tk);
      return DayNext::RedrawGrid;
    }
  }

  showWorking(tk);
  s.tables().addAppt(
      clientEntry(s.provider(), s.viewDate(), time, client.record, client.firstName, client.lastName, booking));
  clearPanel(tk);
  return DayNext::RedrawGrid;
}

}  // namespace book
