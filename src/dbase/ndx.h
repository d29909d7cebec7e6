#pragma once
// One open dBASE III index (.NDX): a B-tree of 512-byte blocks, character
// keys, equal keys ordered by record number.
//
// The whole tree is held in memory while the index is open, so seeks and
// moves never touch the disk. What reaches the disk, and when:
//  - An index opened from its file writes every change at once, copy on
//    write: the changed nodes go to blocks the tree on disk does not use,
//    then the header's root pointer is switched in one small write. A crash
//    at any moment leaves the previous or the new tree, never a mixture.
//    Blocks given up by one change are used again by the next ones.
//  - A newly created index is built in memory and written as a whole when it
//    is closed (under a side name, flushed, then moved over the old file), so
//    an interrupted build leaves the previous index file as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_file.h"

namespace dbase {

// Entries for a bulk build: the keys back to back at one key length, and
// the record number of each.
class NdxEntries {
 public:
  explicit NdxEntries(int keyLength) : keyLength_(keyLength) {}
  void reserve(std::size_t count);
  // The key is blank-padded or cut to the key length.
  void add(std::string_view key, std::uint32_t record);
  std::size_t size() const { return records_.size(); }
  int keyLength() const { return keyLength_; }
  const char* key(std::size_t i) const { return keys_.data() + i * std::size_t(keyLength_); }
  std::uint32_t record(std::size_t i) const { return records_[i]; }

 private:
  int keyLength_;
  std::string keys_;
  std::vector<std::uint32_t> records_;
};

class NdxIndex {
 public:
  static constexpr int BlockSize = 512;
  enum Move { First = -2, Previous = -1, Seek = 0, Next = 1, Last = 2 };

  int open(const std::filesystem::path& path);
  int create(const std::filesystem::path& path, std::string_view expression, int keyLength, bool unique);
  int close();

  const std::filesystem::path& path() const { return path_; }
  const std::string& expression() const { return expression_; }
  int keyLength() const { return keyLength_; }
  bool unique() const { return unique_; }
  std::size_t entryCount() const;
  // The greatest record number of any entry (0 when empty).
  std::uint32_t highestRecord() const;

  // The key is blank-padded or cut to the key length.
  int add(std::string_view key, std::uint32_t record);
  int remove(std::string_view key, std::uint32_t record);
  // Moves a record's entry from its old key to its new one in one change on
  // disk: the file holds either both entries as before or both as after. An
  // old entry already missing (a damaged index) does not keep the new one
  // out. On a unique index a new key another entry holds is refused (124).
  // On any failure the tree stays as before.
  int replace(std::string_view oldKey, std::uint32_t oldRecord, std::string_view newKey, std::uint32_t newRecord);
  // Fills a newly created, still empty index at once: the entries in any
  // order, sorted and packed into full nodes from the leaves up, equal keys
  // by record number. On a unique index the first of equal keys (the lowest
  // record number) stays; the record numbers left out are `dropped`, in
  // ascending order. The file is what adding the entries one at a time in
  // record order would give.
  int build(const NdxEntries& entries, std::vector<std::uint32_t>& dropped);
  // key is the text sought for a seek and receives the key found; record the
  // record number found. Past either end (123) and on a failed seek (122)
  // neither changes; the position is then just outside the end, or just
  // before the first key greater than the text.
  int move(int how, std::string& key, std::uint32_t& record);

  // Checks the tree's rules (order, greatest keys, node sizes); 0 or 155.
  int verify() const;
  int depth() const;

 private:
  struct Node {
    bool leaf = true;
    bool dirty = true;
    std::uint32_t block = 0;            // 0: not on disk yet
    std::vector<std::uint32_t> refs;    // leaf: record numbers; interior: child node ids
    std::vector<std::uint32_t> maxRecs; // interior: record number of each child's greatest entry
    std::string keys;                   // leaf: the keys; interior: each child's greatest key
    int count() const { return static_cast<int>(refs.size()); }
  };
  struct Level {
    std::uint32_t node;
    int index;
  };
  enum class Pos { BeforeFirst, On, Before, AfterLast };
  static constexpr std::uint32_t NoNode = 0xFFFFFFFF;

  const char* keyAt(const Node& n, int i) const { return n.keys.data() + std::size_t(i) * std::size_t(keyLength_); }
  int compare(const char* k1, std::uint32_t r1, const char* k2, std::uint32_t r2) const;
  std::string normalise(std::string_view key) const;
  std::uint32_t newNode(bool leaf);
  void dropNode(std::uint32_t id);
  void setMaxFromChild(std::uint32_t parent, int index);
  bool holds(const std::string& key) const;
  void insert(const std::string& key, std::uint32_t record);
  std::uint32_t insertInto(std::uint32_t id, const char* key, std::uint32_t record);
  std::uint32_t split(std::uint32_t id);
  void removeAt(std::vector<Level>& path);

  bool descendFirst(std::uint32_t from, std::vector<Level>& path) const;
  bool descendLast(std::uint32_t from, std::vector<Level>& path) const;
  bool stepNext(std::vector<Level>& path) const;
  bool stepPrev(std::vector<Level>& path) const;
  template <typename Below>
  bool descendTo(Below below, std::vector<Level>& path) const;
  bool lowerBound(const char* key, std::uint32_t record, std::vector<Level>& path) const;
  bool seekPrefix(std::string_view text, std::vector<Level>& path) const;
  bool findEntry(const char* key, std::uint32_t record, std::vector<Level>& path) const;
  void relocate();
  template <typename Visit>
  void forEachLeaf(Visit visit) const;
  void settle(int rc, std::string& key, std::uint32_t& record);

  int load(const std::string& image);
  std::uint32_t loadNode(const std::string& image, std::uint32_t block, int depth, int& leafDepth,
                         std::vector<bool>& seen, int& rc);
  void encode(const Node& n, char* out) const;
  std::string headerBlock(std::uint32_t root, std::uint32_t total) const;
  int commit();
  std::uint32_t writeDirty(std::uint32_t id, int& rc);
  std::uint32_t allocateBlock();
  int writePacked();
  std::size_t packedNodes(std::size_t items) const;
  static std::size_t packedTake(std::size_t items, std::size_t nodes, std::size_t node);
  void collectLeaves(std::uint32_t id, NdxEntries& out) const;
  int verifyNode(std::uint32_t id, int depth, int& leafDepth, const char*& lastKey) const;

  platform::DiskFile file_;
  std::filesystem::path path_;
  std::filesystem::path buildPath_;
  bool fresh_ = false;    // created: written as a whole at close
  bool changed_ = false;
  std::string expression_;
  int keyLength_ = 0;
  int entrySize_ = 0;
  int keysPerNode_ = 0;
  bool unique_ = false;

  std::vector<Node> nodes_;
  std::vector<std::uint32_t> freeIds_;
  std::uint32_t root_ = NoNode;
  std::uint64_t version_ = 1;

  std::uint32_t nextBlock_ = 0;                // first block past the file's tree
  std::vector<std::uint32_t> freeBlocks_;      // usable by the next change
  std::vector<std::uint32_t> retiredBlocks_;   // freed by the change being written

  Pos pos_ = Pos::BeforeFirst;
  std::string posKey_;
  std::uint32_t posRecord_ = 0;
  std::vector<Level> cursor_;
  std::uint64_t pathVersion_ = 0;
};

}  // namespace dbase
