/*
 * Keeps an index of fixed-length keys and record numbers as a B-tree held in memory and mirrored
 * in blocks of a file. A change edits the nodes along one path and marks them dirty; commit then
 * writes these to blocks the stored tree does not use, and last the header's root, which switches
 * the file to the new tree. A created index is not written until close, which packs it under a
 * side name and renames it. The cursor remembers its key and record besides its path, so that move
 * can find its place again after version_ has changed.
 */
#include "dbase/ndx.h"

#include <algorithm>
#include <cstring>

#include "dbase/key_expression.h"
#include "dbase/little_endian.h"
#include "dbase/status.h"

namespace dbase {

namespace {

using le::get16;
using le::get32;
using le::put16;
using le::put32;

// Bounds the recursion of loadNode; blocks nested deeper count as damage.
constexpr int MaxDepth = 40;
// Far above any index of this program (32000 keys take about 1.5 MB).
constexpr std::uint64_t MaxFileBytes = 64u << 20;

}  // namespace

// --- keys and nodes ------------------------------------------------------


int NdxIndex::compare(const char* k1, std::uint32_t r1, const char* k2, std::uint32_t r2) const {
  // Equal keys are ordered by record number, so the binary searches have a definite place for each
  // pair of key and record.
  int c = std::memcmp(k1, k2, static_cast<std::size_t>(keyLength_));
  if (c != 0) return c;
  return r1 < r2 ? -1 : (r1 > r2 ? 1 : 0);
}

// Brings a key to exactly keyLength_ bytes, as the fixed-size comparisons need: with length 5,
// "AB" gains three blanks and "ABCDEFG" becomes "ABCDE".
std::string NdxIndex::normalise(std::string_view key) const {
  std::string k(key.substr(0, static_cast<std::size_t>(keyLength_)));
  k.resize(static_cast<std::size_t>(keyLength_), ' ');
  return k;
}

// Reuses a dropped id before adding a node. The call can grow nodes_, so callers take their Node
// references after it, not before.
std::uint32_t NdxIndex::newNode(bool leaf) {
  std::uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
    nodes_[id] = Node{};
  } else {
    id = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
  }
  nodes_[id].leaf = leaf;
  return id;
}

void NdxIndex::dropNode(std::uint32_t id) {
  // The block is only retired, not freed: the tree stored in the file still uses it until commit
  // has written the new root.
  if (nodes_[id].block != 0) retiredBlocks_.push_back(nodes_[id].block);
  nodes_[id] = Node{};
  freeIds_.push_back(id);
}

// Walks with its own stack, and since the child pushed last is popped first, leaves come from
// right to left. That suits sums and maxima; where key order matters, collectLeaves is used.
// Without a tree nothing is visited.
template <typename Visit>
void NdxIndex::forEachLeaf(Visit visit) const {
  if (root_ == NoNode) return;
  std::vector<std::uint32_t> stack{root_};
  while (!stack.empty()) {
    const Node& node = nodes_[stack.back()];
    stack.pop_back();
    if (node.leaf)
      visit(node);
    else
      stack.insert(stack.end(), node.refs.begin(), node.refs.end());
  }
}

std::size_t NdxIndex::entryCount() const {
  std::size_t n = 0;
  forEachLeaf([&](const Node& leaf) { n += leaf.refs.size(); });
  return n;
}

// Has to look at each entry, since the order is by key and not by record number; 0 for an empty
// index.
std::uint32_t NdxIndex::highestRecord() const {
  std::uint32_t highest = 0;
  forEachLeaf([&](const Node& leaf) {
    for (std::uint32_t r : leaf.refs) highest = std::max(highest, r);
  });
  return highest;
}

// Following the first children is enough because all leaves lie at one depth, which loadNode and
// verifyNode insist on. A single leaf gives 1, no tree gives 0.
int NdxIndex::depth() const {
  int d = 0;
  for (std::uint32_t id = root_; id != NoNode;) {
    ++d;
    const Node& n = nodes_[id];
    id = n.leaf ? NoNode : n.refs.front();
  }
  return d;
}

// The greatest entry of child `index` of `parent`, taken from the child.
void NdxIndex::setMaxFromChild(std::uint32_t parent, int index) {
  const Node& child = nodes_[nodes_[parent].refs[std::size_t(index)]];
  // The child must hold an entry, or last would be -1; removeAt therefore drops an emptied child
  // instead of coming here.
  const int last = child.count() - 1;
  const std::uint32_t rec = child.leaf ? child.refs[std::size_t(last)] : child.maxRecs[std::size_t(last)];
  std::string key(keyAt(child, last), static_cast<std::size_t>(keyLength_));
  Node& p = nodes_[parent];
  p.maxRecs[std::size_t(index)] = rec;
  p.keys.replace(std::size_t(index) * std::size_t(keyLength_), std::size_t(keyLength_), key);
}

// --- changes ---------------------------------------------------------------

std::uint32_t NdxIndex::split(std::uint32_t id) {
  // Moves the upper half to a new right sibling and returns its id. The caller must link the
  // sibling and refresh the greatest entry kept for both halves. With 5 entries half is 2, so 2
  // stay and 3 move.
  const bool leaf = nodes_[id].leaf;
  const std::uint32_t right = newNode(leaf);
  Node& n = nodes_[id];
  Node& r = nodes_[right];
  const std::size_t half = n.refs.size() / 2;
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  r.refs.assign(n.refs.begin() + std::ptrdiff_t(half), n.refs.end());
  n.refs.resize(half);
  r.keys.assign(n.keys, half * kl, std::string::npos);
  n.keys.resize(half * kl);
  if (!leaf) {
    r.maxRecs.assign(n.maxRecs.begin() + std::ptrdiff_t(half), n.maxRecs.end());
    n.maxRecs.resize(half);
  }
  return right;
}

// Inserts below node id and returns NoNode, or the id of a new right sibling if the node had to
// split, which the caller has to link. A node may hold one entry too many just until its split.
std::uint32_t NdxIndex::insertInto(std::uint32_t id, const char* key, std::uint32_t record) {
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  // The whole path is marked, not just the leaf: a rewritten child gets a new block number, so its
  // parent has to be rewritten too, and writeDirty does not look below a clean node.
  nodes_[id].dirty = true;
  if (nodes_[id].leaf) {
    Node& n = nodes_[id];
    int lo = 0, hi = n.count();
    while (lo < hi) {  // first entry greater than (key, record)
      int mid = (lo + hi) / 2;
      if (compare(keyAt(n, mid), n.refs[std::size_t(mid)], key, record) <= 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    n.refs.insert(n.refs.begin() + lo, record);
    n.keys.insert(std::size_t(lo) * kl, key, kl);
    return n.count() > keysPerNode_ ? split(id) : NoNode;
  }
  int i;
  {
    const Node& n = nodes_[id];
    // The search ends at the last child at the latest, so an entry greater than all others goes
    // there. With greatest keys C and F, a key K goes to the second child.
    int lo = 0, hi = n.count() - 1;
    while (lo < hi) {  // first child whose greatest entry is not below (key, record)
      int mid = (lo + hi) / 2;
      if (compare(keyAt(n, mid), n.maxRecs[std::size_t(mid)], key, record) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    i = lo;
  }
  const std::uint32_t sibling = insertInto(nodes_[id].refs[std::size_t(i)], key, record);
  // Needed even without a split, as the new entry may be the child's greatest; after a split the
  // child has lost its upper half.
  setMaxFromChild(id, i);
  if (sibling != NoNode) {
    Node& n = nodes_[id];
    n.refs.insert(n.refs.begin() + i + 1, sibling);
    // Placeholders that keep refs, maxRecs and keys in step until setMaxFromChild fills them.
    n.maxRecs.insert(n.maxRecs.begin() + i + 1, 0);
    n.keys.insert(std::size_t(i + 1) * kl, kl, ' ');
    setMaxFromChild(id, i + 1);
  }
  return nodes_[id].count() > keysPerNode_ ? split(id) : NoNode;
}

int NdxIndex::add(std::string_view keyText, std::uint32_t record) {
  if (root_ == NoNode) return status::InvalidHandle;
  if (record == 0) return status::BadRecordNumber;
  const std::string key = normalise(keyText);
  // Checked before the tree is touched, so a refused key leaves index and cursor as they were.
  if (unique_ && holds(key)) return status::DuplicateKey;
  insert(key, record);
  // Tells relocate that the cursor's path may no longer fit the tree.
  ++version_;
  return commit();
}

int NdxIndex::replace(std::string_view oldKeyText, std::uint32_t oldRecord, std::string_view newKeyText,
                      std::uint32_t newRecord) {
  if (root_ == NoNode) return status::InvalidHandle;
  if (newRecord == 0) return status::BadRecordNumber;
  const std::string oldKey = normalise(oldKeyText);
  const std::string key = normalise(newKeyText);
  std::vector<Level> path;
  // The path stays good up to removeAt because nothing changes the tree in between. An old entry
  // that is not found is no error: the new one is simply added.
  const bool present = findEntry(oldKey.data(), oldRecord, path);
  // With an unchanged key the test is left out, since it would find the very entry being replaced.
  if (unique_ && key != oldKey && holds(key)) return status::DuplicateKey;
  if (present) removeAt(path);
  insert(key, newRecord);
  ++version_;
  // One commit covers removal and insertion, so the file's root never leads to a tree with only
  // one of them done.
  return commit();
}

// The key must already be normalised. The first entry not below it is the only one to test, for an
// equal key would have been found there.
bool NdxIndex::holds(const std::string& key) const {
  std::vector<Level> path;
  if (!seekPrefix(key, path)) return false;
  const Level& at = path.back();
  return std::memcmp(keyAt(nodes_[at.node], at.index), key.data(), key.size()) == 0;
}

void NdxIndex::insert(const std::string& key, std::uint32_t record) {
  const std::uint32_t sibling = insertInto(root_, key.data(), record);
  // The tree grows only here, at the top: a split root and its sibling go under a new root, which
  // puts all leaves one level deeper together.
  if (sibling != NoNode) {
    const std::uint32_t old = root_;
    const std::uint32_t top = newNode(false);
    Node& t = nodes_[top];
    t.refs = {old, sibling};
    t.maxRecs = {0, 0};
    t.keys.assign(2 * std::size_t(keyLength_), ' ');
    setMaxFromChild(top, 0);
    setMaxFromChild(top, 1);
    root_ = top;
  }
}

void NdxIndex::removeAt(std::vector<Level>& path) {
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  // Works from the leaf up, so a node that loses its last child is itself seen as empty one level
  // higher. Nodes that are merely sparse are not merged with their neighbours.
  for (int level = static_cast<int>(path.size()) - 1; level >= 0; --level) {
    const Level at = path[std::size_t(level)];
    Node& n = nodes_[at.node];
    n.dirty = true;
    if (level == static_cast<int>(path.size()) - 1) {
      n.refs.erase(n.refs.begin() + at.index);
      n.keys.erase(std::size_t(at.index) * kl, kl);
    } else {
      const std::uint32_t child = n.refs[std::size_t(at.index)];
      if (nodes_[child].count() == 0) {
        dropNode(child);
        Node& p = nodes_[at.node];
        p.refs.erase(p.refs.begin() + at.index);
        p.maxRecs.erase(p.maxRecs.begin() + at.index);
        p.keys.erase(std::size_t(at.index) * kl, kl);
      } else {
        // The removed entry may have been the child's greatest.
        setMaxFromChild(at.node, at.index);
      }
    }
  }
  // A root with a single child gives way to it; an emptied tree is one empty leaf.
  while (!nodes_[root_].leaf && nodes_[root_].count() == 1) {
    // Read before dropNode, which clears the root's list of children.
    const std::uint32_t child = nodes_[root_].refs.front();
    dropNode(root_);
    root_ = child;
  }
  // Reached when the root's only child was dropped above; the node itself turns into the empty
  // leaf.
  if (!nodes_[root_].leaf && nodes_[root_].count() == 0) {
    nodes_[root_].leaf = true;
    nodes_[root_].maxRecs.clear();
  }
}

int NdxIndex::remove(std::string_view keyText, std::uint32_t record) {
  if (root_ == NoNode) return status::InvalidHandle;
  const std::string key = normalise(keyText);
  std::vector<Level> path;
  if (!findEntry(key.data(), record, path)) return status::KeyNotFound;
  removeAt(path);
  ++version_;
  return commit();
}

// --- finding ---------------------------------------------------------------

bool NdxIndex::descendFirst(std::uint32_t from, std::vector<Level>& path) const {
  // Appends to path rather than clearing it, so stepNext can use it to complete a shortened path.
  // False means a node without entries, as in an empty index.
  for (std::uint32_t id = from;;) {
    const Node& n = nodes_[id];
    if (n.count() == 0) return false;
    path.push_back({id, 0});
    if (n.leaf) return true;
    id = n.refs.front();
  }
}

bool NdxIndex::descendLast(std::uint32_t from, std::vector<Level>& path) const {
  for (std::uint32_t id = from;;) {
    const Node& n = nodes_[id];
    if (n.count() == 0) return false;
    path.push_back({id, n.count() - 1});
    if (n.leaf) return true;
    id = n.refs.back();
  }
}

bool NdxIndex::stepNext(std::vector<Level>& path) const {
  // Climbs to the nearest level that has a further entry, cuts the path there and goes down its
  // left edge. From the last entry of the first leaf, indexes 0 and last become 1 and 0. At the
  // end of the index the path stays as it was.
  for (int level = static_cast<int>(path.size()) - 1; level >= 0; --level) {
    Level& at = path[std::size_t(level)];
    if (at.index + 1 < nodes_[at.node].count()) {
      ++at.index;
      path.resize(std::size_t(level) + 1);
      const Node& n = nodes_[at.node];
      return n.leaf || descendFirst(n.refs[std::size_t(at.index)], path);
    }
  }
  return false;
}

bool NdxIndex::stepPrev(std::vector<Level>& path) const {
  // The mirror of stepNext: climb until a step left is possible, then go down the right edge.
  for (int level = static_cast<int>(path.size()) - 1; level >= 0; --level) {
    Level& at = path[std::size_t(level)];
    if (at.index > 0) {
      --at.index;
      path.resize(std::size_t(level) + 1);
      const Node& n = nodes_[at.node];
      return n.leaf || descendLast(n.refs[std::size_t(at.index)], path);
    }
  }
  return false;
}

// The path to the first entry for which below(node, i) is false, where
// below is monotonic along the entries of every node; false past the end.
template <typename Below>
bool NdxIndex::descendTo(Below below, std::vector<Level>& path) const {
  // In an inner node entry i stands for the greatest entry of child i. The first one not below the
  // target is thus the child that holds the answer, and the same search serves on each level.
  path.clear();
  for (std::uint32_t id = root_;;) {
    const Node& n = nodes_[id];
    int lo = 0, hi = n.count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (below(n, mid))
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo == n.count()) return false;
    path.push_back({id, lo});
    if (n.leaf) return true;
    id = n.refs[std::size_t(lo)];
  }
}

// The first entry not below (key, record).
bool NdxIndex::lowerBound(const char* key, std::uint32_t record, std::vector<Level>& path) const {
  return descendTo(
      [&](const Node& n, int i) {
        // An inner node's refs are node ids; the record number to compare is in maxRecs.
        const std::uint32_t r = n.leaf ? n.refs[std::size_t(i)] : n.maxRecs[std::size_t(i)];
        return compare(keyAt(n, i), r, key, record) < 0;
      },
      path);
}

// The first entry whose key, compared over the text's length, is not below it.
bool NdxIndex::seekPrefix(std::string_view text, std::vector<Level>& path) const {
  // Comparing just the text's length makes "SM" stop at "SMITH" when the entry before it is
  // "SLOAN". An empty text is above nothing and finds the first entry.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(keyLength_));
  return descendTo([&](const Node& n, int i) { return std::memcmp(keyAt(n, i), text.data(), length) < 0; }, path);
}

bool NdxIndex::findEntry(const char* key, std::uint32_t record, std::vector<Level>& path) const {
  // The quick way, one descent, which relies on equal keys being in record order. On success path
  // is left on the entry, ready for removeAt.
  if (lowerBound(key, record, path)) {
    const Level& at = path.back();
    const Node& n = nodes_[at.node];
    if (n.refs[std::size_t(at.index)] == record && std::memcmp(keyAt(n, at.index), key, std::size_t(keyLength_)) == 0)
      return true;
  }
  // Files from other writers may not order equal keys by record number:
  // look through the whole run of equal keys.
  if (!seekPrefix(std::string_view(key, std::size_t(keyLength_)), path)) return false;
  do {
    const Level& at = path.back();
    const Node& n = nodes_[at.node];
    if (std::memcmp(keyAt(n, at.index), key, std::size_t(keyLength_)) != 0) return false;
    if (n.refs[std::size_t(at.index)] == record) return true;
  } while (stepNext(path));
  return false;
}

// After a change of the tree, find the remembered position again.
void NdxIndex::relocate() {
  // The two end positions need no path, since move starts afresh from the root for them.
  if (pathVersion_ == version_ || pos_ == Pos::BeforeFirst || pos_ == Pos::AfterLast) return;
  pathVersion_ = version_;
  if (!lowerBound(posKey_.data(), posRecord_, cursor_)) {
    pos_ = Pos::AfterLast;
    return;
  }
  const Level& at = cursor_.back();
  const Node& n = nodes_[at.node];
  // The remembered entry is gone and the cursor stands on its successor. With B removed from A, B,
  // C it is on C in state Before, so Next gives C rather than skipping it, and Previous gives A.
  if (n.refs[std::size_t(at.index)] != posRecord_ ||
      std::memcmp(keyAt(n, at.index), posKey_.data(), posKey_.size()) != 0) {
    pos_ = Pos::Before;
    posKey_.assign(keyAt(n, at.index), std::size_t(keyLength_));
    posRecord_ = n.refs[std::size_t(at.index)];
  }
}

// Brings the remembered key and record in line with the cursor after a move. On failure the
// caller's key and record are left as they were.
void NdxIndex::settle(int rc, std::string& key, std::uint32_t& record) {
  pathVersion_ = version_;
  if (rc != status::Ok) return;
  const Level& at = cursor_.back();
  const Node& n = nodes_[at.node];
  pos_ = Pos::On;
  posKey_.assign(keyAt(n, at.index), std::size_t(keyLength_));
  posRecord_ = n.refs[std::size_t(at.index)];
  key = posKey_;
  record = posRecord_;
}

int NdxIndex::move(int how, std::string& key, std::uint32_t& record) {
  if (root_ == NoNode) return status::InvalidHandle;
  // Must come before any step, as cursor_ may name nodes that a change has dropped or split.
  relocate();
  int rc = status::Ok;
  switch (how) {
    case First:
    case Last: {
      // A separate path, so that on an empty index the cursor is not disturbed.
      std::vector<Level> path;
      if (!(how == First ? descendFirst(root_, path) : descendLast(root_, path))) return status::EndOfIndex;
      cursor_ = std::move(path);
      break;
    }
    case Next:
      switch (pos_) {
        case Pos::BeforeFirst: cursor_.clear(); rc = descendFirst(root_, cursor_) ? status::Ok : status::EndOfIndex; break;
        case Pos::On: rc = stepNext(cursor_) ? status::Ok : status::EndOfIndex; break;
        // The cursor already stands on the entry that comes next, so it is delivered without a
        // step.
        case Pos::Before: break;
        case Pos::AfterLast: rc = status::EndOfIndex; break;
      }
      // Having run off the end, a Previous starts again from the last entry; running off the front
      // works the same way with Next.
      if (rc) pos_ = Pos::AfterLast;
      break;
    case Previous:
      switch (pos_) {
        case Pos::BeforeFirst: rc = status::EndOfIndex; break;
        case Pos::On:
        case Pos::Before: rc = stepPrev(cursor_) ? status::Ok : status::EndOfIndex; break;
        case Pos::AfterLast: cursor_.clear(); rc = descendLast(root_, cursor_) ? status::Ok : status::EndOfIndex; break;
      }
      if (rc) pos_ = Pos::BeforeFirst;
      break;
    case Seek: {
      const std::size_t kl = static_cast<std::size_t>(keyLength_);
      // Past the key length only blanks can still match.
      const bool overlong = key.size() > kl && key.find_first_not_of(' ', kl) != std::string::npos;
      const std::string_view text(key.data(), std::min(key.size(), kl));
      std::vector<Level> path;
      if (!seekPrefix(text, path)) {
        pos_ = Pos::AfterLast;
        rc = status::KeyNotFound;
        break;
      }
      const Level& at = path.back();
      const Node& n = nodes_[at.node];
      cursor_ = std::move(path);
      // A key that begins with the text counts as found. On a miss the cursor waits before the
      // next greater entry, from where Next and Previous go on.
      if (overlong || std::memcmp(keyAt(n, at.index), text.data(), text.size()) != 0) {
        pos_ = Pos::Before;
        posKey_.assign(keyAt(n, at.index), kl);
        posRecord_ = n.refs[std::size_t(at.index)];
        rc = status::KeyNotFound;
      }
      break;
    }
    default: return 1;  // no such move
  }
  settle(rc, key, record);
  return rc;
}

// --- disk ------------------------------------------------------------------

std::string NdxIndex::headerBlock(std::uint32_t root, std::uint32_t total) const {
  // The zero fill ends the expression with the null byte that load looks for. The offsets written
  // here must match those load reads.
  std::string h(BlockSize, '\0');
  put32(h.data(), root);
  put32(h.data() + 4, total);
  put16(h.data() + 12, static_cast<std::uint16_t>(keyLength_));
  put16(h.data() + 14, static_cast<std::uint16_t>(keysPerNode_));
  put16(h.data() + 16, 0);  // character keys
  put16(h.data() + 18, static_cast<std::uint16_t>(entrySize_));
  h[23] = unique_ ? 1 : 0;
  std::memcpy(h.data() + 24, expression_.data(), expression_.size());
  return h;
}

void NdxIndex::encode(const Node& n, char* out) const {
  // An entry is a child block at 0, a record number at 4 and the key at 8. The zero fill matters:
  // a child block of 0 in the first entry is what marks a leaf for loadNode.
  std::memset(out, 0, BlockSize);
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  // An inner block counts its keys, one fewer than its children; the last child's key is written
  // but not counted.
  put32(out, static_cast<std::uint32_t>(n.leaf ? n.count() : n.count() - 1));
  char* e = out + 4;
  for (int i = 0; i < n.count(); ++i, e += entrySize_) {
    if (n.leaf) {
      put32(e + 4, n.refs[std::size_t(i)]);
    } else {
      // The child must have its block number by now, which is why writeDirty handles children
      // first.
      put32(e, nodes_[n.refs[std::size_t(i)]].block);
    }
    std::memcpy(e + 8, keyAt(n, i), kl);
  }
}

int NdxIndex::create(const std::filesystem::path& path, std::string_view expression, int keyLength, bool unique) {
  if (keyLength < 1 || keyLength > MaxKeyLength) return status::ExprKeyTooLong;
  if (expression.empty() || expression.size() > MaxKeyExpressionLength) return status::ExprTooLong;
  path_ = path;
  buildPath_ = platform::buildNameFor(path);
  if (int rc = file_.create(buildPath_)) return rc;
  // From here until close, commit leaves the file alone.
  fresh_ = true;
  expression_ = std::string(expression);
  keyLength_ = keyLength;
  // Key plus 8 bytes, rounded up to a multiple of 4: a key of 10 needs 18 and gets 20.
  entrySize_ = (keyLength + 8 + 3) / 4 * 4;
  keysPerNode_ = (BlockSize - 4) / entrySize_;
  unique_ = unique;
  root_ = newNode(true);
  posKey_.assign(std::size_t(keyLength_), ' ');
  return status::Ok;
}

int NdxIndex::open(const std::filesystem::path& path) {
  path_ = path;
  if (int rc = file_.openReadWrite(path)) return rc;
  std::uint64_t size = 0;
  if (int rc = file_.size(size)) return rc;
  // Bounds the memory taken below, as the whole file is read at once.
  if (size < BlockSize || size > MaxFileBytes) return status::NotNdx;
  std::string image(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  if (int rc = file_.readAt(0, image.data(), image.size(), got)) return rc;
  // The read may bring less than the size promised, so the length is checked again.
  image.resize(got);
  if (image.size() < BlockSize) return status::NotNdx;
  return load(image);
}

int NdxIndex::load(const std::string& image) {
  const char* h = image.data();
  const std::uint32_t root = get32(h);
  const std::uint32_t total = get32(h + 4);
  keyLength_ = get16(h + 12);
  keysPerNode_ = get16(h + 14);
  const int keyType = get16(h + 16);
  entrySize_ = get16(h + 18);
  unique_ = h[23] != 0;
  // These sizes come from the file and later serve as strides and copy lengths: an entry must have
  // room for its key, and a block for an entry.
  if (keyLength_ < 1 || keyLength_ > MaxKeyLength || entrySize_ < keyLength_ + 8 || entrySize_ > BlockSize - 4)
    return status::NotNdx;
  // With fewer than 2 keys, a root over two children would already be overfull.
  if (keysPerNode_ < 2 || keysPerNode_ > (BlockSize - 4) / entrySize_) return status::NotNdx;
  if (keyType == 1) return status::WrongFileType;
  if (keyType != 0) return status::NotNdx;
  const char* end = static_cast<const char*>(std::memchr(h + 24, '\0', BlockSize - 24));
  if (end == nullptr) return status::NotNdx;
  expression_.assign(h + 24, end);
  // Block 0 is the header, so a tree takes at least one block more and its root cannot be 0.
  if (root == 0 || total < 2) return status::NotNdx;
  const std::uint32_t fileBlocks = static_cast<std::uint32_t>(image.size() / BlockSize);
  if (root >= total || root >= fileBlocks) return status::IndexBlockRange;
  // Blocks named past the end of a cut file are not there to be used.
  nextBlock_ = std::min(total, fileBlocks);
  std::vector<bool> seen(nextBlock_, false);
  int leafDepth = -1;
  int rc = status::Ok;
  root_ = loadNode(image, root, 0, leafDepth, seen, rc);
  if (rc) {
    nodes_.clear();
    root_ = NoNode;
    return rc;
  }
  // loadNode checks the structure of the blocks; the order of the keys across leaves is checked
  // here, before any search relies on it.
  if (int bad = verify()) {
    nodes_.clear();
    root_ = NoNode;
    return bad;
  }
  // Blocks the tree does not reach are free to use. Collected from the highest down, so
  // allocateBlock, which takes from the back, starts with the lowest.
  for (std::uint32_t b = nextBlock_ - 1; b >= 1; --b)
    if (!seen[b]) freeBlocks_.push_back(b);
  posKey_.assign(std::size_t(keyLength_), ' ');
  return status::Ok;
}

std::uint32_t NdxIndex::loadNode(const std::string& image, std::uint32_t block, int depth, int& leafDepth,
                                 std::vector<bool>& seen, int& rc) {
  // seen has no more entries than the file has whole blocks, so a block number that passes lies
  // fully inside image.
  if (block == 0 || block >= seen.size()) {
    rc = status::IndexBlockRange;
    return NoNode;
  }
  // A block met twice would mean a loop or a node with two parents.
  if (seen[block] || depth > MaxDepth) {
    rc = status::IndexDamaged;
    return NoNode;
  }
  seen[block] = true;
  const char* b = image.data() + std::size_t(block) * BlockSize;
  const std::uint32_t n = get32(b);
  const int fits = (BlockSize - 4) / entrySize_;
  const bool leaf = get32(b + 4) == 0;
  if ((leaf && n > std::uint32_t(fits)) || (!leaf && n + 1 > std::uint32_t(fits)) || (leaf && n == 0 && depth > 0)) {
    rc = status::IndexDamaged;
    return NoNode;
  }
  const std::uint32_t id = newNode(leaf);
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  if (leaf) {
    if (leafDepth >= 0 && leafDepth != depth) {
      rc = status::IndexDamaged;
      return NoNode;
    }
    leafDepth = depth;
    Node& node = nodes_[id];
    node.refs.resize(n);
    node.keys.resize(n * kl);
    for (std::uint32_t i = 0; i < n; ++i) {
      const char* e = b + 4 + std::size_t(i) * std::size_t(entrySize_);
      node.refs[i] = get32(e + 4);
      // Record numbers start at 1, and add refuses 0 as well.
      if (node.refs[i] == 0) {
        rc = status::IndexDamaged;
        return NoNode;
      }
      std::memcpy(node.keys.data() + i * kl, e + 8, kl);
    }
  } else {
    std::vector<std::uint32_t> children;
    // Runs to n inclusive, since a block with n keys has n + 1 children.
    for (std::uint32_t i = 0; i <= n; ++i) {
      const std::uint32_t child = get32(b + 4 + std::size_t(i) * std::size_t(entrySize_));
      const std::uint32_t childId = loadNode(image, child, depth + 1, leafDepth, seen, rc);
      if (rc) return NoNode;
      children.push_back(childId);
    }
    Node& node = nodes_[id];
    node.refs = std::move(children);
    node.maxRecs.assign(node.refs.size(), 0);
    node.keys.assign(node.refs.size() * kl, ' ');
    // The keys stored in an inner block are not used; each is rebuilt from the child's own last
    // entry. That also supplies one for the last child, which the block does not count.
    for (int i = 0; i < node.count(); ++i) setMaxFromChild(id, i);
  }
  nodes_[id].block = block;
  // Equal to its block in the file, so commit can pass over it until it changes.
  nodes_[id].dirty = false;
  return id;
}

std::uint32_t NdxIndex::allocateBlock() {
  if (!freeBlocks_.empty()) {
    const std::uint32_t b = freeBlocks_.back();
    freeBlocks_.pop_back();
    return b;
  }
  return nextBlock_++;
}

// Writes the changed nodes below id, children first, each to a fresh block, so the stored tree
// stays whole meanwhile. The first error, kept in rc, stops all further writes.
std::uint32_t NdxIndex::writeDirty(std::uint32_t id, int& rc) {
  if (!nodes_[id].dirty || rc) return nodes_[id].block;
  if (!nodes_[id].leaf)
    for (std::size_t i = 0; i < nodes_[id].refs.size(); ++i) writeDirty(nodes_[id].refs[i], rc);
  if (rc) return 0;
  Node& n = nodes_[id];
  // Still part of the stored tree, so allocateBlock must not hand it out during this commit.
  if (n.block != 0) retiredBlocks_.push_back(n.block);
  n.block = allocateBlock();
  char block[BlockSize];
  encode(n, block);
  rc = file_.writeAt(std::uint64_t(n.block) * BlockSize, block, BlockSize);
  n.dirty = false;
  return n.block;
}

int NdxIndex::commit() {
  changed_ = true;
  if (fresh_) return status::Ok;
  int rc = status::Ok;
  const std::uint32_t root = writeDirty(root_, rc);
  if (rc == status::Ok) {
    // Root and block count lie next to each other, so one write of 8 bytes makes the new tree the
    // current one. With leaves in blocks 1 and 2 under root 3, a change in leaf 2 writes blocks 4
    // and 5, then root 5 and count 6.
    char head[8];
    put32(head, root);
    put32(head + 4, nextBlock_);
    rc = file_.writeAt(0, head, sizeof head);
  }
  if (rc != status::Ok) {
    // The file still holds the tree before this change: take it back.
    retiredBlocks_.clear();
    // load builds the free list anew; leftovers would offer the same block twice.
    freeBlocks_.clear();
    nodes_.clear();
    // The old ids would point past the end of the emptied nodes_.
    freeIds_.clear();
    root_ = NoNode;
    std::uint64_t size = 0;
    std::string image;
    if (file_.size(size) == status::Ok) {
      image.resize(static_cast<std::size_t>(size));
      std::size_t got = 0;
      // If the tree cannot be read back, root_ stays NoNode and later changes and moves answer
      // InvalidHandle.
      if (file_.readAt(0, image.data(), image.size(), got) == status::Ok && got == image.size()) load(image);
    }
    ++version_;
    pos_ = Pos::BeforeFirst;
    return rc;
  }
  // Only now does the header no longer lead to these blocks. In the example above 2 and 3 become
  // free, and the next commit takes 3 first.
  freeBlocks_.insert(freeBlocks_.end(), retiredBlocks_.begin(), retiredBlocks_.end());
  retiredBlocks_.clear();
  return status::Ok;
}

// Every entry of the subtree in key order.
void NdxIndex::collectLeaves(std::uint32_t id, NdxEntries& out) const {
  const Node& n = nodes_[id];
  if (!n.leaf) {
    for (std::uint32_t child : n.refs) collectLeaves(child, out);
    return;
  }
  for (int i = 0; i < n.count(); ++i)
    out.add(std::string_view(keyAt(n, i), std::size_t(keyLength_)), n.refs[std::size_t(i)]);
}

// A created index goes to disk packed: full leaves, the levels above built
// from them, every node holding at least two children.
int NdxIndex::writePacked() {
  // A finished node as its parent needs it: its block and its greatest key. The key points into
  // entries or blankKey, so both must stay unchanged until the last level is built.
  struct Item {
    std::uint32_t block;
    const char* key;
  };
  const std::size_t kl = static_cast<std::size_t>(keyLength_);
  NdxEntries entries(keyLength_);
  collectLeaves(root_, entries);
  const std::string blankKey(kl, ' ');

  // Block 0 is kept for the header, which is filled in last, once root and block count are known.
  std::string image(BlockSize, '\0');
  auto newBlock = [&]() {
    // Growing can move the string, so each block's address is taken after this call.
    image.resize(image.size() + BlockSize, '\0');
    return static_cast<std::uint32_t>(image.size() / BlockSize - 1);
  };
  std::vector<Item> level;
  const std::size_t leaves = packedNodes(entries.size());
  for (std::size_t g = 0, from = 0; g < leaves; ++g) {
    const std::size_t take = packedTake(entries.size(), leaves, g);
    const std::uint32_t block = newBlock();
    char* b = image.data() + std::size_t(block) * BlockSize;
    put32(b, static_cast<std::uint32_t>(take));
    for (std::size_t i = 0; i < take; ++i) {
      char* e = b + 4 + i * std::size_t(entrySize_);
      put32(e + 4, entries.record(from + i));
      std::memcpy(e + 8, entries.key(from + i), kl);
    }
    // A leaf that took no entries has no last key, and the blank one stands in.
    level.push_back({block, take ? entries.key(from + take - 1) : blankKey.data()});
    from += take;
  }
  // Each round puts parents over the level below, until a single node is left: the root.
  while (level.size() > 1) {
    std::vector<Item> up;
    const std::size_t parents = packedNodes(level.size());
    for (std::size_t g = 0, from = 0; g < parents; ++g) {
      const std::size_t take = packedTake(level.size(), parents, g);
      const std::uint32_t block = newBlock();
      char* b = image.data() + std::size_t(block) * BlockSize;
      put32(b, static_cast<std::uint32_t>(take - 1));
      for (std::size_t i = 0; i < take; ++i) {
        char* e = b + 4 + i * std::size_t(entrySize_);
        put32(e, level[from + i].block);
        std::memcpy(e + 8, level[from + i].key, kl);
      }
      // The greatest key of the last child is the greatest of the whole node.
      up.push_back({block, level[from + take - 1].key});
      from += take;
    }
    level = std::move(up);
  }
  const std::string head = headerBlock(level.front().block, static_cast<std::uint32_t>(image.size() / BlockSize));
  image.replace(0, BlockSize, head);
  if (int rc = file_.writeAt(0, image.data(), image.size())) return rc;
  // The bytes must be on disk before close renames the file over the target.
  return file_.sync();
}

int NdxIndex::close() {
  if (!file_.isOpen()) return status::InvalidHandle;
  int rc = status::Ok;
  if (fresh_) {
    rc = writePacked();
    // Closed even when writing failed. The first error is the one reported, and any error on the
    // way ends with the side file deleted.
    int closed = file_.close();
    if (!rc) rc = closed;
    if (!rc) rc = platform::replaceFile(buildPath_, path_);
    if (rc) platform::deleteFile(buildPath_);
  } else {
    // The commits wrote without a sync; it is done once here.
    if (changed_) rc = file_.sync();
    int closed = file_.close();
    if (!rc) rc = closed;
  }
  nodes_.clear();
  // Later calls on this handle then answer InvalidHandle instead of reaching for nodes.
  root_ = NoNode;
  return rc;
}

// --- checking ----------------------------------------------------------------

int NdxIndex::verifyNode(std::uint32_t id, int depth, int& leafDepth, const char*& lastKey) const {
  const Node& n = nodes_[id];
  if (n.count() > keysPerNode_ || (n.count() == 0 && id != root_)) return status::IndexDamaged;
  if (n.leaf) {
    if (leafDepth >= 0 && leafDepth != depth) return status::IndexDamaged;
    leafDepth = depth;
    for (int i = 0; i < n.count(); ++i) {
      // lastKey is carried from leaf to leaf, so the order is checked across their borders too.
      // Equal keys pass whatever their record numbers, in line with the search findEntry does
      // through runs of equal keys.
      if (lastKey && std::memcmp(lastKey, keyAt(n, i), std::size_t(keyLength_)) > 0) return status::IndexDamaged;
      lastKey = keyAt(n, i);
    }
    return status::Ok;
  }
  for (int i = 0; i < n.count(); ++i) {
    const std::uint32_t child = n.refs[std::size_t(i)];
    if (int rc = verifyNode(child, depth + 1, leafDepth, lastKey)) return rc;
    const Node& c = nodes_[child];
    // The call above has refused an empty child, so last is at least 0.
    const int last = c.count() - 1;
    const std::uint32_t rec = c.leaf ? c.refs[std::size_t(last)] : c.maxRecs[std::size_t(last)];
    // Searches go down by the parent's copy of the greatest entry; if it differed from the child's
    // own, they would turn into the wrong child.
    if (rec != n.maxRecs[std::size_t(i)] || std::memcmp(keyAt(c, last), keyAt(n, i), std::size_t(keyLength_)) != 0)
      return status::IndexDamaged;
  }
  return status::Ok;
}

int NdxIndex::verify() const {
  if (root_ == NoNode) return status::IndexDamaged;
  int leafDepth = -1;
  const char* lastKey = nullptr;
  return verifyNode(root_, 0, leafDepth, lastKey);
}

}  // namespace dbase
