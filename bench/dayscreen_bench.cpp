// The day schedule screen in a full office: 16 providers, a full book (2798
// entries), a busy day on view with groups, blocks, services and flags.
// Drawing one page into the page model, and what the real terminal sends
// for the pages the screen presents: one Down, the next provider, and a
// full page over a blank screen (bytes counted on a pseudo-terminal).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "book/day/day_screen.h"
#include "full_book.h"
#include "platform/environment.h"
#include "platform/fake_clock.h"
#include "platform/ncurses_terminal.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace {

namespace keys = platform::keys;

struct FullOffice {
  std::filesystem::path dir{std::filesystem::temp_directory_path() /
                            ("rix-bench-day-" + std::to_string(std::random_device{}()))};
  platform::FakeClock clock;
  platform::ScriptedTerminal term{clock};
  ui::Toolkit tk{term, clock};
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client{12, "1012", "Margaret", "Abbott"};
  records::RecordFiles files{(std::filesystem::create_directories(dir), dir), tk, false};
  book::Store store{tk, run, dir};
  platform::Environment environment{{}};
  platform::Printer printer{environment, dir};
  ui::FormTable form;
  book::DaySession session{book::DayScreenEnv{tk, store, files, run, config, client, printer, form}};

  FullOffice() {
    tk.InitScreenAndKeys();
    config.minIncrement = 15;
    config.normalStart = 8 * 60;
    config.providerTitle = "Doctor";
    run.setViewDate(dates::makeDate(1988, 8, 8));
    run.workingDate = dates::packDate("08/08/88");
    run.setCurrentProvider(9);
    rixbench::fillFullBook(store, run.viewDate(), run.currentProvider());
    session.hours = store.computeWorkHours(run.currentProvider(), run.viewDate());
    book::drawDayFrame(session);
  }
  ~FullOffice() {
    files.CloseAllRecordFiles();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_DrawDayPage(benchmark::State& state) {
  FullOffice office;
  book::DaySession& s = office.session;
  const book::ViewStart v = book::computeViewStart(office.store, office.run.currentProvider(), office.run.viewDate(),
                                                   office.config.normalStart, s.hours);
  for (auto _ : state) {
    s.range = v.range;
    s.draw = book::DrawState{v.range.dayFirst, v.rowTime, book::NoPreviousAppt};
    book::drawDayHeader(s);
    book::drawDayGrid(s);
    book::drawDayPanel(s);
    benchmark::DoNotOptimize(office.tk.page());
  }
}
BENCHMARK(BM_DrawDayPage);

struct Shown {
  platform::Page page;
  platform::CursorState cursor;
};

// The pages the day screen presents as it opens, after one Down and after
// Right (the next provider).
struct DayPages {
  Shown opened, down, nextProvider;
  DayPages() {
    FullOffice office;
    std::vector<std::pair<std::size_t, Shown>> shots;
    office.term.onPresent = [&](const platform::Page& page) {
      shots.push_back({office.term.keysLeft(), Shown{page, office.term.lastCursor()}});
    };
    office.term.press({keys::Down, keys::Right, keys::Esc, keys::Esc});
    book::openDaySchedule(book::DayScreenEnv{office.tk, office.store, office.files, office.run, office.config,
                                             office.client, office.printer, office.form});
    // The last page before each key was read.
    for (const auto& [left, shown] : shots) {
      if (left == 4) opened = shown;
      if (left == 3) down = shown;
      if (left == 2) nextProvider = shown;
    }
  }
};

// The real terminal code writing to a pseudo-terminal of 80x25 that takes
// the place of standard input and output while it lives; bytes() is what
// reached the terminal since the last call.
class PtyTerminal {
 public:
  explicit PtyTerminal(const char* termName) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::abort();
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) std::abort();
    const winsize size{25, 80, 0, 0};
    ::ioctl(slave, TIOCSWINSZ, &size);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    std::fflush(stdout);
    savedIn_ = ::dup(0);
    savedOut_ = ::dup(1);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::close(slave);
    ::setenv("TERM", termName, 1);
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    terminal_ = std::make_unique<platform::NcursesTerminal>(clock_, environment_);
    bytes();
  }
  ~PtyTerminal() {
    terminal_.reset();
    std::fflush(stdout);
    ::dup2(savedIn_, 0);
    ::dup2(savedOut_, 1);
    ::close(savedIn_);
    ::close(savedOut_);
    ::close(master_);
  }
  void present(const Shown& s) { terminal_->present(s.page, s.cursor); }
  std::size_t bytes() {
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        total += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return total;
    }
  }

 private:
  platform::FakeClock clock_;
  platform::Environment environment_{{}};
  int master_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::unique_ptr<platform::NcursesTerminal> terminal_;
};

// Each run shows `from`, then counts what showing `to` sends.
void terminalBytes(benchmark::State& state, const Shown& from, const Shown& to) {
  std::size_t sent = 0;
  {
    PtyTerminal terminal("xterm-256color");
    for (auto _ : state) {
      terminal.present(from);
      terminal.bytes();
      terminal.present(to);
      sent = terminal.bytes();
    }
  }
  state.counters["bytes"] = static_cast<double>(sent);
}

const DayPages& dayPages() {
  static const DayPages pages;
  return pages;
}

void BM_TerminalBytesDown(benchmark::State& state) { terminalBytes(state, dayPages().opened, dayPages().down); }
BENCHMARK(BM_TerminalBytesDown);

void BM_TerminalBytesNextProvider(benchmark::State& state) {
  terminalBytes(state, dayPages().down, dayPages().nextProvider);
}
BENCHMARK(BM_TerminalBytesNextProvider);

void BM_TerminalBytesFullPage(benchmark::State& state) {
  const Shown blank{platform::Page{}, platform::CursorState{}};
  terminalBytes(state, blank, dayPages().opened);
}
BENCHMARK(BM_TerminalBytesFullPage);

}  // namespace
