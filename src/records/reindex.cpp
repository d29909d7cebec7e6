/*
 * Brackets an index rebuild with an intent begun beforehand and cleared only on success, so the
 * start-up function can find and finish what the command left pending.
 */
#include "records/reindex.h"

#include "records/intent.h"

namespace records {

namespace {

IntentFile reindexIntent(const RecordFiles& files) {
  return IntentFile(files.directory(), files.sampleMode(), intents::Reindex);
}

}  // namespace

bool ReindexByCommand(RecordFiles& files, std::string_view baseName) {
  IntentFile intent = reindexIntent(files);
  IntentFields fields;
  fields.add("FILE", baseName);
  if (const platform::FileResult r = intent.begin(fields); !r) {
    files.ShowWriteFailure(intent.path().filename().string(), r.error);
    return false;
  }
  // A fatal error throws out of this call, which leaves the intent pending too.
  if (!files.RebuildIndex(baseName)) return false;
  intent.done();
  return true;
}

std::string FinishCutShortReindex(RecordFiles& files) {
  IntentFile intent = reindexIntent(files);
  const auto left = intent.pending();
  if (!left) return {};
  const std::string base = left->get("FILE");
  // Only the program's own indexed files are rebuilt by name.
  const FileKind* kind = KindOf(FileKindLetter(base));
  // A name that merely maps to a kind's letter is refused, and its intent cleared so the next
  // start does not meet it again.
  if (kind == nullptr || kind->expression.empty() || base != kind->baseName) {
    intent.done();
    return {};
  }
  // Failure also returns "", but the intent stays for another try.
  if (!files.RebuildIndex(base)) return {};
  intent.done();
  return "The re-index of " + files.indexFileName(base) + " was cut short: it is now rebuilt";
}

}  // namespace records
